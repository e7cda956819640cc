// The renderer's GLSL ES 3.00 sources: lit meshes, the sky gradient, and flat textured quads
// (canvas, glyphs, world texts).
#pragma once

namespace platform::sdl::gl::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace platform::sdl::gl::shaders
