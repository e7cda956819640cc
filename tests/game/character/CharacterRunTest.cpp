/*
 * Plays a fixed script of touches on the test scene, records the character after every frame and
 * checks the course of the run. It then plays the script again in a new scene and demands the same
 * records frame by frame. Both the step count and the order of touch and step matter, since a
 * touch is given before the frame that is to see it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/run/SettleComponent.h"
#include "game/shell/GameEntry.h"
#include "tests/game/character/CharacterFixture.h"

namespace frimble {
namespace {

using charactertest::StateOf;

struct FrameState {
    std::string state;
    engine::Vector3 position;
    engine::Vector3 velocity;
    int hp = 0;
    // Compares all four members with no tolerance added, so even a tiny drift between two runs
    // counts as a difference.
    bool operator==(const FrameState&) const = default;
};

// The test scene's script: the character runs from the start, is steered right and then left, runs
// through an enemy's damage area and on to the finish, and stands there.
std::vector<FrameState> PlayScript() {
    charactertest::CharacterFixture f;
    std::vector<FrameState> frames;
    // An empty result makes the caller's check for 320 frames fail; a fatal assertion cannot be
    // used in a function that returns a value.
    if (!f.player)
        return frames;
    // Lasts 60 s against a run of 320 frames, a little over 5 s, so it cannot expire before the
    // character gets there.
    EXPECT_TRUE(f.scene.ShowDamageArea({.ownerCamp = CampType::Enemy,
                                        .combatDamage = 30,
                                        .position = {0, 0, 30},
                                        .scale = {7.6f, 2, 1},
                                        .durationSeconds = 60}));
    auto record = [&] { frames.push_back({StateOf(*f.player), f.Position(), f.Velocity(), f.Data().Hp()}); };
    auto& run = f.scene.Run();
    f.player->Play();
    for (int i = 0; i < 20; ++i) {
        f.scene.Step();
        record();
    }
    run.TouchDown({270, 300});
    // The finger goes from 270 to 390 in 40 frames of 3, then back to 150 in 60 frames of 4, where
    // it is lifted.
    for (int i = 1; i <= 40; ++i) {
        run.TouchMove({270.0f + 3.0f * static_cast<float>(i), 300});
        f.scene.Step();
        record();
    }
    for (int i = 1; i <= 60; ++i) {
        run.TouchMove({390.0f - 4.0f * static_cast<float>(i), 300});
        f.scene.Step();
        record();
    }
    run.TouchUp({150, 300});
    for (int i = 0; i < 200; ++i) {
        f.scene.Step();
        record();
    }
    const SettleComponent* settle = GameEntry::Settle.Get();
    EXPECT_TRUE(settle && settle->IsSettling() && settle->IsSuccess());
    return frames;
}

TEST(CharacterRunTest, TheScriptedRunEndsTheSameWayEveryTime) {
    const std::vector<FrameState> first = PlayScript();
    ASSERT_EQ(first.size(), 320u);
    const FrameState& last = first.back();
    EXPECT_EQ(last.state, "Success");
    EXPECT_EQ(last.hp, 70) << "one hit of the enemy's area";
    EXPECT_EQ(last.velocity, engine::Vector3::Zero());
    EXPECT_NEAR(last.position.z, 70, 1.5f) << "stopped at the finish";

    // Steered right, then left past the middle, never out of the lane.
    float right = 0, left = 0;
    for (const FrameState& s : first) {
        right = std::max(right, s.position.x);
        left = std::min(left, s.position.x);
        // The limit comes to 3.74 plus a rounding margin: 3.5, and 0.24 for a single frame's
        // overshoot.
        EXPECT_LE(std::abs(s.position.x), 3.5f + 12 * 1.2f / 60 + 1e-4f);
    }
    EXPECT_GT(right, 2.0f);
    EXPECT_LT(left, -1.0f);
    // The hit comes as the character reaches the area.
    size_t hit = 0;
    while (hit < first.size() && first[hit].hp == 100)
        ++hit;
    ASSERT_LT(hit, first.size());
    // The area is centred at 30 and 1 deep, so its near side lies at 29.5.
    EXPECT_NEAR(first[hit].position.z, 29.5f, 0.6f);

    const std::vector<FrameState> second = PlayScript();
    ASSERT_EQ(second.size(), first.size());
    // Stops at the first frame that differs, which is where the two runs part; later ones would
    // mostly repeat it.
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]) << "frame " << i;
}

}  // namespace
}  // namespace frimble
