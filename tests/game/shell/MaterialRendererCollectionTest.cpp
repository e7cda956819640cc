/*
 * Compiles small JSON templates, instantiates them into a world and checks what the collection
 * components hold afterwards. The registry supplies the component types, the compile step turns
 * text into a template with a list of field problems, and Instantiate builds the object whose
 * collections are then read by index. Two tests share one template with materials and renderers;
 * the others bring their own text, for faulty fields and for groups that code fills.
 */
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/root/RegisterGameShellComponents.h"
#include "game/shell/collections/MaterialCollection.h"
#include "game/shell/collections/MeshCollection.h"
#include "game/shell/collections/RendererCollection.h"
#include "game/shell/collections/TextureCollection.h"

using namespace frimble;

namespace {

class MaterialRendererCollectionTest : public ::testing::Test {
protected:
    // The registry must know a type name before a template that uses it is compiled, so both
    // registrations are done here, anew for each test. kTop names the renderer by the test name
    // given here.
    MaterialRendererCollectionTest() {
        RegisterGameShellComponents(registry);
        registry.Register<engine::MeshRenderer>("TestMeshRenderer");
    }

    // Gives null when the text does not compile, after recording a failure that lets the test go
    // on, so callers assert the pointer before they use it. A fault in a single field does not end
    // up here: the template still comes back and lists it in problems().
    engine::TemplatePtr Compile(const char* text) {
        std::string error;
        engine::TemplatePtr t = engine::CompileTemplateText(text, "Top.template", registry, &error);
        EXPECT_TRUE(t) << error;
        return t;
    }

    engine::World world;
    engine::ComponentRegistry registry;
};

// The null between two materials has to keep its place, so the third entry stays at index 2. The
// renderer refs name ids of children that stand further down in the text, so a reference must
// resolve to an object declared after it.
const char* kTop = R"({
  "name": "Top",
  "components": [
    {"type": "MaterialCollection", "fields": {"materialGroup": [
      {"name": "Cream_1", "color": "#DFDDD8", "unlit": true,
       "floats": {"_Metallic": 0.2}, "colors": {"_MainColor1": [1, 0.5, 0, 1], "_EmissionColor": "#102030"},
       "vectors": {"_MaskDirection": [0, 1, 0, 0]}},
      null,
      {"color": [0.054, 0.596, 1]}]}},
    {"type": "RendererCollection", "fields": {"rendererGroup": [{"ref": "layer1"}, {"ref": "layer2"}, null]}}
  ],
  "children": [
    {"name": "Layer1", "id": "layer1", "components": [{"type": "TestMeshRenderer"}]},
    {"name": "Layer2", "id": "layer2", "components": [{"type": "TestMeshRenderer"}]}
  ]
})";

