/*
 * Sets an object's starting state and wipes it for reuse; Initialize leaves pool_ alone, as
 * registering sets it, while Clear nulls it.
 */
#include "framework/objectpool/ObjectBase.h"

namespace framework {

void ObjectBase::Initialize(std::string name, ObjectRef target, bool locked, int priority) {
    name_ = std::move(name);
    target_ = std::move(target);
    locked_ = locked;
    priority_ = priority;
    lastUseTime_ = 0;
    spawned_ = false;
}

void ObjectBase::Clear() {
    pool_ = nullptr;
    name_.clear();
    target_.Reset();
    locked_ = false;
    priority_ = 0;
    lastUseTime_ = 0;
    spawned_ = false;
}

}  // namespace framework
