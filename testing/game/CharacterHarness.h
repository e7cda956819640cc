// The character's test scene without the menu: the run harness's framework scene and touches,
// table Entity, the example level "Scenes/Example/Character.scene", and the character, practice
// targets and damage areas shown on it.
//
//     CharacterHarness scene({.seed = 1});
//     ASSERT_TRUE(scene.LoadScene());
//     Player* player = scene.ShowPlayer();
//     player->Play();
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "game/run/combat/CampType.h"
#include "testing/game/RunHarness.h"

namespace frimble {
class Damage;
class HPBarComponent;
class Player;
}  // namespace frimble

namespace frimble::harness {

class PracticeTarget;

inline constexpr const char* kCharacterSceneAsset = "Assets/GameMain/Scenes/Example/Character.scene";
inline constexpr int kPlayerTypeId = 10001;
inline constexpr int kPracticeTargetTypeId = 10101;
inline constexpr int kDamageAreaTypeId = 80001;

struct DamageArea {
    CampType ownerCamp = CampType::Enemy;
    float combatDamage = 30;
    engine::Vector3 position;
    engine::Vector3 scale{3, 1, 1};
    float durationSeconds = 60;
};

class CharacterHarness {
public:
    explicit CharacterHarness(RunOptions options = {});

    bool Ok() const { return run_.Ok(); }
    const std::string& Error() const { return run_.Error(); }
    RunHarness& Run() { return run_; }
    void Step(int frames = 1) { run_.Step(frames); }

    // Table Entity (unless it is there already) and the example scene; true once both are in.
    bool LoadScene();
    // Shown entities, or null when they did not show within a few frames.
    Player* ShowPlayer(engine::Vector3 position = {});
    PracticeTarget* ShowTarget(CampType camp, int maxHp, engine::Vector3 position, int defense = 0);
    Damage* ShowDamageArea(const DamageArea& area);
    HPBarComponent* HPBars() const;

private:
    template <class T>
    T* WaitFor(int entityId);

    RunHarness run_;
};

}  // namespace frimble::harness