TEST_F(MaterialRendererCollectionTest, TemplatesFillMaterialsAndRenderersByIndex) {
    engine::TemplatePtr top = Compile(kTop);
    ASSERT_TRUE(top);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(top->problems().empty()) << top->problems().front();
    engine::GameObject* object = engine::Instantiate(world, *top);
    ASSERT_TRUE(object);

    auto& materials = *object->GetComponent<MaterialCollection>();
    ASSERT_EQ(materials.AllCount(), 3);
    const engine::MaterialPtr& cream = materials.GetWithId(0);
    ASSERT_TRUE(cream);
    EXPECT_EQ(cream->name(), "Cream_1");
    // 0xDF is 223, so red is 223 / 255, about 0.8745; the tolerance leaves room for rounding.
    EXPECT_NEAR(cream->color.r, 0xDF / 255.0f, 1e-4f);
    EXPECT_TRUE(cream->unlit);
    EXPECT_FLOAT_EQ(cream->GetFloat("_Metallic"), 0.2f);
    EXPECT_EQ(cream->GetColor("_MainColor1"), (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_NEAR(cream->emission.g, 0x20 / 255.0f, 1e-4f);  // a fixed field's property name sets the field
    EXPECT_FLOAT_EQ(cream->GetVector("_MaskDirection").y, 1);
    EXPECT_FALSE(materials.GetWithId(1));
    EXPECT_NEAR(materials.GetWithId(2)->color.b, 1, 1e-6f);

    auto& renderers = *object->GetComponent<RendererCollection>();
    ASSERT_EQ(renderers.AllCount(), 3);
    // A ref to a child fills the slot with the renderer on that child. The ids layer1 and layer2
    // belong to children 0 and 1, in that order.
    EXPECT_EQ(renderers.GetWithId(0).Get(),
              object->transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>());
    EXPECT_EQ(renderers.GetWithId(1).Get(),
              object->transform().GetChild(1)->gameObject().GetComponent<engine::MeshRenderer>());
    EXPECT_FALSE(renderers.GetWithId(2));

    // Materials belong to the asset: every instance shares them, as renderers share a material.
    engine::GameObject* second = engine::Instantiate(world, *top);
    // Pointers are compared, so an equal but separate material would fail.
    EXPECT_EQ(second->GetComponent<MaterialCollection>()->GetWithId(0), cream);

    // The capture starts after the valid reads, so it holds just the two bad ones: 3 is one past
    // the last index and -1 is below the first. Both give an empty result, and together they log
    // exactly two lines.
    engine::Log::Capture log;
    EXPECT_FALSE(materials.GetWithId(materials.AllCount()));
    EXPECT_FALSE(renderers.GetWithId(-1));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(MaterialRendererCollectionTest, ACopyOfAnInstanceWritesAndReadsTheMaterialsBack) {
    engine::TemplatePtr top = Compile(kTop);
    ASSERT_TRUE(top);
    engine::GameObject* object = engine::Instantiate(world, *top);
    engine::GameObject* copy = engine::Clone(*object, nullptr, registry);
    ASSERT_TRUE(copy);

    // The copied material is checked by its content. Whether it is the same object as the
    // original's is left open here, unlike for a second instance of the template.
    const engine::MaterialPtr& cream = copy->GetComponent<MaterialCollection>()->GetWithId(0);
    ASSERT_TRUE(cream);
    EXPECT_EQ(cream->name(), "Cream_1");
    EXPECT_TRUE(cream->unlit);
    EXPECT_FLOAT_EQ(cream->GetFloat("_Metallic"), 0.2f);
    EXPECT_EQ(cream->GetColor("_MainColor1"), (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_FLOAT_EQ(cream->GetVector("_MaskDirection").y, 1);
    // The empty slot survives the copy too, so the indices after it do not shift.
    EXPECT_FALSE(copy->GetComponent<MaterialCollection>()->GetWithId(1));
    // The copy's renderers are the copy's own.
    EXPECT_EQ(copy->GetComponent<RendererCollection>()->GetWithId(0).Get(),
              copy->transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>());
}

TEST_F(MaterialRendererCollectionTest, AMaterialWithAnUnknownKeyIsAProblemOfThatFieldAlone) {
    // The first component has a misspelt key, the second a string where a float belongs, and the
    // third is in order. The template must still compile, with one problem per faulty field in the
    // order of the components.
    engine::TemplatePtr typo = Compile(R"({"components": [
        {"type": "MaterialCollection", "fields": {"materialGroup": [{"colour": "#FFFFFF"}]}},
        {"type": "MaterialCollection", "fields": {"materialGroup": [{"floats": {"_Metallic": "high"}}]}},
        {"type": "RendererCollection", "fields": {"rendererGroup": []}}]})");
    ASSERT_TRUE(typo);
    ASSERT_EQ(typo->problems().size(), 2u);
    EXPECT_NE(typo->problems()[0].find("unknown key 'colour'"), std::string::npos) << typo->problems()[0];
    // The problem gives the path inside the material, the map and then the property, so the author
    // of a template can find the bad value.
    EXPECT_NE(typo->problems()[1].find("floats._Metallic"), std::string::npos) << typo->problems()[1];
}

TEST_F(MaterialRendererCollectionTest, MeshesAndTexturesAreCarriedAndFilledInCode) {
    engine::TemplatePtr t =
        Compile(R"({"components": [{"type": "MeshCollection"}, {"type": "TextureCollection"}]})");
    ASSERT_TRUE(t);
    engine::GameObject* object = engine::Instantiate(world, *t);
    auto& meshes = *object->GetComponent<MeshCollection>();
    auto& textures = *object->GetComponent<TextureCollection>();
    EXPECT_EQ(meshes.AllCount(), 0);
    EXPECT_EQ(textures.AllCount(), 0);
    auto mesh = std::make_shared<engine::MeshData>();
    // The group is a public vector without a fields entry in the template. What code pushes into
    // it is found by the same index lookup.
    meshes.meshGroup.push_back(mesh);
    EXPECT_EQ(meshes.GetWithId(0), mesh);
}

}  // namespace
