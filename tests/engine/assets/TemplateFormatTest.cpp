/*
 * Checks the JSON form of templates from three sides: the value forms it accepts, content mistakes
 * that are reported while the rest still loads, and broken files that give no template at all.
 * CompileTemplateText returns a fatal error in a string and lesser problems inside the template;
 * ParseTemplate gives null for a fatal error and also puts its messages in the log. Most tests
 * then instantiate the template and read the fields of the resulting components, since a value
 * counts as accepted only once it arrives there.
 */
#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistration.h"
#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;
using namespace assettest;

namespace {

class TemplateFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareWorld(world);
        RegisterRenderComponents(world.Service<ComponentRegistry>());  // a Camera to refer to
    }

    // One object with one Probe carrying `fields`.
    GameObject* Make(const std::string& fields, std::vector<std::string>* problems = nullptr) {
        // With fields {"count": 2.0} the text becomes one object P whose only component is a Probe
        // holding that value. The closing text ends the component, the list and the object, so the
        // argument must be a complete JSON object.
        std::string text = R"({"name": "P", "components": [{"type": "Probe", "fields": )" + fields + "}]}";
        std::string error;
        auto t = CompileTemplateText(text, "probe.json", world.Service<ComponentRegistry>(), &error);
        EXPECT_TRUE(t) << error;
        if (!t)
            return nullptr;
        // A caller that passes no list expects clean content, so any problem fails the test; with
        // a list, the problems are handed over for the caller to judge.
        if (problems)
            *problems = t->problems();
        else
            EXPECT_TRUE(t->problems().empty()) << t->problems().front();
        return Instantiate(world, *t);
    }

    World world;
};

TEST_F(TemplateFormatTest, ValueFormsOfEveryKind) {
    struct Case {
        const char* fields;
        std::function<void(const Probe&)> check;
    };
    // Colours take three or four numbers, named channels or hex text; without an alpha it becomes
    // 1. In "#00FF0080" the last pair is alpha: hex 80 is 128, giving 128 / 255, about 0.502. An
    // enum can be given by number or name, so 7 and "Stopped" are the same mode. A whole number
    // written as 2.0 fits an int field, and null leaves a reference empty.
    const std::vector<Case> cases = {
        {R"({"tint": [0.5, 0.25, 1]})", [](const Probe& p) { EXPECT_EQ(p.tint, Color(0.5f, 0.25f, 1, 1)); }},
        {R"({"tint": [0.5, 0.25, 1, 0.5]})",
         [](const Probe& p) { EXPECT_EQ(p.tint, Color(0.5f, 0.25f, 1, 0.5f)); }},
        {R"({"tint": {"r": 1, "g": 0, "b": 0}})",
         [](const Probe& p) { EXPECT_EQ(p.tint, Color(1, 0, 0, 1)); }},
        {R"({"tint": "#00FF0080"})", [](const Probe& p) { EXPECT_EQ(p.tint, Color(0, 1, 0, 128 / 255.0f)); }},
        {R"({"offset": [1, 2, 3]})", [](const Probe& p) { EXPECT_EQ(p.offset, Vector3(1, 2, 3)); }},
        {R"({"offset": {"x": 1, "y": 2, "z": 3}})",
         [](const Probe& p) { EXPECT_EQ(p.offset, Vector3(1, 2, 3)); }},
        {R"({"mode": 7})", [](const Probe& p) { EXPECT_EQ(p.mode, Mode::Stopped); }},
        {R"({"mode": "Stopped"})", [](const Probe& p) { EXPECT_EQ(p.mode, Mode::Stopped); }},
        {R"({"count": -4, "flag": true, "speed": 3})",
         [](const Probe& p) {
             // The three values sit in one object, and the whole number 3 is accepted for the
             // float field speed.
             EXPECT_EQ(p.count, -4);
             EXPECT_TRUE(p.flag);
             EXPECT_FLOAT_EQ(p.speed, 3.0f);
         }},
        {R"({"count": 2.0})", [](const Probe& p) { EXPECT_EQ(p.count, 2); }},
        {R"({"numbers": []})", [](const Probe& p) { EXPECT_TRUE(p.numbers.empty()); }},
        {R"({"partner": null, "group": []})", [](const Probe& p) { EXPECT_FALSE(p.partner); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        GameObject* o = Make(c.fields);
        ASSERT_NE(o, nullptr);
        c.check(*o->GetComponent<Probe>());
    }
}

TEST_F(TemplateFormatTest, CameraFieldsAreRegistered) {
    auto t = ParseTemplate(R"({"name": "Cam", "components": [{"type": "Camera", "fields": {
        "fieldOfView": 40, "nearClipPlane": 0.1, "farClipPlane": 300, "orthographic": true,
        "orthographicSize": 3, "clearFlags": "SolidColor", "backgroundColor": "#000000",
        "cullingMask": ["Default", "UI"], "depth": 2, "rect": [0, 0, 0.5, 1]}}]})",
                           "cam.json", world.Service<ComponentRegistry>());
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->problems().empty()) << t->problems().front();
    Camera* cam = Instantiate(world, *t)->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.1f);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 300);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 3);
    EXPECT_EQ(cam->clearFlags, CameraClear::SolidColor);
    EXPECT_EQ(cam->backgroundColor, Color::Black());
    // The mask is authored as a list of layer names, whose bits are combined: "Default" is layer
    // 0, and "UI" adds its own bit.
    EXPECT_EQ(cam->cullingMask, Layers::Mask(0) | Layers::Mask(Layers::NameToLayer("UI")));
    EXPECT_FLOAT_EQ(cam->depth, 2);
    EXPECT_EQ(cam->rect, (Rect{0, 0, 0.5f, 1}));
}

