/*
 * Shows the cone of the current skin as a child model and keeps this entity on its follow target.
 * OnShow stores the data, finds the model's names and asks for the cone through ShowPartOneModel;
 * a skin change event runs that same method again to swap it. oldModelEntityId holds the id of the
 * last cone asked for, which the next swap and OnHide need to take it away.
 */
#include "game/run/entities/PropFrimble.h"

#include <memory>

#include "framework/core/Log.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "game/progress/SkinComponent.h"
#include "game/run/entities/ObjectModelData.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/events/CustomEventArgs.h"
#include "game/shell/extensions/StringExtension.h"

namespace frimble {

namespace {

// Entry of the StringCollection that leads to the transform the cone hangs on.
constexpr int kAttachPointEntry = 0;
// Used when no cone skin can be read: the first cone.
constexpr int kFallbackLowerEntityId = 20301;

using SkinChangedArgs = CustomEventArgs<int>;

}  // namespace

void PropFrimble::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    InitData(userData);
    // InitField and ShowPartOneModel both work from the data, so an invalid show ends here without
    // a cone.
    if (!data)
        return;
    InitField();
    ShowPartOneModel();
}

void PropFrimble::OnHide(bool isShutdown, const framework::ObjectRef& userData) {
    // A cone still loading is not yet attached to this entity, so it is called off by its id;
    // otherwise it would arrive after its owner had gone.
    if (framework::EntityComponent* entities = GameEntry::Entity.Get();
        entities && entities->IsLoadingEntity(oldModelEntityId))
        entities->HideEntity(oldModelEntityId);
    Entity::OnHide(isShutdown, userData);
}

void PropFrimble::InitData(const framework::ObjectRef& userData) {
    data = userData.As<PropFrimbleData>();
    if (!data)
        framework::Log::Error("Prop frimble data is invalid.");
}

void PropFrimble::InitField() {
    if (PropFrimbleData* d = data.Get())
        d->SetStringCollection(gameObject().GetComponentInChildren<StringCollection>(true));
    // Forgets the id from an earlier show, and so must run before ShowPartOneModel, which hides
    // the model with this id.
    oldModelEntityId = 0;
}

void PropFrimble::ShowPartOneModel() {
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    const PropFrimbleData* d = data.Get();
    if (!entities || !d || !Available())
        return;
    // Fire and forget: a model still loading is hidden the moment it arrives.
    EntityExtension::HideEntityAsync(*entities, oldModelEntityId).Forget();
    // Overwritten only after the hide above was given the old id; in the other order the new cone
    // would be hidden and the old one would stay.
    oldModelEntityId = EntityExtension::GenerateSerialId(*entities);

    const SkinComponent* skin = GameEntry::Skin.Get();
    // Without a skin component the id is 0, and any id of 0 or less is replaced by the fallback
    // cone below.
    const int lowerEntityId = skin ? skin->GetFrimbleLowerCurrentEntityId() : 0;
    engine::Transform* attachPoint = nullptr;
    if (const StringCollection* names = d->GetStringCollection())
        attachPoint =
            StringExtension::ToChildTransform(names->GetWithId(kAttachPointEntry), &CachedTransform());
    // Passing Id() as the owner makes the ObjectModel attach itself to this entity once it shows;
    // its GetMark then returns kModelMark.
    EntityExtension::ShowObjectModel(
        *entities, std::make_shared<ObjectModelData>(
                       oldModelEntityId, lowerEntityId > 0 ? lowerEntityId : kFallbackLowerEntityId, Id(),
                       attachPoint, kModelMark));
}

void PropFrimble::OnAttached(framework::EntityLogic& childEntity, engine::Transform& parentTransform,
                             const framework::ObjectRef& userData) {
    Entity::OnAttached(childEntity, parentTransform, userData);
}

void PropFrimble::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    const PropFrimbleData* d = data.Get();
    // Only the position is followed, not the rotation. Without a target the entity stays where it
    // is.
    if (const engine::Transform* target = d ? d->FollowTarget() : nullptr)
        CachedTransform().set_position(target->position());
}

void PropFrimble::SubscribeEvent() {
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Subscribe(SkinChangedArgs::EventId(), this, &PropFrimble::OnCustomEvent);
}

void PropFrimble::UnsubscribeEvent() {
    // The check makes a call without a subscription do nothing.
    if (framework::EventComponent* events = GameEntry::Event.Get();
        events && events->Check(SkinChangedArgs::EventId(), this, &PropFrimble::OnCustomEvent))
        events->Unsubscribe(SkinChangedArgs::EventId(), this, &PropFrimble::OnCustomEvent);
}

void PropFrimble::OnCustomEvent(const framework::ObjectRef&, const framework::EventArgs& e) {
    const auto* args = dynamic_cast<const SkinChangedArgs*>(&e);
    // Other events with an int value arrive under the same event id, so CustomId picks out the
    // cone change.
    if (args && args->CustomId == CustomEventId::ChangeSkinFrimbleLower)
        ShowPartOneModel();
}

}  // namespace frimble
