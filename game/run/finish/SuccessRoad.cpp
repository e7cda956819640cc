/*
 * Hands the finish controller found on the road's root to the show data and then resets it; user
 * data of another kind leaves the data empty and nothing is reset.
 */
#include "game/run/finish/SuccessRoad.h"

#include "engine/scene/GameObject.h"
#include "framework/core/Log.h"
#include "game/run/finish/SuccessRoadInfo.h"

namespace frimble {

void SuccessRoad::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    data = userData.As<SuccessRoadData>();
    SuccessRoadData* d = data.Get();
    if (!d)
        return;
    d->SetInfo(gameObject().GetComponent<SuccessRoadInfo>());
    if (SuccessRoadInfo* info = d->Info())
        info->Init();
    else
        framework::Log::Warning("The finish road '{0}' has no finish controller on its root.", TypeId());
}

}  // namespace frimble
