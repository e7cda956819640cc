// Pictures of the character's test scene, drawn off screen at phone size and compared with
// tests/golden/character_*.png: the character running, health bars over two practice targets, and
// the attached and display entities on and beside the character.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "framework/entity/EntityComponent.h"
#include "game/run/CameraRigComponent.h"
#include "game/run/CameraType.h"
#include "game/run/attached/Accessory.h"
#include "game/run/attached/BoardData.h"
#include "game/run/attached/DisplayObject.h"
#include "game/run/character/Player.h"
#include "game/run/combat/HPBarComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"
#include "testing/engine/GlRequirement.h"
#include "testing/engine/GoldenImage.h"
#include "testing/game/CharacterHarness.h"
#include "testing/game/PracticeTarget.h"
#include "tests/game/pictures/ScreenLaunch.h"

namespace frimble {
namespace {

// Runs the character's scene in a given window and compares what was drawn with a golden picture.
// A test shows its entities first, because Frame() needs their transforms, then steps a chosen
// number of frames and calls Check() last. The fixed seed and frame time make a frame count stand
// for the same moment on each run, so changing a count, a position or a camera offset calls for a
// new golden. The window is held by reference and also handed to the harness, so it must outlive
// this object.
class CharacterPicture {
public:
    explicit CharacterPicture(platform::sdl::SdlWindowBackend& window)
        : window_(window),
          scene_(harness::RunOptions{.seed = 1,
                                     .window = &window,
                                     .dataFolder = {},
                                     .frameSeconds = 1.0f / 60.0f,
                                     .withRoads = false,
                                     .roads = {}}) {
        // Non-fatal, as gtest's ASSERT macros cannot be used in a constructor; a test carries on
        // after a failure here and relies on its own checks.
        EXPECT_TRUE(scene_.Ok()) << scene_.Error();
        EXPECT_TRUE(scene_.LoadScene());
    }

    harness::CharacterHarness& Scene() { return scene_; }

    // The main camera follows `follow` from `offset` (world axes) and aims at `aim` + `aimOffset`.
    void Frame(engine::Transform& follow, engine::Vector3 offset, engine::Transform& aim,
               engine::Vector3 aimOffset) {
        CameraRigComponent* rig = GameEntry::CameraRig.Get();
        // Leaves only Frame(), not the calling test, which goes on to its picture with the failure
        // recorded.
        ASSERT_NE(rig, nullptr);
        rig->SetCamera(CameraType::MainSuccess, 0, &follow, &aim);
        engine::VirtualCamera* camera = rig->GetCamera(CameraType::MainSuccess);
        camera->followOffset = offset;
        camera->lookAtOffset = aimOffset;
        camera->fieldOfView = 50;
    }

    void Check(const std::string& name) { screens::CheckGolden(window_, name); }

private:
    platform::sdl::SdlWindowBackend& window_;
    harness::CharacterHarness scene_;
};

TEST(CharacterPicture, TheCharacterRunning) {
    SCREEN_WINDOW(window);
    CharacterPicture picture(*window);
    Player* player = picture.Scene().ShowPlayer({0, 0, 4});
    ASSERT_NE(player, nullptr);
    // For a character at (0, 0, 4) this asks for a camera at (2.6, 2, 8.6) aimed at (0, 1, 4), so
    // it looks back at the character from ahead and to one side.
    picture.Frame(player->CachedTransform(), {2.6f, 2.0f, 4.6f}, player->CachedTransform(), {0, 1.0f, 0});
    player->Play();
    // 47 frames are about 0.78 seconds, which fixes the point in the stride that the golden shows.
    picture.Scene().Step(47);
    picture.Check("character_running");
}

TEST(CharacterPicture, HealthBarsOverTwoTargets) {
    SCREEN_WINDOW(window);
    CharacterPicture picture(*window);
    auto& scene = picture.Scene();
    Player* player = scene.ShowPlayer({0, 0, 2});
    auto* left = scene.ShowTarget(CampType::Enemy, 100, {-1.6f, 0, 7});
    auto* right = scene.ShowTarget(CampType::Enemy, 100, {1.6f, 0, 7});
    ASSERT_TRUE(player && left && right);
    // Unequal damage gives the two bars different lengths, so a mix-up of the targets would show
    // in the picture.
    left->ApplyDamage(player, 35);
    right->ApplyDamage(player, 80);
    HPBarComponent* bars = scene.HPBars();
    ASSERT_NE(bars, nullptr);
    // The ratio is passed as a plain number, so it has to be read after the damage is applied. The
    // bar is given 1.0, a full bar, ahead of it.
    bars->ShowHPBar(left, 1.0f, left->Data()->HPRatio());
    bars->ShowHPBar(right, 1.0f, right->Data()->HPRatio());
    // The camera follows the character but aims from the left target: its x of -1.6 plus the
    // offset of 1.6 gives 0, midway between the two targets.
    picture.Frame(player->CachedTransform(), {0, 3.2f, -4.5f}, left->CachedTransform(), {1.6f, 0.9f, 0});
    // The bars are pictured as they stand 24 frames, or 0.4 seconds, after being shown.
    scene.Step(24);
    picture.Check("character_health_bars");
}

TEST(CharacterPicture, AttachedAndDisplayEntities) {
    SCREEN_WINDOW(window);
    CharacterPicture picture(*window);
    auto& scene = picture.Scene();
    Player* player = scene.ShowPlayer({0, 0, 4});
    ASSERT_NE(player, nullptr);
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    // The two accessories name their owner by entity id, so the character has to be shown before
    // their data is built.
    const int owner = player->Id();
    EntityExtension::ShowAccessoryDecorations(
        *entities, std::make_shared<AccessoryDecorationsData>(EntityExtension::GenerateSerialId(*entities),
                                                              80102, owner, "Head"));
    EntityExtension::ShowAccessoryEffect(
        *entities, std::make_shared<AccessoryEffectData>(EntityExtension::GenerateSerialId(*entities), 80101,
                                                         owner, "Hand", -1));
    // Unlike the accessories, the board is given a pointer to the character's transform, with an
    // offset of 2.65 upwards, so the character must stay shown as long as the board uses it.
    EntityExtension::ShowBulletinBoard(
        *entities, std::make_shared<NameBulletinBoardData>(
                       EntityExtension::GenerateSerialId(*entities), 80201, &player->CachedTransform(),
                       engine::Vector3{0, 2.65f, 0}, "Rosa", engine::Color::White()));
    auto trophy = std::make_shared<DisplayObjectData>(EntityExtension::GenerateSerialId(*entities), 80301);
    // The display object has no owner and takes a world position, 1.3 to the side of the character
    // and 0.4 further along z. It is set before the data is handed over to be shown.
    trophy->SetPosition({1.3f, 0, 4.4f});
    EntityExtension::ShowDisplayObject(*entities, trophy);
    // Aiming 0.45 to the side of the character, towards the display object, keeps both in the
    // picture.
    picture.Frame(player->CachedTransform(), {1.0f, 1.7f, 5.2f}, player->CachedTransform(), {0.45f, 1.2f, 0});
    scene.Step(20);
    picture.Check("character_attached");
}

}  // namespace
}  // namespace frimble
