/*
 * Takes JSON object templates through compiling, instantiation and a world step, then checks the
 * components, draws and light that come out. The fixture registers the engine's components, and
 * its Compile helper hands back a template along with the first problem found in it. Two of the
 * tests concentrate on mesh descriptions: good ones must yield a mesh, while refused ones must
 * leave a usable template whose MeshFilter has no mesh. Registration has to come before compiling,
 * because the compiler is given that same registry.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineRegistration.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/loop/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/RenderService.h"

using namespace engine;

namespace {

// Colours are written both as hex strings and as number arrays, the arrays with three and with
// four numbers. Cone and Top each pair a MeshFilter with a MeshRenderer, so the scene makes two
// draws.
constexpr const char* kFrimble = R"({
  "name": "Frimble",
  "children": [
    {"name": "Camera", "transform": {"localPosition": [0, 1, -5]}, "components": [{"type": "Camera"}]},
    {"name": "Sun", "components": [{"type": "Light", "fields": {"color": "#FFEECC", "intensity": 1.5}}]},
    {"name": "Cone", "components": [
      {"type": "MeshFilter", "fields": {"mesh": {"shape": "cone", "radius": 0.5, "height": 1.2, "waffle": true}}},
      {"type": "MeshRenderer", "fields": {"materials": [{"name": "Waffle", "color": "#F0B060", "waffle": true}],
                                          "sortingOrder": 3}}]},
    {"name": "Top", "transform": {"localPosition": [0, 1.2, 0]}, "components": [
      {"type": "MeshFilter", "fields": {"mesh": {"shape": "swirl", "turns": 2.5, "color": "#FFF4E0"}}},
      {"type": "MeshRenderer", "fields": {"materials": [
        {"color": [1, 0.95, 0.9], "emission": [0.1, 0.1, 0.1, 1], "floats": {"_Gloss": 0.4}}]}}]}
  ]
})";

class RenderRegistrationTest : public ::testing::Test {
protected:
    World world;
    void SetUp() override {
        RegisterEngineComponents(world.Service<ComponentRegistry>());
        // The returned service is dropped; the call is there so that the service has been asked
        // for before objects are instantiated.
        world.Service<RenderService>();
    }
    TemplatePtr Compile(const std::string& text, std::string* error = nullptr) {
        std::string e;
        TemplatePtr t = CompileTemplateText(text, "test", world.Service<ComponentRegistry>(), &e);
        // A template can be non-null and still have problems, in which case the first one is
        // reported. With no template, or one without problems, the compiler's own error string is
        // passed on.
        if (error)
            *error = t && !t->problems().empty() ? t->problems().front() : e;
        return t;
    }
    // The result refers to the builder's own frame, so its contents can change with the next step.
    RenderFrame& Frame() {
        world.Step(1.0f / 60.0f);
        return world.Service<RenderFrameBuilder>().frame();
    }
};

}  // namespace

TEST_F(RenderRegistrationTest, ATemplateWithAConeASwirlAndALightDraws) {
    TemplatePtr t = Compile(kFrimble);
    ASSERT_NE(t, nullptr);
    // Calling front() on an empty list would be undefined, but gtest evaluates the streamed
    // message only when the expectation fails, and then the list has an entry.
    EXPECT_TRUE(t->problems().empty()) << t->problems().front();
    GameObject* root = Instantiate(world, *t);
    ASSERT_NE(root, nullptr);
    RenderFrame& frame = Frame();
    ASSERT_EQ(frame.draws.size(), 2u);
    // The cone stands before the swirl in the template and is draw 0 despite its sortingOrder of
    // 3.
    EXPECT_EQ(frame.draws[0].sortingOrder, 3);
    EXPECT_GT(frame.draws[0].mesh->positions.size(), 0u);
    // A rough lower bound, not an exact count: if the cone had 500 positions, the swirl would need
    // more than 50.
    EXPECT_GT(frame.draws[1].mesh->positions.size(), frame.draws[0].mesh->positions.size() / 10);
    // Column 3 of the matrix holds the translation, so this is the world height that Top gets from
    // its localPosition.
    EXPECT_NEAR(frame.draws[1].world.m[3][1], 1.2f, 1e-5f);
    EXPECT_EQ(frame.light.intensity, 1.5f);
    // The last hex pair of #FFEECC is blue: 0xCC is 204, and 204 / 255 = 0.8.
    EXPECT_NEAR(frame.light.color.b, 0xCC / 255.0f, 1e-3f);

    auto* top = root->transform().Find("Top");
    ASSERT_NE(top, nullptr);
    // Held as a pointer so that the second instance's material can be compared with it by
    // identity, not just by value.
    MaterialPtr cream = top->gameObject().GetComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(cream->GetFloat("_Gloss"), 0.4f);
    EXPECT_EQ(cream->emission, (Color{0.1f, 0.1f, 0.1f, 1}));

    // Two instances share the template's mesh and material; a copy of a live one keeps both.
    GameObject* second = Instantiate(world, *t);
    auto* secondTop = second->transform().Find("Top");
    EXPECT_EQ(secondTop->gameObject().GetComponent<MeshFilter>()->mesh(),
              top->gameObject().GetComponent<MeshFilter>()->mesh());
    EXPECT_EQ(secondTop->gameObject().GetComponent<MeshRenderer>()->sharedMaterial(), cream);
    GameObject* copy = Clone(top->gameObject(), nullptr);
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->mesh(), top->gameObject().GetComponent<MeshFilter>()->mesh());
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial()->GetFloat("_Gloss"), 0.4f);
}

TEST_F(RenderRegistrationTest, EveryShapeGeneratesAndBadDescriptionsAreRefused) {
    for (const char* shape :
         {"box", "sphere", "cylinder", "capsule", "torus", "roundedBox", "plane", "cone", "swirl", "hand"}) {
        // The JSON is spliced from raw strings around the shape name. No other key is given, so
        // each shape has to build from its defaults.
        std::string text = std::string(R"({"name": "M", "components": [{"type": "MeshFilter", "fields":
            {"mesh": {"shape": ")") +
                           shape + R"("}}}]})";
        TemplatePtr t = Compile(text);
        ASSERT_NE(t, nullptr) << shape;
        EXPECT_TRUE(t->problems().empty()) << shape << ": " << t->problems().front();
        GameObject* go = Instantiate(world, *t);
        // Fatal on null, because the next line dereferences the mesh.
        ASSERT_NE(go->GetComponent<MeshFilter>()->mesh(), nullptr) << shape;
        EXPECT_GT(go->GetComponent<MeshFilter>()->mesh()->indices.size(), 0u) << shape;
    }
    // The first member is the JSON value put in as the mesh field, the second a piece of text that
    // the reported problem must contain.
    struct Case {
        const char* mesh;
        const char* problem;
    } cases[] = {
        {R"({"shape": "pyramid"})", "unknown shape 'pyramid'"},
        {R"({"radius": 1})", "\"shape\""},
        {R"({"shape": "sphere", "radus": 1})", "unknown key 'radus'"},
        {R"({"shape": "cone", "height": "tall"})", "'height'"},
        {R"(42)", "mesh description"},
    };
    for (const Case& c : cases) {
        std::string text = std::string(R"({"name": "M", "components": [{"type": "MeshFilter", "fields":
            {"mesh": )") + c.mesh +
                           "}}]}";
        std::string problem;
        TemplatePtr t = Compile(text, &problem);
        // A bad field does not fail the compile: the template still comes back, and instantiating
        // it gives a MeshFilter whose mesh is null.
        ASSERT_NE(t, nullptr) << c.mesh;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.mesh << " -> " << problem;
        EXPECT_EQ(Instantiate(world, *t)->GetComponent<MeshFilter>()->mesh(), nullptr);
    }
    std::string problem;
    Compile(R"({"name": "R", "components": [{"type": "MeshRenderer", "fields":
        {"materials": [{"colour": "#FF0000"}]}}]})",
            &problem);
    EXPECT_NE(problem.find("unknown key 'colour'"), std::string::npos) << problem;
}

// A mesh description from a file cannot ask for more than a mesh may have: the field is refused,
// naming the file and the key, and no mesh is built.
TEST_F(RenderRegistrationTest, MeshDescriptionsBeyondTheLimitsAreRefused) {
    // Counts just over a limit (257 against 256, 65 against 64) stand beside huge ones. Turns of
    // -17 are refused like 1e30, so the size counts and not the sign. In the last case it is the
    // product that is too large: 200 segments per turn over 10 turns make 2000 rows.
    struct Case {
        const char* mesh;
        const char* problem;
    } cases[] = {
        {R"({"shape": "sphere", "segments": 2147483647})", "'segments' is 2147483647, more than the 256"},
        {R"({"shape": "sphere", "segments": 4000, "rings": 4000})", "'segments' is 4000"},
        {R"({"shape": "sphere", "rings": 257})", "'rings' is 257"},
        {R"({"shape": "plane", "xSegments": 8000, "zSegments": 8000})", "'xSegments' is 8000"},
        {R"({"shape": "plane", "zSegments": 8000})", "'zSegments' is 8000"},
        {R"({"shape": "torus", "sides": 100000})", "'sides' is 100000"},
        {R"({"shape": "capsule", "segments": 300})", "'segments' is 300"},
        {R"({"shape": "cylinder", "segments": 300})", "'segments' is 300"},
        {R"({"shape": "cone", "segments": 1000000, "waffle": true})", "'segments' is 1000000"},
        {R"({"shape": "roundedBox", "cornerSegments": 65})", "'cornerSegments' is 65, more than the 64"},
        {R"({"shape": "swirl", "sides": 257})", "'sides' is 257"},
        {R"({"shape": "swirl", "segmentsPerTurn": 2147483647})", "'segmentsPerTurn' is 2147483647"},
        {R"({"shape": "swirl", "turns": 1e30})", "'turns' may be 16 at most"},
        {R"({"shape": "swirl", "turns": -17})", "'turns' may be 16 at most"},
        {R"({"shape": "swirl", "segmentsPerTurn": 200, "turns": 10})", "more than the 1024 rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesh);
        std::string text = std::string(R"({"name": "M", "components": [{"type": "MeshFilter", "fields":
            {"mesh": )") + c.mesh +
                           "}}]}";
        std::string problem;
        TemplatePtr t = Compile(text, &problem);
        ASSERT_NE(t, nullptr);
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The leading "test" is the source name that Compile passes in.
        EXPECT_EQ(problem.rfind("test: object 'M', component 'MeshFilter', field 'mesh'", 0), 0u) << problem;
        EXPECT_EQ(Instantiate(world, *t)->GetComponent<MeshFilter>()->mesh(), nullptr);
    }
    // At the limits the meshes are built.
    for (const char* mesh : {R"({"shape": "sphere", "segments": 256, "rings": 256})",
                             R"({"shape": "plane", "xSegments": 256, "zSegments": 256})",
                             R"({"shape": "swirl", "segmentsPerTurn": 64, "turns": 16})"}) {
        // The swirl sits exactly on its row limit: 64 segments per turn times 16 turns is 1024.
        SCOPED_TRACE(mesh);
        std::string problem;
        TemplatePtr t = Compile(std::string(R"({"name": "M", "components": [{"type": "MeshFilter", "fields":
            {"mesh": )") + mesh + "}}]}",
                                &problem);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(problem.empty()) << problem;
        EXPECT_NE(Instantiate(world, *t)->GetComponent<MeshFilter>()->mesh(), nullptr);
    }
}
