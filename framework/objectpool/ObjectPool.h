// A single-spawn object pool: objects of one type (each wrapping a target) that are handed out
// (Spawn) one at a time and taken back (Unspawn) for the next user. Unused, unlocked objects are
// released when the pool holds more than its capacity or they have not been used for the expire
// time; the pool checks every auto-release interval of real time. Time comes from the world's
// unscaled clock, so a headless run releases the same objects every time. Main thread only.
#pragma once

#include <cfloat>
#include <climits>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/loop/Time.h"
#include "framework/objectpool/ObjectBase.h"

namespace framework {

class ObjectPoolBase {
public:
    static constexpr int kDefaultCapacity = INT_MAX;
    static constexpr float kDefaultExpireTime = FLT_MAX;  // never expires

    ObjectPoolBase(std::string name, const std::type_info& objectType, const engine::TimeState& time,
                   float autoReleaseInterval, int capacity, float expireTime, int priority);
    virtual ~ObjectPoolBase();
    ObjectPoolBase(const ObjectPoolBase&) = delete;
    ObjectPoolBase& operator=(const ObjectPoolBase&) = delete;

    const std::string& Name() const { return name_; }
    // "<object type>.<name>", or the type alone for an unnamed pool.
    std::string FullName() const;
    const std::type_info& ObjectType() const { return *objectType_; }
    bool AllowMultiSpawn() const { return false; }

    size_t Count() const { return objects_.size(); }
    // Unused, unlocked objects whose own flag allows it.
    size_t CanReleaseCount() const;

    float AutoReleaseInterval() const { return autoReleaseInterval_; }
    void SetAutoReleaseInterval(float seconds) { autoReleaseInterval_ = seconds; }
    int Capacity() const { return capacity_; }
    // Releases at once what is over the new capacity.
    void SetCapacity(int capacity);
    float ExpireTime() const { return expireTime_; }
    void SetExpireTime(float seconds);
    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }

    // Whether an unused object of that name is there.
    bool CanSpawn(const std::string& name = {}) const;

    // Releases expired objects and then, lowest priority and least recently used first, as many as
    // the pool holds over its capacity.
    void Release();
    void Release(int toReleaseCount);
    void ReleaseAllUnused();
    // Drops every object whose target is gone (destroyed elsewhere), in use or not.
    size_t ReleaseOrphans();

    // Counts real time and releases on the interval; run by the owner once per framework update.
    void Update(float realElapseSeconds);
    // Releases every object, used or not (Release(true)), and empties the pool.
    void Shutdown();

protected:
    bool RegisterObject(ObjectBase* object, bool spawned);
    ObjectBase* SpawnObject(const std::string& name);
    bool UnspawnObject(ObjectBase* object);
    bool UnspawnTarget(const ObjectRef& target);
    ObjectBase* FindByTarget(const ObjectRef& target) const;
    ObjectBase* FindOrReport(const ObjectRef& target) const;
    bool ReleaseOne(ObjectBase* object);
    bool SetLockedByTarget(const ObjectRef& target, bool locked);
    bool SetPriorityByTarget(const ObjectRef& target, int priority);

private:
    bool CanRelease(const ObjectBase& object) const;
    void Drop(ObjectBase* object, bool isShutdown);
    double Now() const { return time_->unscaledTime; }

    std::string name_;
    const std::type_info* objectType_;
    const engine::TimeState* time_;
    float autoReleaseInterval_;
    int capacity_;
    float expireTime_;
    int priority_;
    double autoReleaseTime_ = 0;
    std::vector<ObjectBase*> objects_;  // registration order
    std::vector<ObjectBase*> candidates_;
    std::vector<ObjectBase*> releasing_;
};

template <class T>
class ObjectPool final : public ObjectPoolBase {
    static_assert(std::is_base_of_v<ObjectBase, T>, "pooled objects derive from ObjectBase");

public:
    using ObjectPoolBase::SetPriority;

    ObjectPool(std::string name, const engine::TimeState& time,
               float autoReleaseInterval = kDefaultExpireTime, int capacity = kDefaultCapacity,
               float expireTime = kDefaultExpireTime, int priority = 0)
        : ObjectPoolBase(std::move(name), typeid(T), time, autoReleaseInterval, capacity, expireTime,
                         priority) {}

    // Takes `object` (from the reference pool), in use already when `spawned`. A null object or a
    // target the pool holds already is refused with an error.
    bool Register(T* object, bool spawned) { return RegisterObject(object, spawned); }
    // An unused object of that name, now in use; null when there is none.
    T* Spawn(const std::string& name = {}) { return static_cast<T*>(SpawnObject(name)); }
    bool Unspawn(T* object) { return UnspawnObject(object); }
    bool Unspawn(const ObjectRef& target) { return UnspawnTarget(target); }
    T* Find(const ObjectRef& target) const { return static_cast<T*>(FindByTarget(target)); }
    bool SetLocked(const ObjectRef& target, bool locked) { return SetLockedByTarget(target, locked); }
    bool SetPriority(const ObjectRef& target, int priority) { return SetPriorityByTarget(target, priority); }
    // Releases one unused, unlocked object now; false when it may not go.
    bool ReleaseObject(T* object) { return ReleaseOne(object); }
    bool ReleaseObject(const ObjectRef& target) { return ReleaseOne(FindByTarget(target)); }
};

}  // namespace framework
