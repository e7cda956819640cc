// The scene manager's queued events: a scene load succeeded, failed, made progress or loaded a
// dependency asset; an unload succeeded or failed. Each carries the scene asset name and the
// requester's user data.
#pragma once

#include <string>

#include "framework/core/ObjectRef.h"
#include "framework/event/EventArgs.h"

namespace framework {

// The part every scene event has.
template <class Self>
class SceneEventArgs : public EventArgsOf<Self> {
public:
    // The name and user data are returned by reference into the event, so a handler that needs
    // them after Clear has run must take its own copy.
    const std::string& SceneAssetName() const { return sceneAssetName_; }
    const ObjectRef& UserData() const { return userData_; }
    // Resets the part all scene events share. A derived class with fields of its own overrides
    // this and calls it first; leaving that call out would keep the requester's user data
    // referenced by a pooled instance.
    void Clear() override {
        sceneAssetName_.clear();
        userData_.Reset();
    }

protected:
    // Takes an instance of the concrete event from the pool and fills the shared fields; each
    // Create then adds its own. The arguments come by value and are moved in, so the event owns
    // its name and does not depend on the caller's string while it waits.
    static Self* Make(std::string sceneAssetName, ObjectRef userData) {
        Self* e = ReferencePool::Acquire<Self>();
        auto* base = static_cast<SceneEventArgs*>(e);
        base->sceneAssetName_ = std::move(sceneAssetName);
        base->userData_ = std::move(userData);
        return e;
    }

private:
    std::string sceneAssetName_;
    ObjectRef userData_;
};

// Self is the event's own class, so Make returns the concrete type and Create can set duration_
// without a cast.
class LoadSceneSuccessEventArgs final : public SceneEventArgs<LoadSceneSuccessEventArgs> {
public:
    static LoadSceneSuccessEventArgs* Create(std::string sceneAssetName, float duration, ObjectRef userData) {
        auto* e = Make(std::move(sceneAssetName), std::move(userData));
        e->duration_ = duration;
        return e;
    }
    // Real seconds from the request to the loaded scene.
    float Duration() const { return duration_; }
    void Clear() override {
        SceneEventArgs::Clear();
        // Pooled instances are used again, so the field goes back to its initial value.
        duration_ = 0;
    }

private:
    float duration_ = 0;
};

// A load or an unload that could not be done, and why.
template <class Kind>
class SceneFailureEventArgs final : public SceneEventArgs<SceneFailureEventArgs<Kind>> {
public:
    static SceneFailureEventArgs* Create(std::string sceneAssetName, std::string errorMessage,
                                         ObjectRef userData) {
        // Make is qualified because the base depends on Kind; an unqualified call would not be
        // looked up in that base.
        auto* e = SceneFailureEventArgs::Make(std::move(sceneAssetName), std::move(userData));
        e->errorMessage_ = std::move(errorMessage);
        return e;
    }
    const std::string& ErrorMessage() const { return errorMessage_; }
    void Clear() override {
        // The base is spelled with its template argument for the same reason, unlike in the events
        // that are not templates.
        SceneEventArgs<SceneFailureEventArgs>::Clear();
        errorMessage_.clear();
    }

private:
    std::string errorMessage_;
};

// Tags that are only declared: they hold no data and just make two distinct failure types from one
// template, so a load failure and an unload failure are different events.
struct SceneLoad;
struct SceneUnload;
using LoadSceneFailureEventArgs = SceneFailureEventArgs<SceneLoad>;
using UnloadSceneFailureEventArgs = SceneFailureEventArgs<SceneUnload>;

class LoadSceneUpdateEventArgs final : public SceneEventArgs<LoadSceneUpdateEventArgs> {
public:
    static LoadSceneUpdateEventArgs* Create(std::string sceneAssetName, float progress, ObjectRef userData) {
        auto* e = Make(std::move(sceneAssetName), std::move(userData));
        e->progress_ = progress;
        return e;
    }
    // 0 as the load starts, 1 as it completes.
    float Progress() const { return progress_; }
    void Clear() override {
        SceneEventArgs::Clear();
        progress_ = 0;
    }

private:
    float progress_ = 0;
};

class LoadSceneDependencyAssetEventArgs final : public SceneEventArgs<LoadSceneDependencyAssetEventArgs> {
public:
    static LoadSceneDependencyAssetEventArgs* Create(std::string sceneAssetName,
                                                     std::string dependencyAssetName, int loadedCount,
                                                     int totalCount, ObjectRef userData) {
        auto* e = Make(std::move(sceneAssetName), std::move(userData));
        e->dependencyAssetName_ = std::move(dependencyAssetName);
        // Both counts are stored as given, with no check of one against the other.
        e->loadedCount_ = loadedCount;
        e->totalCount_ = totalCount;
        return e;
    }
    const std::string& DependencyAssetName() const { return dependencyAssetName_; }
    int LoadedCount() const { return loadedCount_; }
    int TotalCount() const { return totalCount_; }
    void Clear() override {
        SceneEventArgs::Clear();
        dependencyAssetName_.clear();
        loadedCount_ = totalCount_ = 0;
    }

private:
    std::string dependencyAssetName_;
    int loadedCount_ = 0;
    int totalCount_ = 0;
};

// It adds no fields, so the inherited Clear is enough.
class UnloadSceneSuccessEventArgs final : public SceneEventArgs<UnloadSceneSuccessEventArgs> {
public:
    static UnloadSceneSuccessEventArgs* Create(std::string sceneAssetName, ObjectRef userData) {
        return Make(std::move(sceneAssetName), std::move(userData));
    }
};

}  // namespace framework
