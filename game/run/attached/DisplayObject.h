// Entities that stand in a scene to be looked at. A display object freezes the first rigid body
// below it; a still life keeps its first box collider and rigid body and stops the body as it is
// hidden (a base for kinds that lie about, with none of its own yet).
#pragma once

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/shell/entity/Entity.h"
#include "game/shell/entity/EntityData.h"

namespace frimble {

class DisplayObjectData final : public EntityData {
public:
    DisplayObjectData(int entityId, int typeId) : EntityData(entityId, typeId) {}

    // The body the display object froze, filled when it is shown.
    engine::Rigidbody* MainRigidbody() const { return m_MainRigidbody.Get(); }
    void SetMainRigidbody(engine::Rigidbody* body) { m_MainRigidbody = body; }

private:
    engine::WeakRef<engine::Rigidbody> m_MainRigidbody;
};

class DisplayObject final : public Entity {
protected:
    void OnShow(const framework::ObjectRef& userData) override;

private:
    engine::WeakRef<DisplayObjectData> m_DisplayObjectData;
};

class StillLifeData : public EntityData {
protected:
    StillLifeData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

class StillLife : public Entity {
public:
    engine::BoxCollider* CachedCollider() const { return m_CachedCollider.Get(); }
    void SetCachedCollider(engine::BoxCollider* collider) { m_CachedCollider = collider; }
    engine::Rigidbody* CachedRigidbody() const { return m_CachedRigidbody.Get(); }
    void SetCachedRigidbody(engine::Rigidbody* body) { m_CachedRigidbody = body; }

    // Stops the cached body, when there is one.
    virtual void ZeroVelocity();
    // Removes a hinge holding the still life; no kind has one, so it does nothing by design.
    virtual void DestroySelfHingeJoint() {}

protected:
    StillLife() = default;

    void OnShow(const framework::ObjectRef& userData) override;
    void OnHide(bool isShutdown, const framework::ObjectRef& userData) override;

private:
    engine::WeakRef<engine::BoxCollider> m_CachedCollider;
    engine::WeakRef<engine::Rigidbody> m_CachedRigidbody;
};

}  // namespace frimble
