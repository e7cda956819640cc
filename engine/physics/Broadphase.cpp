#include "engine/physics/Broadphase.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Above this many displaced entries a full sort beats insertion into the nearly sorted list.
constexpr size_t kInsertionSortLimit = 64;

// The first three columns whole, their last row included: one compare of a block. A matrix whose
// last row is not zero there only takes the full path more often, which makes the same shape.
bool SameLinear(const Matrix4x4& m, const float (&linear)[12]) {
    static_assert(sizeof(linear) == 3 * sizeof(m.m[0]));
    return std::memcmp(m.m[0], linear, sizeof(linear)) == 0;
}

// Both lists go by lowest z, ties by proxy id, so that every sort gives the same order. A shape
// at a NaN place goes last: it overlaps nothing, and the rest stay truly sorted for the searches.
bool ByLowestZ(float za, uint32_t a, float zb, uint32_t b) {
    if (za < zb)
        return true;
    if (zb < za)
        return false;
    if (za == zb)
        return a < b;
    const bool nanA = std::isnan(za);
    const bool nanB = std::isnan(zb);
    return nanA != nanB ? nanB : a < b;
}

template <class T, class Less>
void InsertionSort(std::vector<T>& items, Less less) {
    for (size_t i = 1; i < items.size(); ++i) {
        T item = items[i];
        size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j)
            items[j] = items[j - 1];
        items[j] = item;
    }
}
}  // namespace

uint32_t Broadphase::Add(Collider& collider) {
    uint32_t id;
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
    } else {
        id = static_cast<uint32_t>(proxies_.size());
        proxies_.emplace_back();
    }
    Proxy& p = proxies_[id];
    p = Proxy{};
    p.collider = &collider;
    p.transform = &collider.transform();
    p.live = true;
    ++liveCount_;
    return id;
}

void Broadphase::Remove(uint32_t id) {
    Proxy& p = proxies_[id];
    if (!p.live)
        return;
    if (p.placed) {
        if (p.hasBody) {
            std::erase_if(bodies_, [id](const BodyEntry& e) { return e.proxy == id; });
        } else {
            statics_[static_cast<size_t>(p.slot)].proxy = kRemoved;
            staticsDirty_ = true;
        }
    }
    p = Proxy{};
    freeIds_.push_back(id);
    --liveCount_;
}

void Broadphase::BodyAdded(GameObject& object) {
    for (Collider* c : object.GetComponentsInChildren<Collider>(true))
        if (c->proxy_ >= 0)
            proxies_[static_cast<size_t>(c->proxy_)].resolve = true;
}

void Broadphase::BodyRemoved(const Rigidbody& body) {
    for (Proxy& p : proxies_)
        if (p.live && p.body.Get() == &body)
            p.resolve = true;
}

inline void Broadphase::Shift(Proxy& p, const Matrix4x4& m) {
    // The centre is the matrix times the local centre, the translation added last: the same sums
    // as making the shape anew, and the bounds the same sums as finding them anew.
    const Vector3 c{p.centerLinear.x + m.m[3][0], p.centerLinear.y + m.m[3][1], p.centerLinear.z + m.m[3][2]};
    p.shape.center = p.shape.a = p.shape.b = c;
    p.bounds = {c - p.extent, c + p.extent};
}

[[gnu::always_inline]] inline bool Broadphase::TryShift(Proxy& p, uint32_t change) {
    // The body stays as in UpdateProxy: on the collider's own object, or nothing reparented since.
    const bool body = static_cast<bool>(p.body);
    if (!p.placed || p.hasBody != body || p.shape.kind == ShapeKind::Capsule ||
        (!(p.bodyOnOwnObject && body) && p.seenHierarchy != Transform::HierarchyVersion()))
        return false;
    const Matrix4x4& m = p.transform->localToWorldMatrix();
    if (!SameLinear(m, p.linear))
        return false;
    Shift(p, m);
    p.seenChange = change;
    if (!body)
        PlaceStatic(p);
    return true;
}

void Broadphase::PlaceStatic(Proxy& p) {
    StaticEntry& e = statics_[static_cast<size_t>(p.slot)];
    if (e.minZ != p.bounds.min.z || e.maxZ != p.bounds.max.z) {
        e.minZ = p.bounds.min.z;
        e.maxZ = p.bounds.max.z;
        staticsDirty_ = true;
        ++staticsMoved_;
    }
}

