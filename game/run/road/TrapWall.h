// A wall across the road. Once it has broken a frimble it sinks into the road; it stands up again
// when its segment is shown.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/run/ITrapHide.h"
#include "game/run/road/ITrapShow.h"

namespace frimble {

class TrapWall final : public engine::Behaviour, public ITrapHide, public ITrapShow {
public:
    static constexpr float kSunkY = -5.0f;
    static constexpr float kSinkSeconds = 0.5f;

    TrapWall() { SetFrameMessages(0); }

    void Hide() override;
    void Show() override;
};

}  // namespace frimble
