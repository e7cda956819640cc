// What every dispenser and gate shares: its id, the contact tag that hands the id to the frimbles,
// and whether the road chooses the id (a scene id of 0) or the scene fixed it.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "game/run/gears/ISetRandom.h"
#include "game/shell/entity/EntityOutput.h"

namespace frimble {

class Gear : public engine::Behaviour, public ISetRandom {
public:
    Gear() { SetFrameMessages(0); }

    engine::Vector3 GetPosition() const override { return transform().position(); }

    int id = 0;
    engine::WeakRef<EntityOutput> output;
    bool isRandom = false;

protected:
    void Awake() override { isRandom = id == 0; }
    // The id the road hands over when the scene left it open, the scene's own otherwise.
    int ChooseId(int tId) const { return isRandom ? tId : id; }
    // Makes `value` the id and tells it to whoever touches the gear.
    void WriteId(int value);
};

// Shows exactly the child of `group` at `shown` among those from `first` on; the ones before
// `first` stay as placed. An index outside the group shows none of them.
void ShowOnlyChild(const std::vector<engine::WeakRef<engine::Transform>>& group, size_t first, int shown);

}  // namespace frimble
