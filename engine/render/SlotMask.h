// The two-slot masked look of a material, as a draw carries it: two sets of colour, texture and
// emission blended by one value, a mask that reveals the surface along a direction of the mesh's own
// space, and the surface values that shape its shine. Decorations drive it through the material's
// named properties (see ReadSlotMask); the backends draw it.
#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace engine {

struct TextureData;
class Material;

struct SlotMaskParams {
    // Off for every material without the float "_MaskInput": such draws look exactly as before.
    bool enabled = false;
    // Slot 1 ("_MainColor1", "_MainTex1", "_EmissionColor1"); slot 0 is the material's own colour,
    // main texture and emission.
    Color color1 = Color::White();
    std::shared_ptr<const TextureData> texture1;
    Color emission1 = Color::Clear();
    // "_MainTexOffset" as a float: 0 shows slot 0, 1 shows slot 1.
    float slotBlend = 0;
    // "_MaskMin" and "_MaskMax": where along the direction the reveal starts and ends (mesh units).
    float maskMin = 0;
    float maskMax = 1;
    // "_MaskDirection": degrees about the mesh's z axis from its +y axis (0 reveals upwards, 180
    // downwards, 90 along +x).
    float maskDirection = 0;
    // "_MaskInput": 0 hides the whole surface, 1 shows all of it.
    float maskInput = 1;
    // "_Metallic", "_Smoothness", "_FresnelValue", each 0..1: a metallic highlight takes the
    // surface's colour, a smooth one is stronger and tighter, and the fresnel value brightens the rim.
    float metallic = 0;
    float smoothness = 0;
    float fresnel = 0;
};

// The two-slot values of `material`, from its named properties.
SlotMaskParams ReadSlotMask(const Material& material);

}  // namespace engine
