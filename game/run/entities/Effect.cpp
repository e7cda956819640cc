#include "game/run/entities/Effect.h"

#include "framework/core/Log.h"
#include "framework/entity/EntityComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"

namespace frimble {

void Effect::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    data = userData.As<EffectData>();
    curSeconds = 0;
    if (!data)
        framework::Log::Error("Effect data is invalid.");
}

void Effect::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    // Without valid data the effect waits for the scene change to hide it.
    const EffectData* d = data.Get();
    if (!d || d->IsEternalLife())
        return;
    curSeconds += elapseSeconds;
    if (curSeconds >= d->KeepTime())
        HideSelf();
}

}  // namespace frimble
