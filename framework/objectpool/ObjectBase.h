// An object an object pool keeps: a target (usually an engine object the pool recycles) with a
// name, a lock, a priority and the time it was last used. Objects come from the reference pool
// (a subclass's static Create calls Initialize); the pool gives each back after calling Release.
#pragma once

#include <string>

#include "framework/core/ObjectRef.h"
#include "framework/core/ReferencePool.h"

namespace framework {

class ObjectPoolBase;

class ObjectBase : public IReference {
public:
    const std::string& Name() const { return name_; }
    const ObjectRef& Target() const { return target_; }
    // A locked object is never released by its pool, only handed out and taken back.
    bool Locked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }
    // Among objects the pool may release, lower priorities go first.
    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    // Real seconds (the world's unscaled time) when it was last spawned or taken back.
    double LastUseTime() const { return lastUseTime_; }
    bool IsInUse() const { return spawned_; }

    // The subclass's own veto on release (true: the pool may release it when it is unused).
    virtual bool CustomCanReleaseFlag() const { return true; }

    // Frees what the object holds (destroys its target, typically). Called once, as the pool lets
    // the object go; `isShutdown` when the pool itself is going away.
    virtual void Release(bool isShutdown) = 0;

    // Subclasses that add fields reset them and call this.
    void Clear() override;

protected:
    void Initialize(ObjectRef target, bool locked = false, int priority = 0) {
        Initialize(std::string(), std::move(target), locked, priority);
    }
    void Initialize(std::string name, ObjectRef target, bool locked = false, int priority = 0);

    virtual void OnSpawn() {}
    virtual void OnUnspawn() {}

private:
    friend class ObjectPoolBase;
    ObjectPoolBase* pool_ = nullptr;  // the pool holding it
    std::string name_;
    ObjectRef target_;
    bool locked_ = false;
    int priority_ = 0;
    double lastUseTime_ = 0;
    bool spawned_ = false;
};

}  // namespace framework
