// Sequences driving the scenery through the receivers a scene wires: a track's int markers reach
// the jam generator and the mask on the player's object, pair by pair; markers of other parameter
// types set nothing off, and files naming an unknown action are refused.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/render/Renderer.h"
#include "game/run/decor/JamGenerator.h"
#include "game/run/signals/SignalReceivers.h"
#include "tests/game/run/TemplateWorld.h"

namespace frimble {
namespace {

// Writes a cake template as JSON text, compiles it into a bare world and steps that world, so that
// the cake's own track fires markers into the receiver beside it. The receiver's pairs then call
// actions on other components of the same object, and the tests read the effects there: the jam
// coats, the last colour and the topping's material. Mistakes in the pairs surface earlier, as
// problems listed on the compiled template, so those tests never instantiate anything.
constexpr float kFrame = 1.0f / 60.0f;

// A cake of three tiers with a jam generator and a masked topping, a player whose track carries
// `markers`, and the int receiver with `pairs`.
std::string Cake(const std::string& markers, const std::string& pairs) {
    // The ids t1 to t3 are what sourceGroup refers to further down, so the two must change
    // together. The comma goes in front of the second and third tier because JSON allows none
    // after the last.
    std::string tiers;
    for (int i = 1; i <= 3; ++i)
        tiers += std::string(i > 1 ? "," : "") + R"({"name": "Tier)" + std::to_string(i) + R"(", "id": "t)" +
                 std::to_string(i) +
                 R"(", "components": [{"type": "MeshFilter", "fields": {"mesh": {"shape": "cylinder"}}},
                 {"type": "MeshRenderer", "fields": {"materials": [{"color": "#F3D9A4"}]}}]})";
    // Both arguments are pasted in as they are and must be complete JSON arrays, "[]" for none.
    // The track starts by itself through playOnAwake, and its length of 1 second leaves room for
    // the marker times used below.
    return R"({"name": "Cake", "components": [
      {"type": "MeshFilter", "fields": {"mesh": {"shape": "sphere"}}},
      {"type": "MeshRenderer", "fields": {"materials": [{"color": "#FF0000"}]}},
      {"type": "MaskGenerator", "fields": {"min": 0, "max": 1}},
      {"type": "JamGenerator", "fields": {"sourceGroup": [{"ref": "t1"}, {"ref": "t2"}, {"ref": "t3"}],
        "jamMaterialGroup": [{"color": "#C8102E"}, {"color": "#3A2F8F"}, {"color": "#F28C1B"}]}},
      {"type": "SignalReceiverWithInt", "fields": {"signalAssetEventPairs": )" +
           pairs + R"(}},
      {"type": "SequencePlayer", "fields": {"playOnAwake": true,
        "track": {"name": "Pour", "duration": 1, "markers": )" +
           markers + R"(}}}],
      "children": [)" +
           tiers + "]}";
}

struct SignalWorld : templatetest::TemplateWorld {
    // Stays null when the template does not compile. Jam dereferences it unchecked, so each test
    // that uses it asserts on it first.
    engine::GameObject* cake = nullptr;

    SignalWorld(const std::string& markers, const std::string& pairs) {
        std::string error;
        engine::TemplatePtr t = engine::CompileTemplateText(
            Cake(markers, pairs), "Cake.template", world.Service<engine::ComponentRegistry>(), &error);
        EXPECT_TRUE(t) << error;
        if (!t)
            return;
        // A template can compile and still carry problems, so a non-null result alone does not
        // show that the text was accepted whole.
        for (const std::string& problem : t->problems())
            ADD_FAILURE() << problem;
        cake = engine::Instantiate(world, *t);
    }
    JamGenerator& Jam() const { return *cake->GetComponent<JamGenerator>(); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
};

TEST(SignalReceiverTest, AnIntMarkerRunsEveryPairOfItsSignalInArrayOrder) {
    // Init before Generate leaves the coats shown; the other way round they would end hidden.
    SignalWorld w(R"([{"time": 0.1, "signal": "Pour", "type": "int", "parameter": 2}])",
                  R"([{"signal": "Pour", "events": ["JamGenerator.Init"]},
                      {"signal": "Other", "events": ["MaskGenerator.Init"]},
                      {"signal": "Pour", "events": ["JamGenerator.Generate", "MaskGenerator.Init"]}])");
    ASSERT_NE(w.cake, nullptr);
    // Three frames are 0.05 s, half way to the marker at 0.1 s.
    w.Step(3);
    EXPECT_TRUE(w.Jam().JamGroup().empty()) << "nothing before the marker";
    // Nine frames in all make 0.15 s, which is past the marker. The count of three coats matches
    // the three tiers in sourceGroup.
    w.Step(6);
    ASSERT_EQ(w.Jam().JamGroup().size(), 3u) << "the marker at 0.1 s has been passed";
    for (const auto& coat : w.Jam().JamGroup())
        EXPECT_TRUE(coat.Get()->activeSelf());
    // The pair of the signal Other names MaskGenerator.Init too, but no marker fires that signal,
    // so the property can only come from the third pair.
    engine::MaterialPtr topping = w.cake->GetComponent<engine::Renderer>()->sharedMaterial();
    EXPECT_TRUE(topping->HasProperty("_MaskInput")) << "the second event of the third pair ran";
    // This brings the total to 30 frames, or 0.5 s, before the colour is read.
    w.Step(21);
    EXPECT_EQ(w.Jam().OldColor(), 2) << "the marker's parameter is the jam colour";
    w.ExpectQuiet("int marker");
}

TEST(SignalReceiverTest, MarkersOfOtherParameterTypesSetNothingOff) {
    // Each marker carries the very signal that the pair waits for, so the parameter type alone
    // decides that nothing happens. The last one has no type at all.
    SignalWorld w(R"([{"time": 0.05, "signal": "Pour", "type": "bool", "parameter": true},
                      {"time": 0.1, "signal": "Pour", "type": "float", "parameter": 2.0},
                      {"time": 0.15, "signal": "Pour", "type": "intArray", "parameter": [2]},
                      {"time": 0.2, "signal": "Pour"}])",
                  R"([{"signal": "Pour", "events": ["JamGenerator.Generate"]}])");
    ASSERT_NE(w.cake, nullptr);
    // Forty frames are about 0.67 s, well past the last marker at 0.2 s.
    w.Step(40);
    EXPECT_TRUE(w.Jam().JamGroup().empty());
    // The float and the list both hold 2, so a value converted to int by mistake would show up
    // here as colour 2.
    EXPECT_EQ(w.Jam().OldColor(), 0);
    w.ExpectQuiet("other types");
}

