// Small scene builders and a contact recorder shared by the physics tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

using namespace engine;

// Writes "<object> enter|exit <other object>" for every message its object receives.
class Recorder : public Behaviour {
public:
    using Handler = std::function<void(Collider& other)>;
    Recorder(std::vector<std::string>& log, Handler onEnter = {}) : log_(log), onEnter_(std::move(onEnter)) {}
    void OnTriggerEnter(Collider& other) override {
        log_.push_back(gameObject().name() + " enter " + other.gameObject().name());
        if (onEnter_)
            onEnter_(other);
    }
    void OnTriggerExit(Collider& other) override {
        log_.push_back(gameObject().name() + " exit " + other.gameObject().name());
    }

private:
    std::vector<std::string>& log_;
    Handler onEnter_;
};

inline BoxCollider& AddBox(GameObject& o, Vector3 size = Vector3::One(), bool trigger = true) {
    auto& box = o.AddComponent<BoxCollider>();
    box.set_size(size);
    box.set_isTrigger(trigger);
    return box;
}

// A static trigger box, unit sized unless told.
inline GameObject& MakeTrigger(World& world, const std::string& name, Vector3 position,
                               Vector3 size = Vector3::One()) {
    GameObject& o = world.CreateGameObject(name);
    o.transform().set_position(position);
    AddBox(o, size);
    return o;
}

// A body with a solid unit sphere; kinematic bodies move only when their transform is set.
inline Rigidbody& MakeBody(World& world, const std::string& name, Vector3 position, bool kinematic = true) {
    GameObject& o = world.CreateGameObject(name);
    o.transform().set_position(position);
    o.AddComponent<SphereCollider>().set_radius(0.5f);
    auto& body = o.AddComponent<Rigidbody>();
    body.set_isKinematic(kinematic);
    body.set_useGravity(false);
    return body;
}

// One frame holding exactly one fixed step.
inline void StepOnce(World& world) {
    world.Step(world.time().fixedDeltaTime);
}

}  // namespace physics_test
