// Base of every entity logic the game shows (the hand, frimbles, roads, pickups, effects, the
// camera point, previews...). A show with an EntityData keeps that data, names the instance
// "[Entity <id>]", places it from the data's local position, rotation and scale, and subscribes the
// logic's game events; the next hide unsubscribes them first. Subclasses call these versions from
// their overrides and read their own data class from the same user data.
#pragma once

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Object.h"
#include "framework/entity/EntityLogic.h"
#include "game/shell/entity/EntityData.h"

namespace frimble {

class Entity : public framework::EntityLogic {
public:
    // The row of table Entity the entity was shown from; meaningful only after a valid show (0
    // otherwise).
    int TypeId() const;

    // The first clip player on the instance or its active children, found when the logic is
    // initialised.
    engine::ClipPlayer* CachedAnimator() const { return m_CachedAnimator.Get(); }
    void SetCachedAnimator(engine::ClipPlayer* animator) { m_CachedAnimator = animator; }

    // Hides this entity when the entity manager still shows it; does nothing (and says nothing)
    // otherwise, so an entity whose time is up can call it without checking.
    void HideSelf();

protected:
    Entity() = default;

    void OnInit(const framework::ObjectRef& userData) override;
    void OnShow(const framework::ObjectRef& userData) override;
    void OnHide(bool isShutdown, const framework::ObjectRef& userData) override;

    // Subscriptions to game events live from a valid show to the next hide.
    virtual void SubscribeEvent() {}
    virtual void UnsubscribeEvent() {}

    // The data of the last show; empty after a show with data of another type, and once the entity
    // manager has released it.
    engine::WeakRef<EntityData> m_EntityData;

private:
    engine::WeakRef<engine::ClipPlayer> m_CachedAnimator;
};

}  // namespace frimble