void Broadphase::Refresh() {
    // Every proxy's collider handle and transform sit apart on the heap: they are asked for a few
    // proxies ahead, the transform once the handle says it is alive, its parent once it is near.
    constexpr uint32_t kAhead = 6;
    const auto count = static_cast<uint32_t>(proxies_.size());
    for (uint32_t id = 0; id < count; ++id) {
        if (id + kAhead < count && proxies_[id + kAhead].live) {
            const Proxy& ahead = proxies_[id + kAhead];
            __builtin_prefetch(ahead.collider.token().get());
            __builtin_prefetch(&ahead.shape);
            __builtin_prefetch(&ahead.centerLinear);
        }
        if (id + kAhead / 2 < count && proxies_[id + kAhead / 2].collider.Get())
            proxies_[id + kAhead / 2].transform->Prefetch();
        if (id + 1 < count && proxies_[id + 1].collider.Get())
            if (const Transform* parent = proxies_[id + 1].transform->parent())
                parent->Prefetch();
        Proxy& p = proxies_[id];
        if (!p.live)
            continue;
        Collider* c = p.collider.Get();
        if (!c) {
            // A collider leaves in its OnDisable before it can die; this is only a safety net.
            Remove(id);
            continue;
        }
        const uint32_t change = p.transform->changeCount();
        if (change == p.seenChange && !p.dirty && !p.resolve)
            continue;
        if (!p.dirty && !p.resolve && TryShift(p, change))
            continue;
        UpdateProxy(id, *c, change);
    }
    if (staticsDirty_)
        FixStatics();
    SortBodies();
}

void Broadphase::UpdateProxy(uint32_t id, Collider& collider, uint32_t change) {
    Proxy& p = proxies_[id];
    const bool moved = change != p.seenChange;
    // A body on the collider's own object stays attached however the hierarchy moves; otherwise a
    // move may come with a new parent, so look again once anything has been reparented.
    const uint64_t hierarchy = Transform::HierarchyVersion();
    if (p.resolve || (moved && !(p.bodyOnOwnObject && p.body) && p.seenHierarchy != hierarchy)) {
        Rigidbody* body = collider.attachedRigidbody();
        p.body = body;
        p.bodyOnOwnObject = body && &body->gameObject() == &collider.gameObject();
        p.resolve = false;
        p.seenHierarchy = hierarchy;
    }
    const Matrix4x4& m = p.transform->localToWorldMatrix();
    if (!p.dirty && p.shape.kind != ShapeKind::Capsule && SameLinear(m, p.linear)) {
        Shift(p, m);
    } else {
        p.shape = collider.ComputeWorldShape(m);
        std::memcpy(p.linear, m.m[0], sizeof(p.linear));
        p.centerLinear = m.MultiplyVector(collider.center());
        p.bounds = BoundsOf(p.shape);
        if (p.shape.kind != ShapeKind::Capsule)
            p.extent = CentredExtent(p.shape);
    }
    p.seenChange = change;
    p.dirty = false;
    p.trigger = collider.isTrigger();
    const bool isStatic = !p.body;
    if (!p.placed || p.hasBody == isStatic) {
        Move(id, isStatic);
        return;
    }
    // Bodies take their z range in SortBodies; a static's entry is fixed here.
    if (isStatic)
        PlaceStatic(p);
}

void Broadphase::Move(uint32_t id, bool isStatic) {
    Proxy& p = proxies_[id];
    if (p.placed) {
        if (p.hasBody) {
            std::erase_if(bodies_, [id](const BodyEntry& e) { return e.proxy == id; });
        } else {
            statics_[static_cast<size_t>(p.slot)].proxy = kRemoved;
        }
    }
    p.placed = true;
    p.hasBody = !isStatic;
    p.slot = -1;
    if (isStatic) {
        p.slot = static_cast<int32_t>(statics_.size());
        statics_.push_back({p.bounds.min.z, p.bounds.max.z, id, false});
        ++staticsMoved_;
    } else {
        bodies_.push_back({p.bounds.min.z, p.bounds.max.z, id});
    }
    staticsDirty_ = true;
}

void Broadphase::FixStatics() {
    std::erase_if(statics_, [](const StaticEntry& e) { return e.proxy == kRemoved; });
    auto less = [](const StaticEntry& a, const StaticEntry& b) {
        return ByLowestZ(a.minZ, a.proxy, b.minZ, b.proxy);
    };
    if (staticsMoved_ > kInsertionSortLimit) {
        std::sort(statics_.begin(), statics_.end(), less);
    } else {
        InsertionSort(statics_, less);
    }
    maxStaticSpan_ = 0;
    longStatics_.clear();
    for (size_t k = 0; k < statics_.size(); ++k) {
        StaticEntry& e = statics_[k];
        proxies_[e.proxy].slot = static_cast<int32_t>(k);
        float span = e.maxZ - e.minZ;
        e.isLong = span > kLongSpan;
        if (e.isLong) {
            longStatics_.push_back(e.proxy);
        } else {
            maxStaticSpan_ = std::max(maxStaticSpan_, span);
        }
    }
    staticsDirty_ = false;
    staticsMoved_ = 0;
}

void Broadphase::SortBodies() {
    // A chain moving on keeps its order: lowest z strictly rising is sorted already, whatever the
    // ids, and the sort would move nothing.
    bool rising = true;
    float lastMinZ = -std::numeric_limits<float>::infinity();
    for (BodyEntry& e : bodies_) {
        const Aabb& bounds = proxies_[e.proxy].bounds;
        e.minZ = bounds.min.z;
        e.maxZ = bounds.max.z;
        rising = rising && lastMinZ < e.minZ;
        lastMinZ = e.minZ;
    }
    if (rising)
        return;
    InsertionSort(bodies_, [](const BodyEntry& a, const BodyEntry& b) {
        return ByLowestZ(a.minZ, a.proxy, b.minZ, b.proxy);
    });
}

}  // namespace engine