// Covers a value that is reached through level() and set_level() instead of a plain field, both
// when loading and when cloning. The mask here is a single name, where the camera test gives a
// list.
TEST_F(TemplateFormatTest, PropertiesGoThroughTheirSetterAndCopy) {
    auto t = ParseTemplate(
        R"({"name": "G", "components": [{"type": "Gauge", "fields": {"level": 3, "mask": "UI"}}]})",
        "gauge.json", world.Service<ComponentRegistry>());
    ASSERT_TRUE(t);
    GameObject* o = Instantiate(world, *t);
    Gauge* g = o->GetComponent<Gauge>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->level(), 3);
    // One write is taken as the sign that loading called the setter exactly once and did not store
    // the value behind its back.
    EXPECT_EQ(g->writes, 1);
    EXPECT_EQ(g->mask, Layers::Mask(Layers::NameToLayer("UI")));
    // Moves the live value away from the authored 3, so that the 8 found in the copy shows that
    // Clone reads the object and not the template.
    g->set_level(8);
    Gauge* copy = Clone(*o, nullptr)->GetComponent<Gauge>();
    EXPECT_EQ(copy->level(), 8);
    EXPECT_EQ(copy->mask, g->mask);
}

// Content mistakes: each is reported with the file, the object path and the field, and the rest
// of the file still loads.
TEST_F(TemplateFormatTest, ProblemsNameTheFileObjectAndFieldAndTheRestLoads) {
    // A row must contain mistakes that add up to exactly one reported problem, because the loop
    // checks the count as well as the text.
    struct Case {
        const char* json;
        const char* expected;  // a part of the one problem reported
    };
    // The number rows sit just past a limit or far beyond it. An int ends at 2147483647, so
    // 9999999999 and 3e9 are both too large, while 1.5 fails earlier for not being whole. A float
    // ends near 3.4e38, so 4e38, -1e39 and 1e300 are refused although a double can hold them;
    // without that check they would turn into infinity.
    const std::vector<Case> cases = {
        {R"({"name": "Root", "children": [{"name": "Kid", "components": [{"type": "Nope"}]}]})",
         "bad.json: object 'Root/Kid', component 'Nope': unknown component type"},
        {R"({"name": "Root", "components": [{"type": "Probe", "fields": {"sped": 3}}]})",
         "bad.json: object 'Root', component 'Probe', field 'sped': unknown field (known: label, speed"},
        {R"({"name": "Root", "components": [{"type": "Probe", "fields": {"speed": "fast"}}]})",
         "object 'Root', component 'Probe', field 'speed': expected a number"},
        {R"({"name": "Root", "components": [{"type": "Probe", "fields": {"count": 1.5}}]})",
         "field 'count': expected a whole number"},
        {R"({"name": "Root", "components": [{"type": "Probe", "fields": {"count": 9999999999}}]})",
         "field 'count': the value is out of range"},
        {R"({"name": "Root", "components": [{"type": "Probe", "fields": {"count": 3e9}}]})",
         "field 'count': the value is out of range"},
        {R"({"name": "Root", "components": [{"type": "Probe", "fields": {"speed": 1e300}}]})",
         "field 'speed': the value is out of range for a float"},
        {R"({"name": "Root", "transform": {"localPosition": [0, -1e39, 0]}})",
         "transform 'localPosition': 'y' is out of range for a float"},
        {R"({"name": "Root", "transform": {"localScale": {"x": 1, "y": 1, "z": 4e38}}})",
         "transform 'localScale': 'z' is out of range for a float"},
        {R"({"name": "Root", "components": [{"type": "Probe", "fields": {"mode": "Sideways"}}]})",
         "field 'mode': unknown name 'Sideways' (known: Slow, Fast, Stopped)"},
        {R"({"name": "Root", "components": [{"type": "Probe", "fields": {"tint": "#12345G"}}]})",
         "field 'tint': '#12345G' is not a hexadecimal colour"},
        {R"({"name": "Root", "components": [{"type": "Probe", "fields": {"partner": {"ref": "ghost"}}}]})",
         "field 'partner': no object or component has id 'ghost'"},
        {R"({"name": "Root", "components": [{"type": "Probe", "fields": {"group": [{"ref": 1}, 3]}}]})",
         "field 'group': item 0: no object or component has id '1'"},
        {R"({"name": "Root", "components": [{"type": "Probe", "fields": {"partner": {"external": 0}}}]})",
         "field 'partner': external reference out of range"},
        {R"({"name": "Root", "layer": "Lava"})", "object 'Root': unknown layer 'Lava'"},
        {R"({"name": "Root", "layer": 40})", "object 'Root': \"layer\" must be a layer name or a number"},
        {R"({"name": "Root", "nmae": "x"})", "object 'Root': unknown key 'nmae'"},
        {R"({"name": "Root", "transform": {"position": [1, 2, 3]}})",
         "object 'Root', transform 'position': unknown key"},
        {R"({"name": "Root", "transform": {"localScale": [1, 2]}})",
         "object 'Root', transform 'localScale': expected [x, y, z]"},
        {R"({"name": "Root", "components": [{"type": "Tagger", "enabled": false}]})",
         "component 'Tagger': this component has no enabled flag"},
        {R"({"name": "Root", "components": [{"type": "Transform"}]})",
         "the transform is set with the object's"},
        {R"({"name": "Root", "components": [{"type": "Probe", "speed": 3}]})",
         "unknown key 'speed' (fields go in \"fields\")"},
        {R"({"name": "Root", "id": "a", "children": [{"name": "Kid", "id": "a"}]})",
         "object 'Root/Kid': id 'a' is used twice"},
        {R"({"name": "Root", "children": 3})", "object 'Root': \"children\" must be a list"},
    };
    // Two rows show how repeated trouble is counted. In "group" the faulty item 0 is the one
    // reported and the field yields a single problem, with the numeric id 1 printed as text. A
    // repeated id is blamed on the later object, Root/Kid, and not on the first owner.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        auto t = CompileTemplateText(c.json, "bad.json", world.Service<ComponentRegistry>(), &error);
        // The error string is for files that fail as a whole. None of these rows may do that, so a
        // null template here means a content mistake was treated as fatal.
        ASSERT_TRUE(t) << error;
        ASSERT_EQ(t->problems().size(), 1u);
        EXPECT_NE(t->problems()[0].find(c.expected), std::string::npos) << t->problems()[0];
        // The root must still be built, whatever was skipped inside it.
        EXPECT_NE(Instantiate(world, *t), nullptr);
    }
}

