// The object pool manager: named object pools by object type, each updated once per framework
// update so that it releases what it no longer needs on its interval. Pools go (releasing every
// object) with the component.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/loop/World.h"
#include "framework/base/FrameworkComponent.h"
#include "framework/base/FrameworkModule.h"
#include "framework/objectpool/ObjectPool.h"

namespace framework {

class ObjectPoolComponent final : public FrameworkComponent, public IFrameworkModule {
public:
    ~ObjectPoolComponent() override;

    // A new pool of T under `name` (T and name together name it); null, with an error, when that
    // pool exists already.
    template <class T>
    ObjectPool<T>* CreateSingleSpawnObjectPool(const std::string& name = {}) {
        return CreateSingleSpawnObjectPool<T>(name, ObjectPoolBase::kDefaultExpireTime,
                                              ObjectPoolBase::kDefaultCapacity,
                                              ObjectPoolBase::kDefaultExpireTime, 0);
    }
    template <class T>
    ObjectPool<T>* CreateSingleSpawnObjectPool(const std::string& name, int capacity) {
        return CreateSingleSpawnObjectPool<T>(name, ObjectPoolBase::kDefaultExpireTime, capacity,
                                              ObjectPoolBase::kDefaultExpireTime, 0);
    }
    template <class T>
    ObjectPool<T>* CreateSingleSpawnObjectPool(const std::string& name, float autoReleaseInterval,
                                               int capacity, float expireTime, int priority) {
        if (!CanCreate(typeid(T), name))
            return nullptr;
        auto pool = std::make_unique<ObjectPool<T>>(name, world().time(), autoReleaseInterval, capacity,
                                                    expireTime, priority);
        ObjectPool<T>* result = pool.get();
        pools_.push_back(std::move(pool));
        return result;
    }

    template <class T>
    bool HasObjectPool(const std::string& name = {}) const {
        return Find(typeid(T), name) != nullptr;
    }
    template <class T>
    ObjectPool<T>* GetObjectPool(const std::string& name = {}) const {
        return static_cast<ObjectPool<T>*>(Find(typeid(T), name));
    }
    // Releases every object of the pool and removes it.
    template <class T>
    bool DestroyObjectPool(const std::string& name = {}) {
        return Destroy(typeid(T), name);
    }
    size_t Count() const { return pools_.size(); }
    std::vector<ObjectPoolBase*> GetAllObjectPools() const;

    // Every pool's Release / ReleaseAllUnused.
    void Release();
    void ReleaseAllUnused();

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    bool CanCreate(const std::type_info& type, const std::string& name) const;
    ObjectPoolBase* Find(const std::type_info& type, const std::string& name) const;
    bool Destroy(const std::type_info& type, const std::string& name);

    std::vector<std::unique_ptr<ObjectPoolBase>> pools_;
};

}  // namespace framework
