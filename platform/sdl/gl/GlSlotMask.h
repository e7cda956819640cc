// The mesh program's uniforms for the two-slot masked look (engine/render/SlotMask.h): found once
// when the program is built, set for every mesh draw (switched off for ordinary materials). Slot
// 1's texture sits on texture unit 1, beside the main texture on unit 0.
#pragma once

#include <GLES3/gl3.h>

#include "engine/render/SlotMask.h"
#include "platform/sdl/gl/GlProgram.h"

namespace platform::sdl::gl {

class GlResourceCache;

class GlSlotMaskUniforms {
public:
    void Locate(const GlProgram& program);
    // Points the slot-1 sampler at its unit; once per pass, with the program in use.
    void BindSampler() const;
    void Apply(const engine::SlotMaskParams& params, GlResourceCache& cache) const;

private:
    GLint enabled_ = -1, color1_ = -1, emission1_ = -1, texture1_ = -1, hasTexture1_ = -1, blend_ = -1,
          mask_ = -1, surface_ = -1;
};

}  // namespace platform::sdl::gl
