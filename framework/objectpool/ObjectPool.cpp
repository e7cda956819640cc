/*
 * Keeps registered objects in one list and moves them between unused and in use by a flag, without
 * relocating them. Spawning and taking back stamp the time of last use, which later decides who
 * has expired and who goes first. Release gathers the releasable objects, picks expired ones and
 * then the least wanted, and drops them one by one. Objects' own hooks run in the middle of these
 * steps, so the list and flags are updated before a hook is called.
 */
#include "framework/objectpool/ObjectPool.h"

#include <algorithm>

#include "framework/core/Log.h"
#include "framework/core/TypeName.h"

namespace framework {

// Negative capacity and expire time count as 0. The clock is kept by address, so it must outlive
// the pool.
ObjectPoolBase::ObjectPoolBase(std::string name, const std::type_info& objectType,
                               const engine::TimeState& time, float autoReleaseInterval, int capacity,
                               float expireTime, int priority)
    : name_(std::move(name)),
      objectType_(&objectType),
      time_(&time),
      autoReleaseInterval_(autoReleaseInterval),
      capacity_(capacity < 0 ? 0 : capacity),
      expireTime_(expireTime < 0 ? 0 : expireTime),
      priority_(priority) {}

ObjectPoolBase::~ObjectPoolBase() {
    Shutdown();
}

std::string ObjectPoolBase::FullName() const {
    std::string type = TypeName(*objectType_);
    return name_.empty() ? type : type + "." + name_;
}

bool ObjectPoolBase::CanRelease(const ObjectBase& object) const {
    return !object.spawned_ && !object.locked_ && object.CustomCanReleaseFlag();
}

size_t ObjectPoolBase::CanReleaseCount() const {
    return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(),
                                             [this](const ObjectBase* o) { return CanRelease(*o); }));
}

// With 10 objects and a new capacity of 4, Release is asked for 6; fewer go when some are in use,
// locked or vetoed by their own flag.
void ObjectPoolBase::SetCapacity(int capacity) {
    capacity_ = capacity < 0 ? 0 : capacity;
    Release();
}

void ObjectPoolBase::SetExpireTime(float seconds) {
    expireTime_ = seconds < 0 ? 0 : seconds;
    Release();
}

bool ObjectPoolBase::RegisterObject(ObjectBase* object, bool spawned) {
    if (!object) {
        Log::Error("Object pool '{0}': the object to register is null.", FullName());
        return false;
    }
    if (!object->target_) {
        Log::Error("Object pool '{0}': the object to register has no target.", FullName());
        ReferencePool::Release(object);
        return false;
    }
    // Checked before the duplicate search: an object registered twice would find itself there and
    // be given back while still listed.
    if (object->pool_) {
        Log::Error("Object pool '{0}': the object to register belongs to a pool already.", FullName());
        return false;
    }
    // A duplicate goes back to the reference pool, so the caller must not use it after this
    // returns false.
    if (FindByTarget(object->target_)) {
        Log::Error("Object pool '{0}' holds that target already; the second object is dropped.", FullName());
        ReferencePool::Release(object);
        return false;
    }
    object->pool_ = this;
    object->spawned_ = spawned;
    object->lastUseTime_ = Now();
    // Capacity is not checked here; an excess waits for the next Release.
    objects_.push_back(object);
    if (spawned)
        object->OnSpawn();
    return true;
}

bool ObjectPoolBase::CanSpawn(const std::string& name) const {
    return std::any_of(objects_.begin(), objects_.end(),
                       [&name](const ObjectBase* o) { return !o->spawned_ && o->name_ == name; });
}

ObjectBase* ObjectPoolBase::SpawnObject(const std::string& name) {
    // The first match in registration order wins, and an empty name matches only unnamed objects.
    // The flag is set before OnSpawn, so a spawn made inside that hook cannot return the same
    // object.
    for (ObjectBase* object : objects_) {
        if (object->spawned_ || object->name_ != name)
            continue;
        object->spawned_ = true;
        object->lastUseTime_ = Now();
        object->OnSpawn();
        return object;
    }
    return nullptr;
}

ObjectBase* ObjectPoolBase::FindByTarget(const ObjectRef& target) const {
    if (!target)
        return nullptr;
    for (ObjectBase* object : objects_)
        if (object->target_ == target)
            return object;
    return nullptr;
}

bool ObjectPoolBase::UnspawnObject(ObjectBase* object) {
    if (!object || object->pool_ != this) {
        Log::Error("Object pool '{0}' does not hold the object to take back.", FullName());
        return false;
    }
    if (!object->spawned_) {
        Log::Error("Object pool '{0}': the object '{1}' is not in use.", FullName(), object->name_);
        return false;
    }
    // The release below may take this very object: with capacity 0, an unlocked one goes at once
    // if its own flag allows it. Callers should not touch it after handing it back.
    object->spawned_ = false;
    object->lastUseTime_ = Now();
    object->OnUnspawn();
    if (static_cast<long long>(objects_.size()) > capacity_)
        Release();
    return true;
}

bool ObjectPoolBase::UnspawnTarget(const ObjectRef& target) {
    ObjectBase* object = FindOrReport(target);
    return object && UnspawnObject(object);
}