TEST_F(TemplateFormatTest, ASkippedComponentOrFieldLeavesTheRestIntact) {
    // The capture has to exist before the parse, because that is when these mistakes are logged.
    Log::Capture capture;
    auto t = ParseTemplate(R"({"name": "Root", "components": [
        {"type": "Nope", "id": "lost"},
        {"type": "Probe", "fields": {"label": "kept", "sped": 1, "count": 4, "partner": {"ref": "lost"}}}]})",
                           "Assets/GameMain/Entities/Mixed.json", world.Service<ComponentRegistry>());
    ASSERT_TRUE(t);
    // The three are the unknown type Nope, the unknown field sped and the partner reference to
    // 'lost'. The id of a skipped component is remembered, so the last message can say why the
    // target is gone instead of calling the id unknown.
    EXPECT_EQ(t->problems().size(), 3u);
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error,
                         "Assets/GameMain/Entities/Mixed.json: object 'Root', component 'Probe', field "
                         "'partner': id 'lost' belongs to a component that was skipped"));
    Probe* p = Instantiate(world, *t)->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    // label comes before the bad field and count after it, so both values together show that
    // reading carries on past a mistake.
    EXPECT_EQ(p->label, "kept");
    EXPECT_EQ(p->count, 4);
}

// `levels` objects, each the only child of the one before.
std::string Nested(int levels) {
    // Nested(2) gives {"name": "L", "children": [{"name": "L", "children": []}]}: the innermost
    // object has an empty list, and the second loop closes as many levels as the first one opened.
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += R"({"name": "L", "children": [)";
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text;
}

