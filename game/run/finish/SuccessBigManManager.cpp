/*
 * Picks which child acts as the finish eater from the A/B value and passes Eat and End on to it.
 * The choice is made on enable and again when the A/B test reports completion, so the eater can
 * change while the road is up. Each choice that finds an eater also hands its mouth point to the
 * road info.
 */
#include "game/run/finish/SuccessBigManManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/Log.h"
#include "game/run/finish/ISuccessBigMan.h"
#include "game/run/finish/SuccessRoadInfo.h"
#include "game/services/AnalyticsServices.h"
#include "game/shell/GameEntry.h"
#include "game/shell/events/CustomEventArgs.h"

namespace frimble {

namespace {

// Returns the component, not the interface, because the manager keeps it in a weak reference and
// casts on use. An index out of range or a child without an eater gives null.
engine::Component* VariantAt(engine::Transform& parent, int index) {
    engine::Transform* child = index >= 0 && index < parent.childCount() ? parent.GetChild(index) : nullptr;
    if (!child)
        return nullptr;
    for (const auto& component : child->gameObject().components())
        if (dynamic_cast<ISuccessBigMan*>(component.get()))
            return component.get();
    return nullptr;
}

}  // namespace

ISuccessBigMan* SuccessBigManManager::BigMan() const {
    return dynamic_cast<ISuccessBigMan*>(bigMan.Get());
}

void SuccessBigManManager::Eat(Frimble* frimble) {
    if (ISuccessBigMan* eater = BigMan())
        eater->Eat(frimble).Forget();
}

void SuccessBigManManager::End() {
    if (ISuccessBigMan* eater = BigMan())
        eater->End().Forget();
}

void SuccessBigManManager::Init() {
    engine::Transform& self = transform();
    // The value counts from 1 and the children from 0: 2 picks child 1, while 0 gives -1 and takes
    // the fallback below.
    int index = ProgressAnalyticsEvent::AbTest1Value() - 1;
    engine::Component* chosen = VariantAt(self, index);
    if (!chosen) {
        framework::Log::Warning("The A/B value {0} names no finish eater; the first one eats.",
                                ProgressAnalyticsEvent::AbTest1Value());
        // index has to change along with chosen, as it decides which child the loop below leaves
        // active.
        index = 0;
        chosen = VariantAt(self, index);
    }
    bigMan = chosen;
    for (int i = 0; i < self.childCount(); ++i)
        if (engine::Transform* child = self.GetChild(i))
            child->gameObject().SetActive(i == index);
    ISuccessBigMan* eater = BigMan();
    if (SuccessRoadInfo* info = roadInfo.Get(); info && eater)
        info->OnInitMouthPoint(eater->MouthPoint());
}

void SuccessBigManManager::OnEnable() {
    // Runs at once, so an eater is in place before the test result arrives.
    Init();
    framework::EventComponent* events = GameEntry::Event.Get();
    if (!events || subscription_)
        return;
    subscription_ = events->Subscribe(CustomEventArgs<>::EventId(),
                                      [this](const framework::ObjectRef& sender,
                                             const framework::EventArgs& e) { OnCustomEvent(sender, e); });
}

void SuccessBigManManager::OnDisable() {
    if (!subscription_)
        return;
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Unsubscribe(CustomEventArgs<>::EventId(), subscription_);
    subscription_ = 0;
}

void SuccessBigManManager::OnCustomEvent(const framework::ObjectRef&, const framework::EventArgs& e) {
    const auto* args = dynamic_cast<const CustomEventArgs<>*>(&e);
    // The event id is shared by custom events of this type, so CustomId picks out the one that
    // matters here.
    if (args && args->CustomId == CustomEventId::AbTestComplete)
        Init();
}

}  // namespace frimble
