/*
 * Checks that one registration call makes the game's components known to a component registry by
 * type name, and that template text using those names turns into live objects with its field
 * values intact. Both tests begin with an empty registry and fill it through
 * RegisterGameShellComponents before they look anything up or compile a template. The second test
 * follows the whole path from JSON text through CompileTemplateText and Instantiate to the getters
 * of the finished components. It then compiles a text with a wrong key to see how a problem is
 * reported.
 */
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/loop/World.h"
#include "game/root/RegisterGameShellComponents.h"
#include "game/shell/VibrationComponent.h"
#include "game/shell/collections/AnimationCurveCollection.h"
#include "game/shell/collections/ClipCollection.h"
#include "game/shell/collections/StringCollection.h"
#include "game/shell/collections/TransformCollection.h"

using namespace frimble;

TEST(RegisterGameShellComponentsTest, EveryGameComponentHasItsTypeName) {
    engine::ComponentRegistry registry;
    RegisterGameShellComponents(registry);
    const char* names[] = {"GameEntry",
                           "InputComponent",
                           "VibrationComponent",
                           "CameraRigComponent",
                           "LevelComponent",
                           "CoinComponent",
                           "ScoreComponent",
                           "SDKComponent",
                           "JoystickComponent",
                           "SettleComponent",
                           "GameComponent",
                           "LevelSceneComponent",
                           "GestureComponent",
                           "StockComponent",
                           "StarComponent",
                           "SkinComponent",
                           "FrimbleComponent",
                           "VibrationController",
                           "StringCollection",
                           "ClipCollection",
                           "TransformCollection",
                           "AnimationCurveCollection",
                           "EffectSequenceCollection"};
    // EXPECT rather than ASSERT, so one run names each type that is missing and not just the
    // first.
    for (const char* name : names)
        EXPECT_TRUE(registry.Find(name)) << name;
}

TEST(RegisterGameShellComponentsTest, TemplatesCarryTheCollectionsAndTheSwitch) {
    engine::World world;
    engine::ComponentRegistry registry;
    RegisterGameShellComponents(registry);
    // The groups mix filled and empty entries on purpose: an empty string between two names, a
    // null reference after a real one and a null clip after a real one. Entries are read back by
    // index, so an empty one must keep its place.
    const char* text = R"({
      "name": "Part",
      "components": [
        {"type": "VibrationComponent", "fields": {"switchOn": false}},
        {"type": "StringCollection", "fields": {"stringGroup": ["ConePoint", "", "TopPoint"]}},
        {"type": "TransformCollection", "fields": {"transformGroup": [{"ref": "top"}, null]}},
        {"type": "AnimationCurveCollection", "fields": {"curveGroup": [
          {"keys": [{"time": -1, "value": -1.8, "inTangent": 1.8, "outTangent": 1.8},
                    {"time": 1, "value": 1.8, "inTangent": 1.8, "outTangent": 1.8}]}]}},
        {"type": "ClipCollection", "fields": {"clipGroup": [
          {"clip": {"name": "Idle", "loop": true,
                    "curves": [{"path": "", "property": "localScale.y",
                                "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 1.1}]}]},
           "fadeDuration": 0.1, "speed": 2},
          {"clip": null}]}}
      ],
      "children": [{"name": "Top", "id": "top"}]
    })";
    std::string error;
    engine::TemplatePtr part = engine::CompileTemplateText(text, "Part.template", registry, &error);
    ASSERT_TRUE(part) << error;
    // The message calls front() on the problem list, which is fine because it is evaluated only
    // when the check fails, and then the list is not empty.
    EXPECT_TRUE(part->problems().empty()) << part->problems().front();
    engine::GameObject* object = engine::Instantiate(world, *part);
    ASSERT_TRUE(object);

    EXPECT_FALSE(object->GetComponent<VibrationComponent>()->SwitchOn());
    // Index 2 and not 1: the empty string before it still counts as an entry.
    EXPECT_EQ(object->GetComponent<StringCollection>()->GetWithId(2), "TopPoint");
    auto* transforms = object->GetComponent<TransformCollection>();
    // The reference is matched by the child's id "top", not its name "Top", and must lead to this
    // instance's own child.
    EXPECT_EQ(transforms->GetWithId(0).Get(), object->transform().GetChild(0));
    EXPECT_FALSE(transforms->GetWithId(1));
    // The keys (-1, -1.8) and (1, 1.8) have a slope of 3.6 / 2 = 1.8, equal to their tangents, so
    // the curve is a straight line and gives 0.9 at 0.5.
    EXPECT_FLOAT_EQ(object->GetComponent<AnimationCurveCollection>()->GetWithId(0).Evaluate(0.5f), 0.9f);
    auto* clips = object->GetComponent<ClipCollection>();
    ASSERT_EQ(clips->AllCount(), 2);
    ASSERT_TRUE(clips->GetWithId(0).HasClip());
    EXPECT_EQ(clips->GetWithId(0).clip->name(), "Idle");
    EXPECT_FLOAT_EQ(clips->GetWithId(0).fadeDuration, 0.1f);
    EXPECT_FLOAT_EQ(clips->GetWithId(0).speed, 2);
    // The null clip still makes an entry, counted in AllCount above, that reports having no clip.
    EXPECT_FALSE(clips->GetWithId(1).HasClip());

    // A clip transition with a key it does not know is a problem of that field alone.
    engine::TemplatePtr typo = engine::CompileTemplateText(
        R"({"components": [{"type": "ClipCollection", "fields": {"clipGroup": [{"fade": 1}]}},
                           {"type": "StringCollection", "fields": {"stringGroup": ["a"]}}]})",
        "Typo.template", registry, &error);
    // The unknown key does not stop the compile: a template comes back and the trouble is listed
    // in problems(). Exactly one entry there shows that the valid StringCollection beside it added
    // none.
    ASSERT_TRUE(typo);
    ASSERT_EQ(typo->problems().size(), 1u);
    EXPECT_NE(typo->problems()[0].find("unknown key 'fade'"), std::string::npos) << typo->problems()[0];
}