TEST_F(TemplateFormatTest, BrokenFilesFailAsAWhole) {
    // A number such as 1e400 is beyond a double, whose limit is about 1.8e308, so the JSON itself
    // is rejected, even under the unknown key "x" that would otherwise be a mere content problem.
    // Depth is tested one level past the limit, far past it, where a call frame per level could
    // exhaust the stack, and below an "objects" list, where it must be enforced as well.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {ReadFixture("Assets/GameMain/Entities/Broken.json"), "broken.json: not valid JSON"},
        {"", "broken.json: not valid JSON"},
        {"[1, 2]", "broken.json: the top level must be an object"},
        {R"({"objects": {"name": "x"}})", "broken.json: \"objects\" must be a list of objects"},
        // A number no double holds is a JSON error too, not an escaping exception.
        {R"({"name": "A", "transform": {"localPosition": [1e400, 0, 0]}})", "broken.json: not valid JSON"},
        {R"({"objects": [{"name": "A"}, {"name": "B", "x": -1e400}]})", "broken.json: not valid JSON"},
        {Nested(kMaxTemplateDepth + 1), "nests its children deeper than 64 levels"},
        {Nested(7000), "broken.json: 'L/L/L"},
        {R"({"objects": [{"name": "A"}, )" + Nested(kMaxTemplateDepth + 1) + "]}", "deeper than 64 levels"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // A new capture for each case stops an earlier message from satisfying a later one, as
        // several cases expect the same text.
        Log::Capture capture;
        // The result must be null and not a partly filled template, even when an earlier object in
        // the file was good.
        EXPECT_EQ(ParseTemplate(text, "broken.json", world.Service<ComponentRegistry>()), nullptr);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, expected));
    }
}

// The counterpart of the depth failures above: exactly kMaxTemplateDepth levels must pass, so a
// limit that is off by one shows up in one test or the other.
TEST_F(TemplateFormatTest, ObjectsNestedToTheDepthLimitStillLoad) {
    std::string error;
    auto t = CompileTemplateText(Nested(kMaxTemplateDepth), "deep.json", world.Service<ComponentRegistry>(),
                                 &error);
    ASSERT_TRUE(t) << error;
    ASSERT_EQ(t->objects().size(), static_cast<size_t>(kMaxTemplateDepth));
    std::string path = "L";
    for (int i = 1; i < kMaxTemplateDepth; ++i)
        path += "/L";
    // objects() is a flat list with one entry per object, and in a single chain the last entry is
    // the deepest. With 64 levels its path is 64 names joined by 63 slashes.
    EXPECT_EQ(t->PathOf(t->objects().size() - 1), path);
    GameObject* root = Instantiate(world, *t);
    ASSERT_NE(root, nullptr);
    // Find starts from the root's children, so the root's own name and the slash, two characters,
    // are cut off. The 63 names left lead down to the innermost object.
    EXPECT_NE(root->transform().Find(path.substr(2)), nullptr);
}

// An id may name an object or a component, and the field's type decides what is taken from it. The
// first Probe refers to the Camera component by id, the second to the object that carries it;
// neither can supply a Probe, so each partner gives its own message.
TEST_F(TemplateFormatTest, AReferenceOfTheWrongTypeIsReportedWhenInstantiated) {
    Log::Capture capture;
    auto t = ParseTemplate(R"({"name": "Root", "children": [{"name": "Cam", "id": "cam",
        "components": [{"type": "Camera", "id": "camComponent"}]}],
        "components": [{"type": "Probe", "fields": {"partner": {"ref": "camComponent"}, "target": {"ref": "camComponent"}}},
                       {"type": "Probe", "fields": {"partner": {"ref": "cam"}}}]})",
                           "refs.json", world.Service<ComponentRegistry>());
    ASSERT_TRUE(t);
    GameObject* root = Instantiate(world, *t);
    std::vector<Probe*> probes;
    // The checks below depend on the Probes coming back in the order in which the file lists them.
    root->GetComponents(probes);
    ASSERT_EQ(probes.size(), 2u);
    // A wrong type costs only that field: partner stays empty, while target, given the same id in
    // the same component, is still filled.
    EXPECT_FALSE(probes[0]->partner);
    // A GameObject field given a component id takes the component's object.
    EXPECT_EQ(probes[0]->target.Get(), &root->transform().GetChild(0)->gameObject());
    EXPECT_FALSE(probes[1]->partner);
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error,
                         "refs.json: object 'Root', component 'Probe', field 'partner': the referenced "
                         "component of 'Cam' is a Camera, not a assettest::Probe"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "object 'Cam' has no assettest::Probe"));
}

}  // namespace
