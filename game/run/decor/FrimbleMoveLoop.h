// A conveyor of frimbles: the items of `frimbleGroup` slide along local x from `leftBorder` to
// `rightBorder`, each crossing taking `moveSecond`, one item launched every 500 ms (item a mod N
// at launch a). It starts afresh each time its object becomes active and stops launching when the
// object becomes inactive; after 10000 launches it stops by itself.
#pragma once

#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace frimble {

class FrimbleMoveLoop final : public engine::Behaviour {
public:
    static constexpr int kLaunchMilliseconds = 500;
    static constexpr int kMaxLaunches = 10000;

    FrimbleMoveLoop() { SetFrameMessages(0); }

    float leftBorder = -5;
    float rightBorder = 5;
    float moveSecond = 5;
    std::vector<engine::WeakRef<engine::Transform>> frimbleGroup;

    // Launches made since the object last became active.
    int Launches() const { return launches; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task<void> FireAsync(engine::CancellationToken token);
    engine::Task<void> MoveAsync(engine::WeakRef<engine::Transform> trans, engine::CancellationToken token);

    engine::CancellationTokenSource cts;
    int launches = 0;
};

}  // namespace frimble
