/*
 * Steps the rigid bodies and turns overlaps into enter and exit messages. A step integrates the
 * bodies, refreshes the broadphase, collects the overlapping pairs sorted by key, and merges them
 * with the pairs of the previous step to see what began and what ended. Only then do handlers run,
 * and since they may change the scene, colliders and objects are held by weak references and
 * checked again before use. Colliders and bodies report their own coming, going and changes, which
 * keeps the broadphase and the list of moving bodies up to date.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}
}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    // All bits set: every layer meets every other until told otherwise.
    layerMasks_.fill(~0u);
    // The hook captures `this`, so the destructor has to take it back.
    hookId_ = world_.AddHook(FramePhase::FixedStep, [this] { Step(world_.time().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    world_.RemoveHook(hookId_);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error("IgnoreLayerCollision: layers must be 0..31, got {0} and {1}.", layerA, layerB);
        return;
    }
    // Both rows are written because LayersMeet reads only the first layer's: ignoring 3 and 5
    // clears bit 5 in row 3 and bit 3 in row 5.
    auto set = [ignore](uint32_t& mask, int layer) {
        mask = ignore ? (mask & ~(1u << layer)) : (mask | (1u << layer));
    };
    set(layerMasks_[static_cast<size_t>(layerA)], layerB);
    set(layerMasks_[static_cast<size_t>(layerB)], layerA);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // A layer outside 0..31 counts as meeting everything, so the answer for it is false.
    return !LayersMeet(layerA, layerB);
}

bool PhysicsWorld::LayersMeet(int a, int b) const {
    // Layers outside the matrix have no row to say otherwise.
    if (!ValidLayer(a) || !ValidLayer(b))
        return true;
    return (layerMasks_[static_cast<size_t>(a)] >> b) & 1u;
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.proxy_ >= 0)
        return;
    // A new generation gives the collider's pairs new keys. Switched off and on between two steps,
    // it therefore ends its old contacts and enters again instead of seeming to have stayed.
    ++collider.generation_;
    collider.proxy_ = static_cast<int>(broadphase_.Add(collider));
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.proxy_ < 0)
        return;
    broadphase_.Remove(static_cast<uint32_t>(collider.proxy_));
    // PairLive reads this slot, so pending deliveries for the collider stop at once; its contacts
    // leave the list in the next step's merge.
    collider.proxy_ = -1;
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    if (collider.proxy_ >= 0)
        broadphase_.MarkDirty(static_cast<uint32_t>(collider.proxy_));
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    bodies_.emplace_back(&body);
    // Makes the colliders' kept attachedRigidbody() answers stale, as the new body may be nearer
    // than the one they found.
    ++bodiesVersion_;
    dynamicStale_ = true;
    broadphase_.BodyAdded(body.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    // Entries whose body is already gone are dropped along the way.
    std::erase_if(bodies_, [&body](const WeakRef<Rigidbody>& r) { return r.Get() == &body || !r; });
    ++bodiesVersion_;
    dynamicStale_ = true;
    broadphase_.BodyRemoved(body);
}

void PhysicsWorld::Step(float dt) {
    // A handler that calls Step would change the lists being walked below.
    if (stepping_) {
        Log::Error("PhysicsWorld::Step called from inside a physics step; ignored.");
        return;
    }
    stepping_ = true;
    Integrate(dt);
    broadphase_.Refresh();
    FindContacts();
    CollectChanges();
    // Handlers may switch colliders on and off, move things and add bodies; none of that touches
    // the lists walked here, and every delivery checks its pair again.
    for (const Contact& c : exits_)
        Deliver(c, false);
    // The indices stay good during delivery, since `contacts_` changes only in CollectChanges and
    // a nested step is refused.
    for (uint32_t index : enters_)
        Deliver(contacts_[index], true);
    exits_.clear();
    enters_.clear();
    stepping_ = false;
}

void PhysicsWorld::Integrate(float dt) {
    if (dynamicStale_) {
        dynamic_.clear();
        for (const WeakRef<Rigidbody>& ref : bodies_)
            if (const Rigidbody* body = ref.Get(); body && !body->isKinematic_)
                dynamic_.push_back(ref);
        dynamicStale_ = false;
    }
    for (const WeakRef<Rigidbody>& ref : dynamic_) {
        Rigidbody* body = ref.Get();
        // Inactive bodies stay in the list but gather no gravity while they are off.
        if (!body || body->isKinematic_ || !body->gameObject().activeInHierarchy())
            continue;
        // Velocity is updated before position, so the new speed already counts in this step: from
        // rest, with dt 0.02 and the default gravity, y velocity becomes -0.1962 and the body
        // drops 0.003924.
        if (body->useGravity_)
            body->velocity_ += gravity_ * dt;
        // Applied after gravity, so that nothing builds up on a frozen axis. The stored velocity
        // itself is zeroed, and a body released later starts at rest on that axis.
        uint32_t frozen = body->constraints_;
        if (frozen & kFreezePositionX)
            body->velocity_.x = 0;
        if (frozen & kFreezePositionY)
            body->velocity_.y = 0;
        if (frozen & kFreezePositionZ)
            body->velocity_.z = 0;
        if (body->velocity_ == Vector3::Zero())
            continue;
        Transform& t = body->transform();
        t.set_position(t.position() + body->velocity_ * dt);
    }
}

void PhysicsWorld::FindContacts() {
    found_.clear();
    broadphase_.ForEachCandidate([this](const Broadphase::Proxy& a, const Broadphase::Proxy& b) {
        if (!a.trigger && !b.trigger)
            return;
        if (a.hasBody && b.hasBody && a.body == b.body)
            return;
        if (!LayersMeet(a.transform->gameObject().layer(), b.transform->gameObject().layer()))
            return;
        if (!ShapesOverlap(a.shape, b.shape))
            return;
        const Collider* ca = a.collider.Get();
        const Collider* cb = b.collider.Get();
        // Ordering by sequence gives a pair the same key whichever way round the broadphase
        // reports it.
        if (ca->sequence_ > cb->sequence_)
            std::swap(ca, cb);
        // Sequences 2 and 7 make the order 2 * 2^32 + 7, so keys sort by the earlier collider,
        // then the later. The generations follow the same collider order, not their own size.
        PairKey key{(uint64_t{ca->sequence_} << 32) | cb->sequence_,
                    (uint64_t{ca->generation_} << 32) | cb->generation_};
        found_.push_back({key, static_cast<uint32_t>(ca->proxy_), static_cast<uint32_t>(cb->proxy_)});
    });
    // The merge in CollectChanges needs this order, and it also fixes the order of delivery.
    std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
}

void PhysicsWorld::CollectChanges() {
    // Both lists are sorted by key: a merge tells which contacts began and which ended.
    nextContacts_.clear();
    size_t i = 0;
    size_t j = 0;
    // With old keys 1 and 3 and found keys 2 and 3, 1 exits, 2 enters and 3 is carried over
    // without a message.
    while (i < contacts_.size() || j < found_.size()) {
        if (j == found_.size() || (i < contacts_.size() && contacts_[i].key < found_[j].key)) {
            exits_.push_back(std::move(contacts_[i++]));
        } else if (i == contacts_.size() || found_[j].key < contacts_[i].key) {
            const Found& f = found_[j++];
            // Taken before the push, so it is the new contact's own index; it points into
            // `contacts_` once the lists are swapped below.
            enters_.push_back(static_cast<uint32_t>(nextContacts_.size()));
            nextContacts_.push_back(
                {f.key, broadphase_.proxy(f.first).collider, broadphase_.proxy(f.second).collider});
        } else {
            nextContacts_.push_back(std::move(contacts_[i++]));
            ++j;
        }
    }
    contacts_.swap(nextContacts_);
}

bool PhysicsWorld::PairLive(const Contact& contact) {
    auto live = [](const WeakRef<Collider>& ref, uint32_t generation) {
        const Collider* c = ref.Get();
        if (!c || c->proxy_ < 0 || c->generation_ != generation || !c->isActiveAndEnabled() ||
            c->IsDestroyRequested())
            return false;
        // Destruction asked of an ancestor takes this collider along, so the whole chain is
        // checked.
        for (const GameObject* o = &c->gameObject(); o; o = o->parentObject())
            if (o->IsDestroyRequested())
                return false;
        return true;
    };
    // The upper half of `generations` belongs to the first collider, the lower half to the second.
    return live(contact.first, static_cast<uint32_t>(contact.key.generations >> 32)) &&
           live(contact.second, static_cast<uint32_t>(contact.key.generations));
}

// Each side checks the pair for itself, so handlers on the first side can cancel the message to
// the second.
void PhysicsWorld::Deliver(const Contact& contact, bool enter) {
    DeliverSide(contact, true, enter);
    DeliverSide(contact, false, enter);
}

void PhysicsWorld::DeliverSide(const Contact& contact, bool firstSide, bool enter) {
    if (!PairLive(contact))
        return;
    const WeakRef<Collider>& self = firstSide ? contact.first : contact.second;
    const WeakRef<Collider>& other = firstSide ? contact.second : contact.first;
    Rigidbody* body = self->attachedRigidbody();
    WeakRef<GameObject> bodyObject;
    // A body on the collider's own object is left out, or its behaviours would get the message
    // twice. The reference is weak because the first send may destroy the body's object.
    if (body && &body->gameObject() != &self->gameObject())
        bodyObject = &body->gameObject();
    SendTo(self->gameObject(), *other, enter);
    if (bodyObject && PairLive(contact))
        SendTo(*bodyObject, *other, enter);
}

void PhysicsWorld::SendTo(GameObject& target, Collider& other, bool enter) {
    // Looked up anew on each turn, as any handler may destroy the target or the other collider;
    // the walk then ends.
    WeakRef<GameObject> object(&target);
    WeakRef<Collider> otherRef(&other);
    // By index: a handler may add components to the object while we walk it.
    for (size_t i = 0;; ++i) {
        GameObject* o = object.Get();
        Collider* c = otherRef.Get();
        if (!o || !c || i >= o->components().size())
            return;
        Component* component = o->components()[i].get();
        Behaviour* b = component ? kinds_.AsBehaviour(*component) : nullptr;
        if (!b || !b->isActiveAndEnabled() || b->IsDestroyRequested())
            continue;
        if (enter) {
            b->OnTriggerEnter(*c);
        } else {
            b->OnTriggerExit(*c);
        }
    }
}

}  // namespace engine
