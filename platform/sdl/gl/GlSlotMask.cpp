/*
 * Feeds the second material slot and the mask of the mesh fragment shader. Locate must come first,
 * since the other two methods write through the locations it stores. BindSampler and Apply need
 * the mesh program in use, because glUniform calls write to the current program.
 */
#include "platform/sdl/gl/GlSlotMask.h"

#include "platform/sdl/gl/GlResourceCache.h"

namespace platform::sdl::gl {

namespace {
constexpr GLint kSlot1Unit = 1;
}

void GlSlotMaskUniforms::Locate(const GlProgram& program) {
    enabled_ = program.Uniform("uSlotMask");
    color1_ = program.Uniform("uColor1");
    emission1_ = program.Uniform("uEmission1");
    texture1_ = program.Uniform("uTexture1");
    hasTexture1_ = program.Uniform("uHasTexture1");
    blend_ = program.Uniform("uSlotBlend");
    mask_ = program.Uniform("uMask");
    surface_ = program.Uniform("uSurface");
}

void GlSlotMaskUniforms::BindSampler() const {
    glUniform1i(texture1_, kSlot1Unit);
}

void GlSlotMaskUniforms::Apply(const engine::SlotMaskParams& p, GlResourceCache& cache) const {
    glUniform1i(enabled_, p.enabled ? 1 : 0);
    // The remaining uniforms may keep stale values: the shader reads them only when uSlotMask is
    // set.
    if (!p.enabled)
        return;
    glUniform4f(color1_, p.color1.r, p.color1.g, p.color1.b, p.color1.a);
    // Alpha acts as intensity: (1, 0.5, 0) with alpha 2 uploads (2, 1, 0).
    const float e = p.emission1.a;
    glUniform3f(emission1_, p.emission1.r * e, p.emission1.g * e, p.emission1.b * e);
    glUniform1f(blend_, p.slotBlend);
    glUniform4f(mask_, p.maskMin, p.maskMax, p.maskDirection, p.maskInput);
    glUniform3f(surface_, p.metallic, p.smoothness, p.fresnel);
    GLuint texture = p.texture1 ? cache.Texture(p.texture1) : 0;
    glUniform1i(hasTexture1_, texture ? 1 : 0);
    glActiveTexture(GL_TEXTURE0 + kSlot1Unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Back to unit 0, so that a following plain glBindTexture does not replace slot 1's texture.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace platform::sdl::gl
