// A form: the root object of an instance of a form asset and its form logic, the behaviour on that
// root that the form manager calls as the form opens, is covered, paused, closed and recycled (the
// order of the calls is in UIComponent.h). `UIForm` is the manager's record of the form, kept by
// its logic; the game's form classes derive from UIFormLogic.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "engine/scene/Behaviour.h"
#include "framework/core/ObjectRef.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace framework {

class UIComponent;
class UIFormLogic;
class UIGroup;

class UIForm {
public:
    // Given anew at every opening; 0 before the first.
    int SerialId() const { return serialId_; }
    const std::string& UIFormAssetName() const { return assetName_; }
    // The instance root: the object of the logic.
    engine::GameObject* Handle() const;
    // The group it was last opened in (null before the first opening and after the manager is gone).
    framework::UIGroup* UIGroup() const { return group_; }
    // 1 for the bottom form of its group up to the group's form count for the top one.
    int DepthInUIGroup() const { return depthInUIGroup_; }
    bool PauseCoveredUIForm() const { return pauseCoveredUIForm_; }
    UIFormLogic* Logic() const { return logic_; }

private:
    friend class UIComponent;
    friend class UIGroup;
    friend class UIFormLogic;

    int serialId_ = 0;
    std::string assetName_;
    framework::UIGroup* group_ = nullptr;
    int depthInUIGroup_ = 0;
    bool pauseCoveredUIForm_ = false;
    UIFormLogic* logic_ = nullptr;
};

class UIFormLogic : public engine::Behaviour {
public:
    UIFormLogic() { form_.logic_ = this; }

    framework::UIForm& UIForm() { return form_; }
    const framework::UIForm& UIForm() const { return form_; }
    const std::string& Name() const;
    // Between OnOpen and OnClose.
    bool Available() const { return available_; }
    // Shown: available and not hidden (a form paused by a form over it is hidden). Setting it while
    // the form is not available is refused with a warning.
    bool Visible() const { return available_ && visible_; }
    void SetVisible(bool visible);
    // Set at OnInit.
    engine::Transform* CachedTransform() const { return cachedTransform_; }

protected:
    // Overrides call the base first (OnClose: last, after their own clean-up).
    // Once per instance, when the manager has made it.
    virtual void OnInit(const ObjectRef& userData);
    // Each time a closed form goes back to the manager's pool, in the next framework update.
    virtual void OnRecycle() {}
    // Makes the form available and visible (activates its object).
    virtual void OnOpen(const ObjectRef& userData);
    // Restores the layer the form had at OnInit, hides it (deactivates its object), not available.
    virtual void OnClose(bool isShutdown, const ObjectRef& userData);
    // A form that pauses covered forms is now above this one: hidden until resumed.
    virtual void OnPause() { SetVisible(false); }
    virtual void OnResume() { SetVisible(true); }
    // Another form is now above / none is.
    virtual void OnCover() {}
    virtual void OnReveal() {}
    // Brought back to the top of its group.
    virtual void OnRefocus(const ObjectRef& userData) { (void)userData; }
    // Every framework update while the form is open and not paused.
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {
        (void)elapseSeconds;
        (void)realElapseSeconds;
    }
    // At every change of its group (its place in the group or the group's depth).
    virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
        (void)uiGroupDepth;
        (void)depthInUIGroup;
    }
    // How the form is shown and hidden: the object's activity.
    virtual void InternalSetVisible(bool visible);

private:
    friend class UIComponent;
    friend class UIGroup;

    // A callback that throws is reported and the manager goes on, so one faulty form can not leave
    // its group half updated.
    template <class F>
    void Guard(const char* callback, F&& call) {
        try {
            std::forward<F>(call)();
        } catch (const std::exception& e) {
            ReportException(callback, e.what());
        } catch (...) {
            ReportException(callback, "unknown exception");
        }
    }
    void ReportException(const char* callback, const char* what) const;

    framework::UIForm form_;
    engine::Transform* cachedTransform_ = nullptr;
    int originalLayer_ = 0;
    bool available_ = false;
    bool visible_ = false;
};

}  // namespace framework
