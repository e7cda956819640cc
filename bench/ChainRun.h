// A running level with a chain of parts, for the run and render benchmarks: on level 1's own road
// segments, or on a long road lined with candy and fruit gates (after one cream gate), with the
// finger down and 30 frames run. Null when the run could not be set up.
#pragma once

#include <memory>

#include "game/run/GameComponent.h"
#include "testing/game/RunHarness.h"

namespace frimble::bench {

inline std::unique_ptr<harness::RunHarness> MakeChainRun(int length, bool realRoads,
                                                         engine::IWindowBackend* window = nullptr) {
    harness::RunOptions options;
    options.withRoads = realRoads;
    options.window = window;
    auto run = std::make_unique<harness::RunHarness>(options);
    if (!run->Ok() || !run->LoadLevel())
        return nullptr;
    if (realRoads && !run->WaitForRoads())
        return nullptr;
    if (!realRoads)
        run->AddGate(EntityOutputType::Cream, 1, 14);
    for (int i = 0; !realRoads && i < 12; ++i) {
        const float z = 30.0f + static_cast<float>(i) * 20.0f;
        run->AddGate(i % 2 ? EntityOutputType::Candy : EntityOutputType::Fruit, 1 + i % 3, z);
    }
    for (int i = 1; i < length; ++i)
        run->Game().CreateFrimbleWithProp({0, 0.1f, 2.23f * static_cast<float>(i)});
    if (!run->StepUntil([&] { return static_cast<int>(run->Chain().size()) == length; }, 900))
        return nullptr;
    if (!run->StartRun())
        return nullptr;
    run->TouchDown({270, 300});
    run->Step(30);
    return run;
}

// A finger sweeping left and right across the lower screen: the touch of frame `frame`, moving `x`.
inline void SweepFinger(harness::RunHarness& run, float& x, int frame) {
    x += (frame / 40) % 2 ? -4.0f : 4.0f;
    run.TouchMove({x, 300});
}

}  // namespace frimble::bench
