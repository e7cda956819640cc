/*
 * Checks materials by themselves and as renderers hold them. By itself, a material sends some
 * property names to fixed fields, stores the others under their name, and takes a new version with
 * each named write or copy. On a renderer, sharedMaterial gives the material as assigned, while
 * material and materials replace it with an instance that the renderer keeps. The renderer tests
 * therefore follow one order: assign, read the instance, change it, and look at the shared
 * material again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/loop/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

TEST(Material, PropertiesByNameReachTheFixedFieldsOrAreKept) {
    Material m;
    // "_MainColor0" and "_Color" are two names for the same field: what is set by one is read by
    // the other.
    m.SetColor("_MainColor0", {1, 0, 0, 1});
    EXPECT_EQ(m.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(m.GetColor("_Color"), (Color{1, 0, 0, 1}));
    m.SetColor("_EmissionColor0", {0, 0.5f, 0, 1});
    EXPECT_EQ(m.emission, (Color{0, 0.5f, 0, 1}));
    // The field has two components, so just the first two of the four given values arrive in it.
    m.SetVector("_MainTexOffset", {0.25f, 0.5f, 0, 0});
    EXPECT_EQ(m.mainTextureOffset, (Vector2{0.25f, 0.5f}));
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), (Vector2{0.25f, 0.5f}));
    auto tex = std::make_shared<TextureData>();
    m.SetTexture("_MainTex0", tex);
    EXPECT_EQ(m.mainTexture, tex);

    // Names the renderer does not use are stored and read back as given.
    EXPECT_FALSE(m.HasProperty("_MaskMin"));
    // Reading a float that was never set gives 0, so only HasProperty can tell it from a stored 0.
    EXPECT_EQ(m.GetFloat("_MaskMin"), 0.0f);
    m.SetFloat("_MaskMin", -1.5f);
    m.SetFloat("_Metallic", 0.2f);
    m.SetColor("_MainColor1", {0, 0, 1, 1});
    m.SetTexture("_NormalTex1", tex);
    m.SetVector("_MaskDirection", {0, 1, 0, 0});
    EXPECT_TRUE(m.HasProperty("_MaskMin"));
    EXPECT_EQ(m.GetFloat("_MaskMin"), -1.5f);
    EXPECT_EQ(m.GetFloat("_Metallic"), 0.2f);
    EXPECT_EQ(m.GetColor("_MainColor1"), (Color{0, 0, 1, 1}));
    EXPECT_EQ(m.GetTexture("_NormalTex1"), tex);
    EXPECT_EQ(m.GetVector("_MaskDirection"), (Vector4{0, 1, 0, 0}));
    EXPECT_EQ(m.color, (Color{1, 0, 0, 1})) << "slot 1 leaves the main colour alone";

    MaterialParams p = m.Params();
    EXPECT_EQ(p.color, m.color);
    EXPECT_EQ(p.texture, tex);
    EXPECT_EQ(p.textureOffset, m.mainTextureOffset);

    // The copy must have its own named values as well as its own fields, so one of each kind is
    // changed and the source read again.
    MaterialPtr copy = Material::Copy(m);
    copy->SetFloat("_MaskMin", 3.0f);
    copy->color = Color::Black();
    EXPECT_EQ(m.GetFloat("_MaskMin"), -1.5f);
    EXPECT_EQ(m.color, (Color{1, 0, 0, 1}));
}

class RendererMaterials : public ::testing::Test {
protected:
    World world;
    MaterialPtr red = Material::Create("Red");
    MaterialPtr blue = Material::Create("Blue");
    MeshRenderer& a = world.CreateGameObject("a").AddComponent<MeshRenderer>();
    MeshRenderer& b = world.CreateGameObject("b").AddComponent<MeshRenderer>();
    // Different colours let the tests tell from an instance which material it was copied from.
    void SetUp() override {
        red->color = {1, 0, 0, 1};
        blue->color = {0, 0, 1, 1};
    }
};

TEST_F(RendererMaterials, MaterialIsAnInstanceMadeOnFirstAccess) {
    a.set_sharedMaterial(red);
    b.set_sharedMaterial(red);
    MaterialPtr instance = a.material();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, red);
    // The instance takes its source's name with a suffix: "Red" becomes "Red (Instance)".
    EXPECT_EQ(instance->name(), "Red (Instance)");
    EXPECT_EQ(a.material(), instance) << "made once, then kept";
    EXPECT_EQ(a.sharedMaterial(), instance) << "the renderer now draws with its instance";
    instance->color = {0, 1, 0, 1};
    EXPECT_EQ(red->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(b.sharedMaterial(), red);

    // Assigning a material makes it shared again: the next access copies it.
    a.set_material(blue);
    EXPECT_EQ(a.sharedMaterial(), blue);
    MaterialPtr second = a.material();
    EXPECT_NE(second, blue);
    EXPECT_EQ(second->color, blue->color);

    // A renderer without a material gives null; access does not create one to copy.
    MeshRenderer& empty = world.CreateGameObject("c").AddComponent<MeshRenderer>();
    EXPECT_EQ(empty.material(), nullptr);
}

TEST_F(RendererMaterials, MaterialsIsACopyUntilSetBack) {
    // The same material sits in slots 0 and 2, which shows that copies are made per slot and not
    // per distinct material.
    a.set_sharedMaterials({red, blue, red});
    std::vector<MaterialPtr> list = a.materials();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_NE(list[0], red);
    EXPECT_NE(list[2], list[0]) << "every slot gets its own copy";
    list[1] = red;  // editing the list changes nothing yet
    EXPECT_NE(a.sharedMaterials()[1], red);

    // Hands back two instances and, in slot 1, the shared red. The next call of materials() has to
    // copy slot 1 alone.
    a.set_materials(list);
    EXPECT_EQ(a.sharedMaterials()[1], red);
    // Slots handed back that the renderer made stay its own; the shared one is copied on access.
    std::vector<MaterialPtr> again = a.materials();
    EXPECT_EQ(again[0], list[0]);
    EXPECT_EQ(again[2], list[2]);
    EXPECT_NE(again[1], red);
    EXPECT_EQ(a.materialCount(), 3);
}

TEST(Material, EveryWriteByNameAndEveryCopyGivesANewVersion) {
    Material m;
    auto texture = std::make_shared<TextureData>();
    // Covers setters for stored names and for fixed fields, and assignment of a whole material.
    // They run in order on one material, so each starts from the version the one before it left.
    const std::function<void(Material&)> writes[] = {
        [](Material& x) { x.SetFloat("_MaskInput", 0.5f); },
        [](Material& x) { x.SetFloat("_MaskInput", 0.5f); },  // the same value again still counts
        [](Material& x) { x.SetInt("_Steps", 2); },
        [](Material& x) {
            x.SetColor("_MainColor1", {0, 1, 0, 1});
        },
        [](Material& x) {
            x.SetColor("_Color", {1, 0, 0, 1});
        },
        [](Material& x) {
            x.SetVector("_MaskDirection", {0, 1, 0, 0});
        },
        [&](Material& x) { x.SetTexture("_MainTex1", texture); },
        [](Material& x) {
            x.SetTextureOffset("_MainTex", {0.5f, 0});
        },
        [](Material& x) { x = Material("Other"); },
    };
    for (const auto& write : writes) {
        // Checks only that the version differs afterwards; no order between versions is relied on.
        uint64_t before = m.version();
        write(m);
        EXPECT_NE(m.version(), before);
    }

    // A copy is a material of its own: neither it nor its source can be taken for the other.
    MaterialPtr copy = Material::Copy(m);
    EXPECT_NE(copy->version(), m.version());
    Material assigned;
    // Assignment takes over the contents but not the version number, or two separate materials
    // would look like the same state of one.
    assigned = m;
    EXPECT_NE(assigned.version(), m.version());
    EXPECT_NE(assigned.version(), copy->version());
}
