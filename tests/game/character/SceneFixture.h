// The character's test scene for the tests: the example level loaded, 60 frames a second unless a
// test asks for another frame time.
#pragma once

#include <gtest/gtest.h>

#include "testing/game/CharacterHarness.h"

namespace frimble::charactertest {

struct SceneFixture {
    harness::CharacterHarness scene;

    explicit SceneFixture(float frameSeconds = 1.0f / 60.0f)
        : scene(harness::RunOptions{.seed = 1,
                                    .window = nullptr,
                                    .dataFolder = {},
                                    .frameSeconds = frameSeconds,
                                    .withRoads = false,
                                    .roads = {}}) {
        EXPECT_TRUE(scene.Ok()) << scene.Error();
        EXPECT_TRUE(scene.LoadScene()) << "the example scene or table Entity did not load";
    }
};

}  // namespace frimble::charactertest
