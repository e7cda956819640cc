/*
 * Brings a cone into play once it is shown: it checks that its part still stands, writes its
 * collections and value into the part's shared state, then attaches itself at the point it was
 * given. OnAttachTo then resets its local transform. UpperPoint later finds the top's seat through
 * a name read from that same shared state.
 */
#include "game/run/entities/FrimbleLower.h"

#include "framework/core/Log.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "game/run/entities/Frimble.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/events/CustomEventArgs.h"
#include "game/shell/extensions/StringExtension.h"
#include "game/shell/extensions/TransformExtension.h"

namespace frimble {

namespace {
constexpr int kUpperPointEntry = 2;
}  // namespace

void FrimbleLower::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    data = userData.As<FrimbleLowerData>();
    FrimbleLowerData* d = data.Get();
    if (!d || !d->Info()) {
        framework::Log::Error("Frimble lower data is invalid.");
        return;
    }
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    engine::Transform* point = d->AttachPoint();
    // The state is pooled, so a non-null info may already serve another frimble. The part's id is
    // therefore checked before anything is written into it.
    if (!entities || !point || !Frimble::ShownPart(d->PartEntityId(), d->Info())) {
        // Its part went while it loaded.
        HideSelf();
        return;
    }
    FrimbleInfo& info = *d->Info();
    info.lowerMaterialCollection = gameObject().GetComponentInChildren<MaterialCollection>(true);
    info.lowerRendererCollection = gameObject().GetComponentInChildren<RendererCollection>(true);
    // A value of 3 becomes 4 for a new cone and stays 3 for one shown by a change of skin. The
    // value rises before the event is fired, so listeners that read it then see the new sum.
    if (d->AddsCoin()) {
        info.coinValue += 1;
        if (framework::EventComponent* events = GameEntry::Event.Get())
            events->Fire(this, CustomEventArgs<>::Create(CustomEventId::RefreshTempCoin));
    }
    EntityExtension::AttachEntity(*entities, *this, info.baseEntityId, *point);
}

void FrimbleLower::OnAttachTo(framework::EntityLogic& parentEntity, engine::Transform& parentTransform,
                              const framework::ObjectRef& userData) {
    Entity::OnAttachTo(parentEntity, parentTransform, userData);
    TransformExtension::ResetToLocal(CachedTransform());
}

engine::Transform* FrimbleLower::UpperPoint() const {
    const FrimbleLowerData* d = data.Get();
    const FrimbleInfo* info = d ? d->Info() : nullptr;
    const StringCollection* names = info ? info->stringCollection.Get() : nullptr;
    if (!names)
        return nullptr;
    return StringExtension::ToChildTransform(names->GetWithId(kUpperPointEntry), &CachedTransform());
}

}  // namespace frimble
