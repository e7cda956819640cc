// The broadphase: one proxy per enabled collider, caching its world shape and bounds, and the
// candidate pairs whose bounds overlap. Along a long road most colliders stand still: those without
// a rigid body sit in a list kept sorted by their lowest z and are redone only when their transform
// reports a change; colliders with a body are few and are re-sorted each step, in a list of their
// own that holds their z ranges. Only pairs with at least one body are produced, so static
// colliders are never tested against each other. A box or a sphere whose transform moved without
// turning or scaling only has its shape and bounds shifted.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class Broadphase {
public:
    struct Proxy {
        // Hot: read for every proxy in every step.
        WeakRef<Collider> collider;
        Transform* transform = nullptr;  // the collider's own; checked through `collider` first
        uint32_t seenChange = 0;         // the transform's change count when the shape was made
        bool live = false;
        bool dirty = true;           // shape parameters or the trigger flag changed
        bool resolve = true;         // the attached body may have changed
        uint64_t seenHierarchy = 0;  // Transform::HierarchyVersion when the body was looked up
        // Cold: read when the proxy changes or is a candidate.
        bool placed = false;   // in the static or the body list
        bool hasBody = false;  // which of the two
        bool bodyOnOwnObject = false;
        bool trigger = false;
        int32_t slot = -1;  // index in the sorted static list (static proxies only)
        WeakRef<Rigidbody> body;
        Aabb bounds;
        WorldShape shape;
        // Box and sphere: the bounds are the shape's centre minus and plus this.
        Vector3 extent;
        // The rotation and scale part of the matrix the shape was made from, and the shape's
        // centre turned and scaled by it: a move that keeps them only adds the new translation.
        float linear[12] = {};  // the first three columns, their last row included
        Vector3 centerLinear;
    };

    uint32_t Add(Collider& collider);
    void Remove(uint32_t id);
    void MarkDirty(uint32_t id) { proxies_[id].dirty = true; }
    // A body appeared on `object`: colliders below it may now belong to it.
    void BodyAdded(GameObject& object);
    // A body is going away: its colliders look for another.
    void BodyRemoved(const Rigidbody& body);

    // Brings every proxy up to date with its collider and transform.
    void Refresh();

    // Calls fn(Proxy&, Proxy&) for every pair with overlapping bounds of which at least one has a
    // body, the one with a body first, in no promised order. Proxies do not change while it runs.
    template <class Fn>
    void ForEachCandidate(Fn&& fn);

    const Proxy& proxy(uint32_t id) const { return proxies_[id]; }
    size_t liveCount() const { return liveCount_; }

private:
    struct StaticEntry {
        float minZ;
        float maxZ;
        uint32_t proxy;
        bool isLong;
    };
    struct BodyEntry {
        float minZ;
        float maxZ;
        uint32_t proxy;
    };
    static constexpr uint32_t kRemoved = UINT32_MAX;
    // Statics longer than this along z are tested against every body instead of through the
    // sorted list, so that one road-long collider does not widen every search window.
    static constexpr float kLongSpan = 8.0f;

    // Brings a proxy up to date with its collider and its transform at change count `change`.
    void UpdateProxy(uint32_t id, Collider& collider, uint32_t change);
    // The common case of a moved proxy, kept out of UpdateProxy: a placed box or sphere whose body
    // cannot have changed and whose transform kept its turn and scale is only shifted. False when
    // UpdateProxy must do the work.
    bool TryShift(Proxy& p, uint32_t change);
    static void Shift(Proxy& p, const Matrix4x4& m);
    // A static's entry takes its bounds' z range.
    void PlaceStatic(Proxy& p);
    // Puts a proxy into the static or the body list, taking it out of the other.
    void Move(uint32_t id, bool isStatic);
    void FixStatics();
    void SortBodies();

    std::vector<Proxy> proxies_;
    std::vector<uint32_t> freeIds_;
    std::vector<StaticEntry> statics_;  // by minZ once fixed
    std::vector<uint32_t> longStatics_;
    std::vector<BodyEntry> bodies_;  // proxies with a body, by lowest z after SortBodies
    float maxStaticSpan_ = 0;
    bool staticsDirty_ = false;
    size_t staticsMoved_ = 0;  // entries added or moved since the list was last sorted
    size_t liveCount_ = 0;
};

template <class Fn>
void Broadphase::ForEachCandidate(Fn&& fn) {
    // `fn` cannot change the lists: read their ends once instead of after every call. Each kind of
    // pair has a pass of its own, so that each loop keeps what it reads in registers.
    Proxy* const proxies = proxies_.data();
    const BodyEntry* const bodies = bodies_.data();
    const size_t bodyCount = bodies_.size();
    // Bodies against later bodies: a sweep along z. Each range is found before `fn` is called in
    // it: most are empty, and a loop that holds no call is cheap to run.
    for (size_t i = 0; i < bodyCount; ++i) {
        const float maxZ = bodies[i].maxZ;
        size_t end = i + 1;
        while (end < bodyCount && !(bodies[end].minZ > maxZ))
            ++end;
        for (size_t j = i + 1; j < end; ++j) {
            Proxy& a = proxies[bodies[i].proxy];
            Proxy& b = proxies[bodies[j].proxy];
            if (a.bounds.Overlaps(b.bounds))
                fn(a, b);
        }
    }
    // Against statics whose lowest z falls inside the window the longest short static allows.
    // The bodies come by lowest z, so the window's start only moves on: walk it there from where
    // the last body's began (a NaN says search anew).
    const StaticEntry* const statics = statics_.data();
    const size_t staticCount = statics_.size();
    const float maxSpan = maxStaticSpan_;
    size_t start = 0;    // the first static of the last body's window
    float lastFrom = 0;  // where that window began
    for (size_t i = 0; i < bodyCount; ++i) {
        Proxy& a = proxies[bodies[i].proxy];
        const float minZ = a.bounds.min.z;
        const float maxZ = a.bounds.max.z;
        const float from = minZ - maxSpan;
        if (i > 0 && from >= lastFrom) {
            while (start < staticCount && statics[start].minZ < from)
                ++start;
        } else {
            start = static_cast<size_t>(
                std::lower_bound(statics, statics + staticCount, from,
                                 [](const StaticEntry& e, float z) { return e.minZ < z; }) -
                statics);
        }
        lastFrom = from;
        size_t end = start;
        while (end < staticCount && statics[end].minZ <= maxZ)
            ++end;
        for (size_t k = start; k < end; ++k) {
            const StaticEntry& e = statics[k];
            if (e.isLong || e.maxZ < minZ)
                continue;
            Proxy& s = proxies[e.proxy];
            if (a.bounds.Overlaps(s.bounds))
                fn(a, s);
        }
    }
    for (uint32_t id : longStatics_) {
        Proxy& s = proxies[id];
        for (size_t i = 0; i < bodyCount; ++i) {
            Proxy& a = proxies[bodies[i].proxy];
            if (a.bounds.Overlaps(s.bounds))
                fn(a, s);
        }
    }
}

}  // namespace engine
