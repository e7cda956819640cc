/*
 * Reads the index of the worn top skin, stores it as the gate's id and gives the sign the matching
 * material; a missing skin component or picture is logged and leaves the sign as it was.
 */
#include "game/run/gears/GearUpgradeUpper.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/progress/SkinComponent.h"
#include "game/shell/GameEntry.h"

namespace frimble {

void GearUpgradeUpper::SetRandom(int) {
    const SkinComponent* skin = GameEntry::Skin.Get();
    if (!skin) {
        engine::Log::Error("Top gate '{0}': there are no skins to offer.", gameObject().name());
        return;
    }
    WriteId(skin->GetFrimbleUpperCurrentIndex());
    // Ids count from 1 and the list from 0: with three materials, ids 1 to 3 pass and id 3 picks
    // `typeGroup[2]`.
    if (id < 1 || id > static_cast<int>(typeGroup.size())) {
        engine::Log::Error("Top gate '{0}' has no picture for top skin {1}: it holds {2}.",
                           gameObject().name(), id, typeGroup.size());
        return;
    }
    if (engine::Renderer* sign = textureRenderer.Get())
        sign->set_sharedMaterial(typeGroup[static_cast<size_t>(id - 1)]);
}

}  // namespace frimble
