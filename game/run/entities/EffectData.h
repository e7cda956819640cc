// What an effect is shown with: its type and where it stands.
#pragma once

#include "game/shell/entity/EntityData.h"

namespace frimble {

class EffectData : public EntityData {
public:
    EffectData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

}  // namespace frimble
