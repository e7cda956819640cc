/*
 * Shows entities that hang on, follow or merely stand beside others, and checks where they sit,
 * when they hide and what happens with unsuitable data. A test takes a fresh id, hands data
 * carrying that id to a show function, then steps the scene until the entity's logic can be looked
 * up by the id. Showing is not immediate, so nothing may be read from an entity before that wait.
 * The fixture supplies a running scene with a character in it, which serves as the owner in many
 * of the tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/WorldText.h"
#include "framework/entity/EntityComponent.h"
#include "game/run/attached/Accessory.h"
#include "game/run/attached/BulletinBoard.h"
#include "game/run/attached/DisplayObject.h"
#include "game/run/character/Player.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"
#include "testing/game/PracticeTarget.h"
#include "tests/game/character/CharacterFixture.h"

namespace frimble {
namespace {

constexpr int kSpark = 80101, kCrown = 80102, kLabel = 80103, kBoard = 80201, kTrophy = 80301;

// The base class is built before the members, so the entity component is looked up once the scene
// and the character have been set up.
struct AttachFixture : charactertest::CharacterFixture {
    framework::EntityComponent* entities = GameEntry::Entity.Get();

    AttachFixture() : CharacterFixture({0, 0, 10}) {}

    int NextId() { return EntityExtension::GenerateSerialId(*entities); }
    // Null both when no entity with this id is shown and when its logic is of another type, so a
    // null alone does not tell which.
    template <class T>
    T* Logic(int id) {
        framework::Entity* entity = entities->GetEntity(id);
        return entity ? dynamic_cast<T*>(entity->Logic()) : nullptr;
    }
    // Steps until the logic appears or the limit of 10 is reached, then looks it up again. The
    // outcome of the wait is not used: a null result is how the caller learns that it failed.
    template <class T>
    T* Shown(int id) {
        scene.Run().StepUntil([&] { return Logic<T>(id) != nullptr; }, 10);
        return Logic<T>(id);
    }
    engine::Transform* Child(const std::string& path) { return player->CachedTransform().Find(path); }
};

// Data of no attached kind.
class OtherData final : public EntityData {
public:
    OtherData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

TEST(AttachedEntitiesTest, AttachedEntitiesSitExactlyOnTheirOwnersNamedChild) {
    AttachFixture f;
    ASSERT_TRUE(f.player);
    const int owner = f.player->Id();
    const int crown = f.NextId();
    auto crownData = std::make_shared<AccessoryDecorationsData>(crown, kCrown, owner, "Head");
    // Deliberately away from zero: the zero local position expected below then proves that
    // attaching resets it.
    crownData->SetPosition({5, 5, 5});
    EntityExtension::ShowAccessoryDecorations(*f.entities, crownData);
    const int spark = f.NextId();
    EntityExtension::ShowAccessoryEffect(
        *f.entities, std::make_shared<AccessoryEffectData>(spark, kSpark, owner, "Hand", -1));
    const int label = f.NextId();
    EntityExtension::ShowAccessoryText(
        *f.entities, std::make_shared<AccessoryTextData>(label, kLabel, owner, "Face", "Runner"));

    auto* decoration = f.Shown<AccessoryDecorations>(crown);
    auto* effect = f.Shown<AccessoryEffect>(spark);
    auto* text = f.Shown<AccessoryText>(label);
    ASSERT_TRUE(decoration && effect && text);
    // The data named just "Head", yet the parent is several levels down, so the point is searched
    // by name through the owner's whole hierarchy.
    EXPECT_EQ(decoration->CachedTransform().parent(), f.Child("Model/Hips/Chest/Head"));
    EXPECT_EQ(decoration->CachedTransform().localPosition(), engine::Vector3::Zero())
        << "reset once attached";
    EXPECT_EQ(effect->CachedTransform().parent()->gameObject().name(), "Hand");
    EXPECT_EQ(effect->GetAttachPoint(), "Hand");
    EXPECT_EQ(text->CachedTransform().parent(), f.Child("Model/Hips/Chest/Head/Face"));
    EXPECT_EQ(text->gameObject().GetComponent<engine::WorldText>()->text, "Runner");

    // They go along as the owner runs.
    f.player->Play();
    // The decoration has to keep up through the parent link; it is compared with the head after
    // thirty frames of movement, with a small margin for rounding.
    f.scene.Step(30);
    EXPECT_NEAR(decoration->CachedTransform().position().z, f.Child("Model/Hips/Chest/Head")->position().z,
                1e-4f);
}

// A negative keep time near -1 means forever, and any other case hides after its time. At 60
// frames a second, 0.5 s takes 30 frames to reach and one more to exceed, hence 31; zero is
// exceeded on the first frame.
TEST(AttachedEntitiesTest, KeepTimeDecidesWhenAnAttachedEffectHidesItself) {
    struct Case {
        float keepTime;
        int framesShown;  // -1: never hides by itself
    } cases[] = {{-1.0f, -1}, {-1.005f, -1}, {0.0f, 1}, {0.5f, 31}};
    for (const Case& c : cases) {
        // A new scene for each case, so that no entity or elapsed time carries over from the
        // previous one.
        AttachFixture f;
        ASSERT_TRUE(f.player);
        const int id = f.NextId();
        EntityExtension::ShowAccessoryEffect(
            *f.entities,
            std::make_shared<AccessoryEffectData>(id, kSpark, f.player->Id(), "Head", c.keepTime));
        int frames = 0;
        // Loading counts as being there, otherwise the loop could end before the effect was ever
        // shown. The cap of 200 frames stands for "never hides", well past the longest keep time
        // of 31 frames.
        while ((f.entities->HasEntity(id) || f.entities->IsLoadingEntity(id)) && frames < 200) {
            f.scene.Step();
            ++frames;
        }
        if (c.framesShown < 0)
            EXPECT_EQ(frames, 200) << c.keepTime;
        else
            EXPECT_NEAR(frames, c.framesShown, 1) << c.keepTime;
    }
}

TEST(AttachedEntitiesTest, AMissingOwnerOrPointIsWarnedAbout) {
    AttachFixture f;
    ASSERT_TRUE(f.player);
    // Created before the entity is shown, since the warning is written while it is being shown.
    engine::Log::Capture log;
    const int orphan = f.NextId();
    // No entity has the id -999, so there is no owner to attach to.
    EntityExtension::ShowAccessoryDecorations(
        *f.entities, std::make_shared<AccessoryDecorationsData>(orphan, kCrown, -999, "Head"));
    auto* alone = f.Shown<AccessoryDecorations>(orphan);
    ASSERT_NE(alone, nullptr) << "shown all the same, where its data put it";
    EXPECT_TRUE(log.Contains("Owner '-999' of entity '" + std::to_string(orphan) + "' is not shown."));
    EXPECT_NE(alone->CachedTransform().parent(), &f.player->CachedTransform());

    const int pointless = f.NextId();
    // The owner exists but has no child called "Tail"; the entity then falls back to the owner's
    // root instead of staying loose.
    EntityExtension::ShowAccessoryDecorations(
        *f.entities, std::make_shared<AccessoryDecorationsData>(pointless, kCrown, f.player->Id(), "Tail"));
    auto* onRoot = f.Shown<AccessoryDecorations>(pointless);
    ASSERT_NE(onRoot, nullptr);
    EXPECT_EQ(onRoot->CachedTransform().parent(), &f.player->CachedTransform()) << "on the owner's root";
}

TEST(AttachedEntitiesTest, ABoardFollowsItsObjectAndHidesForGoodWhenTheObjectIsSwitchedOff) {
    AttachFixture f;
    auto* target = f.scene.ShowTarget(CampType::Enemy, 50, {2, 0, 20});
    ASSERT_TRUE(f.player && target);
    const int board = f.NextId();
    // The board is given the transform to follow and an offset from it. With the target at (2, 0,
    // 20) and an offset of 2.5 upwards, it belongs at (2, 2.5, 20).
    EntityExtension::ShowBulletinBoard(
        *f.entities, std::make_shared<BulletinBoardData>(board, kBoard, &target->CachedTransform(),
                                                         engine::Vector3{0, 2.5f, 0}));
    auto* shown = f.Shown<BulletinBoard>(board);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(dynamic_cast<NameBulletinBoard*>(shown), nullptr) << "plain data, plain board";
    f.scene.Step();
    EXPECT_EQ(shown->CachedTransform().position(), (engine::Vector3{2, 2.5f, 20}));
    target->CachedTransform().set_position({-1, 0, 22});
    // The board takes up the new position during a step, so moving the target alone would not show
    // yet.
    f.scene.Step();
    EXPECT_EQ(shown->CachedTransform().position(), (engine::Vector3{-1, 2.5f, 22}));

    target->gameObject().SetActive(false);
    f.scene.Step();
    EXPECT_FALSE(f.entities->HasEntity(board));
    // Hiding removes the board's entity altogether instead of pausing it, so switching the target
    // on again has nothing to revive.
    target->gameObject().SetActive(true);
    f.scene.Step(3);
    EXPECT_FALSE(f.entities->HasEntity(board)) << "it does not come back";

    // An object that is gone altogether counts as switched off.
    engine::GameObject& flag = f.scene.Run().World().CreateGameObject("Flag");
    // A plain object of the scene, not an entity, is enough to be followed.
    const int second = f.NextId();
    EntityExtension::ShowBulletinBoard(
        *f.entities,
        std::make_shared<BulletinBoardData>(second, kBoard, &flag.transform(), engine::Vector3{}));
    ASSERT_NE(f.Shown<BulletinBoard>(second), nullptr);
    f.scene.Run().World().Destroy(flag);
    f.scene.Step(2);
    EXPECT_FALSE(f.entities->HasEntity(second));
}

TEST(AttachedEntitiesTest, ANameBoardWritesItsNameInBlack) {
    AttachFixture f;
    ASSERT_TRUE(f.player);
    const int board = f.NextId();
    // The data stays in the test's hands because showing the board fills in its text component,
    // which is then read back from it. Red is passed so that black in the text can be told from a
    // colour that was applied.
    auto data = std::make_shared<NameBulletinBoardData>(board, kBoard, &f.player->CachedTransform(),
                                                        engine::Vector3{0, 2.6f, 0}, "Rosa",
                                                        engine::Color{1, 0, 0, 1});
    EntityExtension::ShowBulletinBoard(*f.entities, data);
    auto* shown = f.Shown<NameBulletinBoard>(board);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(data->Text(), nullptr);
    EXPECT_EQ(data->Text()->text, "Rosa");
    EXPECT_EQ(data->Text()->color, engine::Color::Black());
    EXPECT_EQ(data->TextColor(), (engine::Color{1, 0, 0, 1})) << "carried, not applied";
}

// A still life of the test: the trophy, lying about.
class LooseTrophy final : public StillLife {};

TEST(AttachedEntitiesTest, DisplayObjectsFreezeTheirBodyAndStillLivesStopTheirsAsTheyHide) {
    AttachFixture f;
    ASSERT_TRUE(f.player);
    const int trophy = f.NextId();
    auto data = std::make_shared<DisplayObjectData>(trophy, kTrophy);
    data->SetPosition({0, 0, 15});
    EntityExtension::ShowDisplayObject(*f.entities, data);
    auto* display = f.Shown<DisplayObject>(trophy);
    ASSERT_NE(display, nullptr);
    ASSERT_NE(data->MainRigidbody(), nullptr);
    // A kinematic body is not moved by gravity, which is why the position can be compared exactly
    // twenty frames later.
    EXPECT_TRUE(data->MainRigidbody()->isKinematic());
    f.scene.Step(20);
    EXPECT_EQ(display->CachedTransform().position(), (engine::Vector3{0, 0, 15})) << "it does not fall";

    struct StillData final : StillLifeData {
        StillData(int id, int type) : StillLifeData(id, type) {}
    };
    const int loose = f.NextId();
    EntityExtension::ShowEntity<LooseTrophy>(*f.entities, "DisplayObject", 80,
                                             std::make_shared<StillData>(loose, kTrophy));
    auto* still = f.Shown<LooseTrophy>(loose);
    ASSERT_NE(still, nullptr);
    ASSERT_NE(still->CachedCollider(), nullptr);
    ASSERT_NE(still->CachedRigidbody(), nullptr);
    f.scene.Step(10);
    // Makes sure that there is a velocity to clear; without it the zero expected below would prove
    // nothing.
    EXPECT_LT(still->CachedRigidbody()->velocity().y, 0.0f) << "falling";
    // The body is fetched before hiding and read straight afterwards with no step between, so the
    // zero velocity must come from hiding itself.
    engine::Rigidbody* body = still->CachedRigidbody();
    f.entities->HideEntity(*still);
    EXPECT_EQ(body->velocity(), engine::Vector3::Zero());
}

TEST(AttachedEntitiesTest, DataOfAnotherKindIsRefused) {
    AttachFixture f;
    ASSERT_TRUE(f.player);
    // Pairs each logic with the message it logs on foreign data. The texts are matched as they
    // stand, trailing space included, and the decorations share theirs with the effect.
    struct Case {
        framework::EntityLogicFactory logic;
        const char* group;
        int type;
        const char* error;
    } cases[] = {
        {framework::EntityLogicFactory::Of<AccessoryEffect>(), "Effect", kSpark,
         "AccessoryEffect Data is Invalid "},
        {framework::EntityLogicFactory::Of<AccessoryDecorations>(), "Misc", kCrown,
         "AccessoryEffect Data is Invalid "},
        {framework::EntityLogicFactory::Of<AccessoryText>(), "Text", kLabel, "AAA"},
        {framework::EntityLogicFactory::Of<NameBulletinBoard>(), "BulletinBoard", kBoard, "错误"},
    };
    for (const Case& c : cases) {
        // One capture per case: the first two expect the same message, and a shared log would let
        // the second pass on the first one's output.
        engine::Log::Capture log;
        const int id = f.NextId();
        EntityExtension::ShowEntity(*f.entities, c.logic, c.group, 30,
                                    std::make_shared<OtherData>(id, c.type));
        f.scene.Step(3);
        EXPECT_TRUE(log.Contains(c.error)) << c.group;
        EXPECT_TRUE(f.entities->HasEntity(id)) << c.group << ": shown, doing nothing";
    }
}

}  // namespace
}  // namespace frimble
