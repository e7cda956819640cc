/*
 * Owns the pools and finds them by object type and name together, searching the list in creation
 * order. The header's templates turn T into a type_info and call the untyped functions here.
 * Teardown has two steps: OnDestroy empties the pools, and the destructor frees them.
 */
#include "framework/objectpool/ObjectPoolComponent.h"

#include <algorithm>

#include "framework/base/FrameworkRegistry.h"
#include "framework/core/Log.h"
#include "framework/core/TypeName.h"

namespace framework {

ObjectPoolComponent::~ObjectPoolComponent() {
    FrameworkRegistry::UnregisterModule(*this);
    pools_.clear();
}

void ObjectPoolComponent::OnAwake() {
    FrameworkRegistry::RegisterModule(*this, ModuleOrder::ObjectPool);
}

void ObjectPoolComponent::OnDestroy() {
    // The emptied pools stay listed, so pointers to them hold until the destructor. Their own
    // destructors call Shutdown again, which does nothing on an empty pool.
    for (auto& pool : pools_)
        pool->Shutdown();
}

bool ObjectPoolComponent::CanCreate(const std::type_info& type, const std::string& name) const {
    if (Find(type, name)) {
        Log::Error("Object pool '{0}' exists already.",
                   name.empty() ? TypeName(type) : TypeName(type) + "." + name);
        return false;
    }
    return true;
}

ObjectPoolBase* ObjectPoolComponent::Find(const std::type_info& type, const std::string& name) const {
    // Two types may share a name and still have separate pools. The exact type match is what makes
    // the cast in GetObjectPool valid.
    for (const auto& pool : pools_)
        if (pool->ObjectType() == type && pool->Name() == name)
            return pool.get();
    return nullptr;
}

bool ObjectPoolComponent::Destroy(const std::type_info& type, const std::string& name) {
    auto it = std::find_if(pools_.begin(), pools_.end(), [&](const auto& pool) {
        return pool->ObjectType() == type && pool->Name() == name;
    });
    if (it == pools_.end())
        return false;
    // Out of the list before its objects are released, in case a release looks the pool up.
    std::unique_ptr<ObjectPoolBase> pool = std::move(*it);
    pools_.erase(it);
    // The local pointer frees the pool on return, so pointers obtained earlier are dead after
    // this.
    pool->Shutdown();
    return true;
}

std::vector<ObjectPoolBase*> ObjectPoolComponent::GetAllObjectPools() const {
    std::vector<ObjectPoolBase*> out;
    out.reserve(pools_.size());
    for (const auto& pool : pools_)
        out.push_back(pool.get());
    return out;
}

void ObjectPoolComponent::Release() {
    for (auto& pool : pools_)
        pool->Release();
}

void ObjectPoolComponent::ReleaseAllUnused() {
    for (auto& pool : pools_)
        pool->ReleaseAllUnused();
}

// Pools count real time, so scaling game time does not change their interval. The size is read on
// each step, so a pool created during the loop is updated in the same pass.
void ObjectPoolComponent::FrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
    (void)elapseSeconds;
    // By index: a pool's release may create or destroy pools.
    for (size_t i = 0; i < pools_.size(); ++i)
        pools_[i]->Update(realElapseSeconds);
}

}  // namespace framework
