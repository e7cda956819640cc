/*
 * Builds the object tree and carries the active state down it. An object is active when its own
 * flag and its parent's state both allow it; a root takes its scene's loaded state instead. Each
 * change reaches the components first, then the children.
 */
#include "engine/scene/GameObject.h"

#include "engine/loop/World.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(World& world, Scene* scene, std::string name) : world_(&world), scene_(scene) {
    set_name(std::move(name));
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children go first, then the components, each clearing its weak handles as it dies.
    children_.clear();
    components_.clear();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    // The sequence number and the owner must be set before RefreshState, which may register the
    // behaviour and run its Awake and OnEnable.
    if (auto* b = dynamic_cast<Behaviour*>(&c))
        b->sequence_ = world_->NextSequence();
    components_.push_back(std::move(component));
    c.OnAttachedToObject();
    c.RefreshState(false);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->loaded_);
    UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroyMessagesSent_;
    // Children depend on this value alone, so an unchanged result ends the walk: switching off an
    // object under an inactive parent sends nothing.
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    // Index loops: a message may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i)
        components_[i]->RefreshState(false);
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (const auto& child : children_)
        child->SetLayerRecursively(layer);
}

GameObject& GameObject::CreateChild(std::string name) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*world_, scene_, std::move(name)));
    GameObject& child = *owned;
    child.parent_ = this;
    // The new transform has cached nothing yet, so the link needs no version change.
    child.transform_->parent_ = transform_;
    children_.push_back(std::move(owned));
    // The child starts inactive; under an active parent this makes it active, so components added
    // later awake as they are attached.
    child.UpdateActiveInHierarchy(activeInHierarchy_);
    return child;
}

void GameObject::SetSceneRecursively(Scene* scene) {
    scene_ = scene;
    for (const auto& child : children_)
        child->SetSceneRecursively(scene);
}

}  // namespace engine