TEST(SignalReceiverTest, AFileNamingAnUnknownActionIsAProblemOfTheField) {
    struct Case {
        const char* pairs;
        // A piece of the message that the single problem must contain, so the author of a file can
        // find the faulty entry.
        const char* says;
    } cases[] = {
        {R"([{"signal": "Pour", "events": ["JamGenerator.Explode"]}])", "JamGenerator.Explode"},
        {R"([{"events": ["JamGenerator.Init"]}])", "needs the name of its signal"},
        {R"([{"signal": "Pour", "event": []}])", "'event'"},
    };
    for (const Case& c : cases) {
        templatetest::TemplateWorld w;
        std::string error;
        engine::TemplatePtr t = engine::CompileTemplateText(
            Cake("[]", c.pairs), "Cake.template", w.world.Service<engine::ComponentRegistry>(), &error);
        // A bad pair does not stop the compile: the template is returned and the fault is listed
        // on it.
        ASSERT_TRUE(t) << error;
        // Fatal, because front() below needs at least one problem. Exactly one also means that the
        // rest of the cake is accepted.
        ASSERT_EQ(t->problems().size(), 1u) << c.pairs;
        EXPECT_NE(t->problems().front().find(c.says), std::string::npos) << t->problems().front();
        EXPECT_NE(t->problems().front().find("signalAssetEventPairs"), std::string::npos)
            << t->problems().front();
    }
    // The action used here is one the int receiver accepts, so the refusal comes from the
    // receiver's type and not from the name.
    templatetest::TemplateWorld w;
    std::string error;
    engine::TemplatePtr t = engine::CompileTemplateText(
        R"({"name": "L", "components": [{"type": "SignalReceiverWithIntArray", "fields": {"signalAssetEventPairs":
             [{"signal": "Pour", "events": ["JamGenerator.Generate"]}]}}]})",
        "L.template", w.world.Service<engine::ComponentRegistry>(), &error);
    ASSERT_TRUE(t) << error;
    ASSERT_EQ(t->problems().size(), 1u) << "int lists have no actions";
    EXPECT_NE(t->problems().front().find("known: none"), std::string::npos) << t->problems().front();
}

}  // namespace
}  // namespace frimble
