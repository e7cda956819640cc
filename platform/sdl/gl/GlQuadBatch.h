// Collects textured or plain quads (canvas images, glyphs, world texts) in drawing order and draws
// them with as few calls as the order allows: consecutive quads with the same texture share one.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace platform::sdl::gl {

class GlQuadBatch {
public:
    // A texture reference resolved at draw time: a GL texture, a text atlas page, or none.
    struct TextureRef {
        enum class Kind : uint8_t { None, Texture, TextPage } kind = Kind::None;
        GLuint texture = 0;
        int page = 0;
        bool operator==(const TextureRef&) const = default;
    };

    GlQuadBatch() = default;
    ~GlQuadBatch();
    GlQuadBatch(const GlQuadBatch&) = delete;
    GlQuadBatch& operator=(const GlQuadBatch&) = delete;

    void Init();
    void Clear();
    // Corners in order top left, top right, bottom right, bottom left.
    void Add(const engine::Vector3 corners[4], const engine::Vector2 uvs[4], const engine::Color& color,
             TextureRef texture);
    bool empty() const { return vertices_.empty(); }

    // Draws everything added since Clear with the quad program bound; `resolve` turns a text page
    // into its GL texture. `hasTextureUniform` is the program's uHasTexture.
    template <class Resolve>
    int Draw(GLint hasTextureUniform, Resolve resolve) {
        if (vertices_.empty())
            return 0;
        Upload();
        int calls = 0;
        for (const Run& run : runs_) {
            GLuint texture = run.texture.kind == TextureRef::Kind::Texture    ? run.texture.texture
                             : run.texture.kind == TextureRef::Kind::TextPage ? resolve(run.texture.page)
                                                                              : 0;
            glUniform1i(hasTextureUniform, texture ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, texture);
            glDrawElements(
                GL_TRIANGLES, run.quadCount * 6, GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<uintptr_t>(run.firstQuad) * 6 * sizeof(uint32_t)));
            ++calls;
        }
        glBindVertexArray(0);
        return calls;
    }

private:
    struct Vertex {
        float position[3];
        float uv[2];
        uint8_t color[4];
    };
    struct Run {
        TextureRef texture;
        int firstQuad;
        int quadCount;
    };
    void Upload();

    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t indexCapacityQuads_ = 0;
    size_t vertexCapacityBytes_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace platform::sdl::gl
