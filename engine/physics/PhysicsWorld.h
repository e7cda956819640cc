// The physics of a world (`world.Service<PhysicsWorld>()`): once per fixed step, after every
// FixedUpdate, it moves the dynamic rigid bodies by their velocity, finds the trigger contacts and
// delivers OnTriggerEnter / OnTriggerExit.
//
// A contact is a pair of overlapping colliders of which at least one is a trigger and at least one
// belongs to a rigid body, on layers the collision matrix lets meet; two colliders of the same body
// never make one. There is no collision response and no collision message: solid colliders do not
// push each other apart and a solid–solid pair is ignored, since nothing in the game reads either.
//
// Delivery is one contact at a time, exits first, then enters, each group ordered by the creation
// order of the two colliders, so headless runs repeat exactly. Each side of a contact goes to every
// enabled behaviour on the collider's object, then, when the collider belongs to a body on an
// ancestor, to those on the body's object. Before each of these deliveries both colliders must
// still be enabled, active and not being destroyed: a contact runs to its end before the next, so
// a collider switched off by an earlier contact of the step gets no further message. A contact
// whose collider was switched off or destroyed ends without an exit message; switched on again
// while still overlapping, it enters anew.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Broadphase.h"
#include "engine/physics/ComponentKinds.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class World;

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One physics step of `dt` seconds. The world runs it in every fixed step; tools may call it
    // directly outside a frame.
    void Step(float dt);

    const Vector3& gravity() const { return gravity_; }
    void set_gravity(const Vector3& g) { gravity_ = g; }

    // The layer collision matrix: every pair of layers meets unless told otherwise.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    size_t colliderCount() const { return broadphase_.liveCount(); }
    // Overlapping pairs found by the last step.
    size_t contactCount() const { return contacts_.size(); }

private:
    friend class Collider;
    friend class Rigidbody;

    struct PairKey {
        uint64_t order;        // creation sequences of the two colliders, the earlier first
        uint64_t generations;  // their enabled periods, in the same order
        auto operator<=>(const PairKey&) const = default;
    };
    struct Found {
        PairKey key;
        uint32_t first;
        uint32_t second;
    };
    struct Contact {
        PairKey key;
        WeakRef<Collider> first;
        WeakRef<Collider> second;
    };

    uint32_t NextColliderSequence() { return ++colliderSequence_; }
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void ShapeChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void KinematicChanged() { dynamicStale_ = true; }

    bool LayersMeet(int a, int b) const;
    void Integrate(float dt);
    void FindContacts();
    void CollectChanges();
    void Deliver(const Contact& contact, bool enter);
    void DeliverSide(const Contact& contact, bool firstSide, bool enter);
    void SendTo(GameObject& target, Collider& other, bool enter);
    static bool PairLive(const Contact& contact);

    World& world_;
    int hookId_ = 0;
    bool stepping_ = false;
    Vector3 gravity_{0, -9.81f, 0};
    std::array<uint32_t, 32> layerMasks_;
    uint32_t colliderSequence_ = 0;
    uint64_t bodiesVersion_ = 0;  // grows whenever a body is added or removed
    Broadphase broadphase_;
    ComponentKinds kinds_;
    std::vector<WeakRef<Rigidbody>> bodies_;  // in the order they were added
    // The bodies that are not kinematic, in the same order: the only ones a step moves. Made again
    // from `bodies_` after a body came, went or changed kind.
    std::vector<WeakRef<Rigidbody>> dynamic_;
    bool dynamicStale_ = false;
    std::vector<Found> found_;       // this step's overlaps, by key
    std::vector<Contact> contacts_;  // overlaps as of the last step, by key
    std::vector<Contact> nextContacts_;
    std::vector<Contact> exits_;
    std::vector<uint32_t> enters_;  // indices into contacts_
};

}  // namespace engine
