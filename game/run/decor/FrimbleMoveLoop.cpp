/*
 * Runs the belt with one launching loop and a short task per launch. OnEnable starts FireAsync,
 * which gathers the items at the left border, spreads the later ones and then launches them in
 * turn through MoveAsync. All tasks share the token that OnDisable cancels, and check after each
 * wait that the component still exists.
 */
#include "game/run/decor/FrimbleMoveLoop.h"

#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace frimble {

namespace {

// Items 0, 1 and 2 wait at the left border for their launch; the others start spread over the belt.
constexpr int kFirstSpreadItem = 3;

void SetLocalX(engine::Transform& t, float x) {
    engine::Vector3 p = t.localPosition();
    p.x = x;
    t.set_localPosition(p);
}

}  // namespace

void FrimbleMoveLoop::OnEnable() {
    // A cancelled source stays cancelled, so each activation needs a new one.
    cts = engine::CancellationTokenSource();
    launches = 0;
    if (frimbleGroup.empty()) {
        engine::Log::Error("FrimbleMoveLoop on '{0}' has nothing to move.", gameObject().name());
        return;
    }
    FireAsync(cts.Token()).Forget();
}

void FrimbleMoveLoop::OnDisable() {
    cts.Cancel();
}

engine::Task<void> FrimbleMoveLoop::FireAsync(engine::CancellationToken token) {
    engine::WeakRef<FrimbleMoveLoop> self = this;
    for (const auto& item : frimbleGroup) {
        if (auto* t = item.Get()) {
            // Tweens left from an earlier run would otherwise keep moving the item.
            engine::DoKill(*t);
            SetLocalX(*t, leftBorder);
        }
    }
    co_await engine::NextFrame(token);
    if (!self)
        co_return;
    const int count = static_cast<int>(frimbleGroup.size());
    const float span = rightBorder - leftBorder;
    for (int i = kFirstSpreadItem; i < count; ++i) {
        auto* t = frimbleGroup[static_cast<size_t>(i)].Get();
        if (!t)
            continue;
        // With ten items and the default borders, item 3 starts at -5 + 1 * 7 = 2. At 2 units per
        // second it reaches 5 after 1.5 seconds, just when launch 3 takes it back.
        const float x = leftBorder + span / static_cast<float>(count) * static_cast<float>(count - i);
        SetLocalX(*t, x);
        engine::DoLocalMoveX(*t, x + span, moveSecond, engine::Ease::Linear);
    }
    for (int a = 0; a < kMaxLaunches; ++a) {
        // The modulo needs a count above 0, which OnEnable ensures by refusing an empty group.
        MoveAsync(frimbleGroup[static_cast<size_t>(a % count)], token).Forget();
        ++launches;
        co_await engine::Delay(kLaunchMilliseconds, token);
        if (!self)
            co_return;
    }
}

engine::Task<void> FrimbleMoveLoop::MoveAsync(engine::WeakRef<engine::Transform> trans,
                                              engine::CancellationToken token) {
    engine::WeakRef<FrimbleMoveLoop> self = this;
    auto* t = trans.Get();
    if (!t)
        co_return;
    engine::DoKill(*t);
    engine::DoLocalMoveX(*t, leftBorder, 0);
    // A launch made just before the conveyor stopped leaves its item at the left border.
    co_await engine::NextFrame(token);
    // The transform is fetched again because it may have been destroyed during the wait.
    if (!self || !(t = trans.Get()))
        co_return;
    engine::DoLocalMoveX(*t, rightBorder, moveSecond, engine::Ease::Linear);
}

}  // namespace frimble
