// What a draw carries of the two-slot masked look, read from a material's named properties.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/mesh/Primitives.h"

using namespace engine;

// The property _MaskInput alone decides whether a draw is masked. An offset and a minimum without
// it leave enabled false, while an input of 0.4 turns it on and the remaining values fall back to
// their defaults.
TEST(SlotMaskTest, OnlyAMaterialWithAMaskInputDrawsMasked) {
    Material plain;
    plain.SetFloat("_MainTexOffset", 1);
    plain.SetFloat("_MaskMin", 2);
    EXPECT_FALSE(plain.Params().slotMask.enabled);

    Material masked;
    masked.SetFloat("_MaskInput", 0.4f);
    SlotMaskParams p = masked.Params().slotMask;
    // An assertion, not an expectation: the values below mean something only for an enabled mask,
    // so the test stops here otherwise.
    ASSERT_TRUE(p.enabled);
    // Unset slot-1 values: white colour, no emission, no texture; the mask spans 0..1 upwards.
    EXPECT_EQ(p.color1, Color::White());
    EXPECT_EQ(p.emission1, Color::Clear());
    EXPECT_FALSE(p.texture1);
    EXPECT_FLOAT_EQ(p.maskMin, 0);
    EXPECT_FLOAT_EQ(p.maskMax, 1);
    EXPECT_FLOAT_EQ(p.maskDirection, 0);
    EXPECT_FLOAT_EQ(p.maskInput, 0.4f);
    EXPECT_FLOAT_EQ(p.slotBlend, 0);
}

TEST(SlotMaskTest, SlotOneAndTheMaskComeFromTheirPropertiesWithShareValuesClamped) {
    Material m;
    m.SetColor("_MainColor0", {1, 0, 0, 1});
    m.SetColor("_MainColor1", {0, 0, 1, 0.5f});
    m.SetColor("_EmissionColor1", {0.2f, 0.1f, 0, 1});
    TexturePtr texture = mesh::WaffleTexture();
    m.SetTexture("_MainTex1", texture);
    // This becomes slotBlend, a share limited to 0..1, so 1.5 comes out as 1. Metallic -0.5
    // likewise becomes 0 and fresnel 3 becomes 1, while smoothness 0.8 is in range and stays.
    m.SetFloat("_MainTexOffset", 1.5f);
    // The mask bounds and direction are not shares and pass through unchanged: -0.25 stays
    // negative and 180 stays 180.
    m.SetFloat("_MaskMin", -0.25f);
    m.SetFloat("_MaskMax", 0.75f);
    m.SetFloat("_MaskDirection", 180);
    m.SetFloat("_MaskInput", 1.0000001f);  // twenty steps of 0.05 overshoot a little
    m.SetFloat("_Metallic", -0.5f);
    m.SetFloat("_Smoothness", 0.8f);
    m.SetFloat("_FresnelValue", 3);
    // A named copy, so that the reference p taken from it stays valid to the end of the test.
    const MaterialParams params = m.Params();
    const SlotMaskParams& p = params.slotMask;
    EXPECT_EQ(params.color, (Color{1, 0, 0, 1})) << "slot 0 is the material's own colour";
    EXPECT_EQ(p.color1, (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(p.emission1, (Color{0.2f, 0.1f, 0, 1}));
    EXPECT_EQ(p.texture1, texture);
    EXPECT_FLOAT_EQ(p.slotBlend, 1);
    EXPECT_FLOAT_EQ(p.maskMin, -0.25f);
    EXPECT_FLOAT_EQ(p.maskMax, 0.75f);
    EXPECT_FLOAT_EQ(p.maskDirection, 180);
    EXPECT_FLOAT_EQ(p.maskInput, 1);
    EXPECT_FLOAT_EQ(p.metallic, 0);
    EXPECT_FLOAT_EQ(p.smoothness, 0.8f);
    EXPECT_FLOAT_EQ(p.fresnel, 1);
    EXPECT_EQ(params.textureOffset, Vector2{}) << "the blend value is not the main texture's offset";
}
