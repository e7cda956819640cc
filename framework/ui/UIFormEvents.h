// The form manager's queued events: a form opened (its logic, the real seconds its asset took to
// arrive, the opener's user data), a form could not be opened (what was asked and why not), and a
// form was closed. Like every framework event they arrive at the start of the next framework update.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "framework/core/ObjectRef.h"
#include "framework/event/EventArgs.h"
#include "framework/ui/UIFormLogic.h"

namespace framework {

// Refers to the live form and copies nothing from it, so a handler reads the form as it stands at
// delivery, perhaps already closed again.
class OpenUIFormSuccessEventArgs final : public EventArgsOf<OpenUIFormSuccessEventArgs> {
public:
    static OpenUIFormSuccessEventArgs* Create(UIFormLogic& logic, float duration, ObjectRef userData) {
        auto* e = ReferencePool::Acquire<OpenUIFormSuccessEventArgs>();
        // Held weakly: the event waits in a queue, and the form's object may be destroyed before
        // it is handled.
        e->logic_ = &logic;
        e->duration_ = duration;
        e->userData_ = std::move(userData);
        return e;
    }
    // Null once the form's object is destroyed.
    UIFormLogic* Logic() const { return logic_.Get(); }
    // The record is a member of the logic and dies with it, so the logic is tested first and the
    // result must not be kept past the form's object. The return type is qualified because the
    // method's own name hides the class here.
    framework::UIForm* UIForm() const { return logic_ ? &logic_->UIForm() : nullptr; }
    // 0 for a form that opened from a kept instance.
    float Duration() const { return duration_; }
    const ObjectRef& UserData() const { return userData_; }
    // Puts back the initial values, so that an object used again carries no form or user data over
    // from the last event.
    void Clear() override {
        logic_.Reset();
        duration_ = 0;
        userData_.Reset();
    }

private:
    engine::WeakRef<UIFormLogic> logic_;
    float duration_ = 0;
    ObjectRef userData_;
};

// Carries values only, as a failed opening has no form to point to; the serial id tells which
// opening this answers.
class OpenUIFormFailureEventArgs final : public EventArgsOf<OpenUIFormFailureEventArgs> {
public:
    static OpenUIFormFailureEventArgs* Create(int serialId, std::string assetName, std::string groupName,
                                              bool pauseCoveredUIForm, std::string errorMessage,
                                              ObjectRef userData) {
        // The acquired object is filled field by field, so a field added to the class has to be
        // set here and reset in Clear.
        auto* e = ReferencePool::Acquire<OpenUIFormFailureEventArgs>();
        e->serialId_ = serialId;
        e->assetName_ = std::move(assetName);
        e->groupName_ = std::move(groupName);
        e->pauseCoveredUIForm_ = pauseCoveredUIForm;
        e->errorMessage_ = std::move(errorMessage);
        e->userData_ = std::move(userData);
        return e;
    }
    int SerialId() const { return serialId_; }
    const std::string& UIFormAssetName() const { return assetName_; }
    const std::string& UIGroupName() const { return groupName_; }
    bool PauseCoveredUIForm() const { return pauseCoveredUIForm_; }
    const std::string& ErrorMessage() const { return errorMessage_; }
    const ObjectRef& UserData() const { return userData_; }
    void Clear() override {
        serialId_ = 0;
        assetName_.clear();
        groupName_.clear();
        pauseCoveredUIForm_ = false;
        errorMessage_.clear();
        userData_.Reset();
    }

private:
    int serialId_ = 0;
    std::string assetName_;
    std::string groupName_;
    bool pauseCoveredUIForm_ = false;
    std::string errorMessage_;
    ObjectRef userData_;
};

// Names the closed form by copies instead of pointing to it, because its record takes a new serial
// id when the instance is opened again. A form closed as 7 and reopened as 9 is still reported
// here as 7.
class CloseUIFormCompleteEventArgs final : public EventArgsOf<CloseUIFormCompleteEventArgs> {
public:
    static CloseUIFormCompleteEventArgs* Create(int serialId, std::string assetName, std::string groupName,
                                                ObjectRef userData) {
        auto* e = ReferencePool::Acquire<CloseUIFormCompleteEventArgs>();
        e->serialId_ = serialId;
        e->assetName_ = std::move(assetName);
        e->groupName_ = std::move(groupName);
        e->userData_ = std::move(userData);
        return e;
    }
    int SerialId() const { return serialId_; }
    const std::string& UIFormAssetName() const { return assetName_; }
    const std::string& UIGroupName() const { return groupName_; }
    const ObjectRef& UserData() const { return userData_; }
    void Clear() override {
        serialId_ = 0;
        assetName_.clear();
        groupName_.clear();
        userData_.Reset();
    }

private:
    int serialId_ = 0;
    std::string assetName_;
    std::string groupName_;
    ObjectRef userData_;
};

}  // namespace framework
