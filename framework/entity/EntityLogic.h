// Base of every entity's logic: an engine behaviour on the instance root that the entity manager
// drives. OnInit runs once per instance (before its first show, on the still inactive instance: a
// lookup there must include inactive objects); OnShow, OnHide and OnRecycle run for every show
// and hide; the attach callbacks as entities are attached and detached; OnUpdate once per
// framework update while shown. Overrides call the base version.
//
// The base OnShow activates the instance, so the Awake and OnEnable of everything below it run
// inside that call, before the rest of a subclass's show code. The base OnHide restores the layer
// the instance had at OnInit and deactivates it.
//
// Logics get no engine Update by default (the manager's OnUpdate is theirs); one that needs the
// engine's frame messages asks for them with SetFrameMessages.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "framework/core/ObjectRef.h"

namespace framework {

class Entity;

class EntityLogic : public engine::Behaviour {
public:
    EntityLogic() { SetFrameMessages(0); }

    // The framework's record of this entity (null before the first show).
    framework::Entity* Entity() const { return entity_.Get(); }
    // The id of the current show (0 before the first).
    int Id() const;
    // The instance object's name.
    const std::string& Name() const { return gameObject().name(); }
    void SetName(std::string name) { gameObject().set_name(std::move(name)); }
    engine::Transform& CachedTransform() const { return transform(); }
    // From the base OnShow to the base OnHide.
    bool Available() const { return available_; }
    bool Visible() const { return available_ && visible_; }
    // Shows or hides the instance without hiding the entity; refused (with a warning) while the
    // entity is not available.
    void SetVisible(bool visible);

protected:
    virtual void OnInit(const ObjectRef& userData);
    virtual void OnRecycle() {}
    virtual void OnShow(const ObjectRef& userData);
    virtual void OnHide(bool isShutdown, const ObjectRef& userData);
    virtual void OnAttached(EntityLogic& childEntity, engine::Transform& parentTransform,
                            const ObjectRef& userData);
    virtual void OnDetached(EntityLogic& childEntity, const ObjectRef& userData);
    // The base version moves the instance under `parentTransform`, keeping its local position,
    // rotation and scale (which are from then on relative to the parent).
    virtual void OnAttachTo(EntityLogic& parentEntity, engine::Transform& parentTransform,
                            const ObjectRef& userData);
    // The base version moves the instance back under its group's object, keeping its local pose.
    virtual void OnDetachFrom(EntityLogic& parentEntity, const ObjectRef& userData);
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);
    // Activates or deactivates the instance.
    virtual void InternalSetVisible(bool visible);

private:
    friend class EntityComponent;

    engine::WeakRef<framework::Entity> entity_;
    engine::WeakRef<engine::Transform> originalTransform_;
    int originalLayer_ = 0;
    bool available_ = false;
    bool visible_ = false;
    bool initialized_ = false;
};

}  // namespace framework
