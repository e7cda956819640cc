// The entity manager's queued events: an entity was shown, or its show failed. Both carry the
// entity id, the logic type, the asset, the group and the show's user data.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"
#include "framework/core/ObjectRef.h"
#include "framework/event/EventArgs.h"

namespace framework {

class Entity;

// What both show events carry.
template <class Self>
class ShowEntityEventArgs : public EventArgsOf<Self> {
public:
    int EntityId() const { return entityId_; }
    const std::type_info& EntityLogicType() const { return *logicType_; }
    const std::string& EntityAssetName() const { return assetName_; }
    const std::string& EntityGroupName() const { return groupName_; }
    const ObjectRef& UserData() const { return userData_; }
    void Clear() override {
        entityId_ = 0;
        logicType_ = &typeid(void);
        assetName_.clear();
        groupName_.clear();
        userData_.Reset();
        keepAlive_.reset();
    }

protected:
    static Self* Make(int entityId, const std::type_info& logicType, std::string_view assetName,
                      std::string_view groupName, ObjectRef userData, std::shared_ptr<const void> keepAlive) {
        Self* e = ReferencePool::Acquire<Self>();
        auto* base = static_cast<ShowEntityEventArgs*>(e);
        base->entityId_ = entityId;
        base->logicType_ = &logicType;
        base->assetName_ = assetName;
        base->groupName_ = groupName;
        base->userData_ = std::move(userData);
        base->keepAlive_ = std::move(keepAlive);
        return e;
    }

private:
    int entityId_ = 0;
    const std::type_info* logicType_ = &typeid(void);
    std::string assetName_;
    std::string groupName_;
    ObjectRef userData_;
    std::shared_ptr<const void> keepAlive_;  // user data handed over with the show lives as long
};

class ShowEntitySuccessEventArgs final : public ShowEntityEventArgs<ShowEntitySuccessEventArgs> {
public:
    static ShowEntitySuccessEventArgs* Create(framework::Entity& entity, int entityId,
                                              const std::type_info& logicType, std::string_view assetName,
                                              std::string_view groupName, float duration, ObjectRef userData,
                                              std::shared_ptr<const void> keepAlive);
    // The shown entity; null once its instance is destroyed.
    framework::Entity* Entity() const;
    // Real seconds from the request to the show.
    float Duration() const { return duration_; }
    void Clear() override;

private:
    engine::WeakRef<engine::Object> entity_;
    float duration_ = 0;
};

class ShowEntityFailureEventArgs final : public ShowEntityEventArgs<ShowEntityFailureEventArgs> {
public:
    static ShowEntityFailureEventArgs* Create(int entityId, const std::type_info& logicType,
                                              std::string_view assetName, std::string_view groupName,
                                              std::string_view errorMessage, ObjectRef userData,
                                              std::shared_ptr<const void> keepAlive) {
        auto* e = Make(entityId, logicType, assetName, groupName, std::move(userData), std::move(keepAlive));
        e->errorMessage_ = errorMessage;
        return e;
    }
    const std::string& ErrorMessage() const { return errorMessage_; }
    void Clear() override {
        ShowEntityEventArgs::Clear();
        errorMessage_.clear();
    }

private:
    std::string errorMessage_;
};

}  // namespace framework
