// What a frimble part is shown with: its pooled state and the contact dispatcher made with it. The
// pieces found when the part shows (its clip player, trigger tag, cone and top) are kept here too.
#pragma once

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Object.h"
#include "game/run/chain/FrimbleInfo.h"
#include "game/run/chain/FrimbleTrigger.h"
#include "game/shell/entity/Entity.h"
#include "game/shell/entity/EntityData.h"
#include "game/shell/entity/EntityOutput.h"

namespace frimble {

class FrimbleLower;
class FrimbleUpper;

class FrimbleData : public EntityData {
public:
    FrimbleData(int entityId, int typeId, FrimbleInfo* info) : EntityData(entityId, typeId), info_(info) {}

    FrimbleInfo* Info() const { return info_; }
    engine::ClipPlayer* ModelClipPlayer() const { return modelClipPlayer_.Get(); }
    void SetModelClipPlayer(engine::ClipPlayer* value) { modelClipPlayer_ = value; }
    EntityOutput* Output() const { return output_.Get(); }
    void SetOutput(EntityOutput* value) { output_ = value; }
    FrimbleLower* Lower() const;
    void SetLower(FrimbleLower* value);
    FrimbleUpper* Upper() const;
    void SetUpper(FrimbleUpper* value);
    FrimbleTrigger& Trigger() { return trigger_; }

    // The part gives the info back to the pool when it hides; from then on the data has none.
    void ForgetInfo() { info_ = nullptr; }

private:
    FrimbleInfo* info_ = nullptr;
    engine::WeakRef<engine::ClipPlayer> modelClipPlayer_;
    engine::WeakRef<EntityOutput> output_;
    engine::WeakRef<Entity> lower_;
    engine::WeakRef<Entity> upper_;
    FrimbleTrigger trigger_;
};

}  // namespace frimble
