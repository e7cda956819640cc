/*
 * Turns a material's named properties into the SlotMaskParams a draw carries. The float
 * "_MaskInput" is the switch: without it the defaults come back with `enabled` false.
 */
#include "engine/render/SlotMask.h"

#include <algorithm>

#include "engine/render/Material.h"

namespace engine {

SlotMaskParams ReadSlotMask(const Material& material) {
    SlotMaskParams p;
    if (!material.floatProperties().count("_MaskInput"))
        return p;
    p.enabled = true;
    // A colour the material lacks keeps the struct's default, white here and clear for the
    // emission.
    if (material.colorProperties().count("_MainColor1"))
        p.color1 = material.GetColor("_MainColor1");
    p.texture1 = material.GetTexture("_MainTex1");
    if (material.colorProperties().count("_EmissionColor1"))
        p.emission1 = material.GetColor("_EmissionColor1");
    // Blend and surface values are held to 0..1, so 1.7 becomes 1; the mask bounds and direction
    // pass unclamped.
    p.slotBlend = std::clamp(material.GetFloat("_MainTexOffset"), 0.0f, 1.0f);
    const auto& floats = material.floatProperties();
    p.maskMin = floats.count("_MaskMin") ? material.GetFloat("_MaskMin") : p.maskMin;
    p.maskMax = floats.count("_MaskMax") ? material.GetFloat("_MaskMax") : p.maskMax;
    p.maskDirection = material.GetFloat("_MaskDirection");
    p.maskInput = std::clamp(material.GetFloat("_MaskInput"), 0.0f, 1.0f);
    p.metallic = std::clamp(material.GetFloat("_Metallic"), 0.0f, 1.0f);
    p.smoothness = std::clamp(material.GetFloat("_Smoothness"), 0.0f, 1.0f);
    p.fresnel = std::clamp(material.GetFloat("_FresnelValue"), 0.0f, 1.0f);
    return p;
}

}  // namespace engine