ObjectBase* ObjectPoolBase::FindOrReport(const ObjectRef& target) const {
    ObjectBase* object = FindByTarget(target);
    if (!object)
        Log::Error("Object pool '{0}' does not hold the target.", FullName());
    return object;
}

bool ObjectPoolBase::SetLockedByTarget(const ObjectRef& target, bool locked) {
    ObjectBase* object = FindOrReport(target);
    if (object)
        object->locked_ = locked;
    return object != nullptr;
}

bool ObjectPoolBase::SetPriorityByTarget(const ObjectRef& target, int priority) {
    ObjectBase* object = FindOrReport(target);
    if (object)
        object->priority_ = priority;
    return object != nullptr;
}

void ObjectPoolBase::Drop(ObjectBase* object, bool isShutdown) {
    // Unlisted and detached first, so a hook that calls back into the pool no longer finds it. Its
    // Release runs before it is given back, while its name and target are still set.
    std::erase(objects_, object);
    object->pool_ = nullptr;
    object->Release(isShutdown);
    ReferencePool::Release(object);
}

bool ObjectPoolBase::ReleaseOne(ObjectBase* object) {
    if (!object || object->pool_ != this || !CanRelease(*object))
        return false;
    Drop(object, false);
    return true;
}

void ObjectPoolBase::Release() {
    // Negative when there is room: 3 objects with capacity 10 give -7, and then only expired
    // objects go.
    long long over = static_cast<long long>(objects_.size()) - capacity_;
    Release(over > INT_MAX ? INT_MAX : static_cast<int>(over));
}

void ObjectPoolBase::Release(int toReleaseCount) {
    // Any release restarts the interval, including one asked for by hand.
    autoReleaseTime_ = 0;
    if (releasing_.size() > 0)
        return;  // an object's Release led back here; the running pass goes on
    candidates_.clear();
    for (ObjectBase* object : objects_)
        if (CanRelease(*object))
            candidates_.push_back(object);
    if (candidates_.empty())
        return;
    // Expired objects go whatever the count; the count then takes the least wanted of the rest.
    if (expireTime_ < kDefaultExpireTime) {
        // At time 100 with an expire time of 60 the limit is 40, and an object last used exactly
        // then has expired. An expire time of 0 makes every candidate expired.
        const double expiredBefore = Now() - expireTime_;
        auto expired = std::stable_partition(
            candidates_.begin(), candidates_.end(),
            [expiredBefore](const ObjectBase* o) { return o->lastUseTime_ <= expiredBefore; });
        releasing_.assign(candidates_.begin(), expired);
        candidates_.erase(candidates_.begin(), expired);
        // Expired objects count towards the request: asked for 5 with 2 expired, 3 more are taken
        // below.
        toReleaseCount -= static_cast<int>(releasing_.size());
    }
    if (toReleaseCount > 0) {
        // Given (priority 0, used at 50), (0, 10) and (1, 5), the order is second, first, third.
        // Full ties keep registration order.
        std::stable_sort(candidates_.begin(), candidates_.end(),
                         [](const ObjectBase* a, const ObjectBase* b) {
                             return a->priority_ != b->priority_ ? a->priority_ < b->priority_
                                                                 : a->lastUseTime_ < b->lastUseTime_;
                         });
        size_t take = std::min(candidates_.size(), static_cast<size_t>(toReleaseCount));
        releasing_.insert(releasing_.end(), candidates_.begin(),
                          candidates_.begin() + static_cast<long>(take));
    }
    candidates_.clear();
    // One object's Release may get another on this list released directly. That one's pool_ is
    // then null, so it is not dropped twice.
    for (size_t i = 0; i < releasing_.size(); ++i)
        if (releasing_[i]->pool_ == this)
            Drop(releasing_[i], false);
    // A non-empty list marks a running pass, so emptying it lets the next Release work.
    releasing_.clear();
}

void ObjectPoolBase::ReleaseAllUnused() {
    Release(INT_MAX);
}

size_t ObjectPoolBase::ReleaseOrphans() {
    size_t count = 0;
    // Runs backwards so that an erase does not shift the entries still to be visited. Locks and
    // the objects' own flags are not asked.
    for (size_t i = objects_.size(); i-- > 0;) {
        if (objects_[i]->target_)
            continue;
        Drop(objects_[i], false);
        ++count;
    }
    return count;
}

void ObjectPoolBase::Update(float realElapseSeconds) {
    // Time past the interval is not carried over: with an interval of 5, reaching 5.2 releases and
    // starts again from 0.
    autoReleaseTime_ += realElapseSeconds;
    if (autoReleaseTime_ < autoReleaseInterval_)
        return;
    Release();
}

// Goes from the newest object to the oldest, whatever their locks or use. Each is off the list
// before its hook runs, and the loop checks the list again, so an object registered by a hook is
// released too.
void ObjectPoolBase::Shutdown() {
    while (!objects_.empty()) {
        ObjectBase* object = objects_.back();
        objects_.pop_back();
        object->pool_ = nullptr;
        object->Release(true);
        ReferencePool::Release(object);
    }
}

}  // namespace framework
