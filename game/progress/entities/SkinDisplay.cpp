/*
 * Moves a shown skin model to the UI layer and hides it when a HideDisplay event arrives. Each
 * show replaces the data and sets the layers again.
 */
#include "game/progress/entities/SkinDisplay.h"

#include "engine/scene/GameObject.h"
#include "framework/event/EventComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/events/CustomEventArgs.h"

namespace frimble {

namespace {
// A layer belongs to one object and is not inherited, so the walk visits every descendant.
void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.set_layer(layer);
    for (const auto& child : object.children())
        SetLayerRecursively(*child, layer);
}
}  // namespace

void SkinDisplay::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    InitData(userData);
    InitLayer();
}

void SkinDisplay::InitData(const framework::ObjectRef& userData) {
    // The reference is weak: holding it here does not keep the data alive.
    data = userData.As<SkinDisplayData>();
}

void SkinDisplay::InitLayer() {
    SetLayerRecursively(gameObject(), Constant::Layer::UILayerId());
}

void SkinDisplay::SubscribeEvent() {
    Entity::SubscribeEvent();
    if (auto* events = GameEntry::Event.Get())
        events->Subscribe(CustomEventArgs<>::EventId(), this, &SkinDisplay::OnHideCallback);
}

void SkinDisplay::UnsubscribeEvent() {
    Entity::UnsubscribeEvent();
    if (auto* events = GameEntry::Event.Get())
        events->Unsubscribe(CustomEventArgs<>::EventId(), this, &SkinDisplay::OnHideCallback);
}

void SkinDisplay::OnHideCallback(const framework::ObjectRef&, const framework::EventArgs& e) {
    // Custom events without a payload share one event id, so CustomId has to tell HideDisplay from
    // the rest.
    const auto* args = dynamic_cast<const CustomEventArgs<>*>(&e);
    if (args && args->CustomId == CustomEventId::HideDisplay)
        HideSelf();
}

}  // namespace frimble
