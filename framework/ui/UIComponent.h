// The form manager: opens form assets into form groups, keeps each group's stack of forms in order,
// closes forms and keeps closed instances for the next opening of the same asset.
//
// Forms live under the form instance root, a screen-space canvas (720 x 1280 reference, on layer
// "UI") made with the component; each group is an object under it whose helper gives it its
// sorting depth. An asset is loaded through the engine's template cache, so a form that has to be
// loaded opens in a later frame, in the framework update, in the order the assets arrive. A closed
// instance goes back to the pool in the next framework update; from then on an opening of its
// asset reuses it at once, inside the call.
//
// The calls a form gets, in order:
//   Opening: a new instance's objects get Awake and OnEnable as it is made, then OnInit(userData);
//     then OnOpen(userData), the form now on top of its group; then the group is refreshed (below)
//     and the success event is queued.
//   Refresh (also when a group's depth or pause changes), one visit per form, top down: the form
//     gets OnDepthChanged(groupDepth, depthInGroup), the top form numbered with the form count, the
//     bottom one 1. Then a form below one that pauses covered forms (or any form of a paused group)
//     gets OnCover and OnPause, those it has not had (the base logic hides a paused form); any other
//     form gets OnResume if it was paused, and the first of those OnReveal if it was covered, the
//     rest OnCover if they were not. A form joins its group paused and covered, so a new top form
//     gets OnResume and OnReveal, and the one it covers OnCover (and OnPause when the new one pauses
//     covered forms).
//   Closing: the form gets OnCover and OnPause if it has not had them, then OnClose(false, userData);
//     then the refresh (the form below becomes the top: OnDepthChanged, OnResume if it was paused,
//     OnReveal); the close event is queued; OnRecycle follows in the next framework update.
//   Refocus: the form moves to the top, the refresh, then OnRefocus(userData).
//   Each framework update: the recycles, the forms whose assets arrived, then every group, top down,
//     OnUpdate(elapse, realElapse) of each form until the first paused one.
//   Shutdown (the component goes): OnClose(true, null) for every open form.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/scene/GameObject.h"
#include "framework/base/FrameworkComponent.h"
#include "framework/base/FrameworkModule.h"
#include "framework/core/ObjectRef.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIGroup.h"
#include "framework/ui/UIGroupHelper.h"

namespace engine {
class Canvas;
}  // namespace engine

namespace framework {

// Finds or adds the logic on the root of a new instance; null refuses the form.
using UIFormLogicFactory = std::function<UIFormLogic*(engine::GameObject& instanceRoot)>;
// Adds the helper to a new group's object.
using UIGroupHelperFactory = std::function<IUIGroupHelper*(engine::GameObject& groupObject)>;

class UIComponent final : public FrameworkComponent, public IFrameworkModule {
public:
    UIComponent();
    ~UIComponent() override;

    // The kept instances: unused ones are destroyed once they have not been used for the expire
    // time, or, the oldest first, while there are more instances than the capacity; checked every
    // auto-release interval (real seconds) and whenever a new instance is made.
    float InstanceAutoReleaseInterval() const { return autoReleaseInterval_; }
    void SetInstanceAutoReleaseInterval(float seconds) { autoReleaseInterval_ = seconds; }
    int InstanceCapacity() const { return capacity_; }
    void SetInstanceCapacity(int capacity) { capacity_ = capacity < 0 ? 0 : capacity; }
    float InstanceExpireTime() const { return expireTime_; }
    void SetInstanceExpireTime(float seconds) { expireTime_ = seconds; }
    // Instances made and not yet destroyed; those not open nor waiting to be recycled.
    int InstanceCount() const;
    int UnusedInstanceCount() const;

    // Groups added later get their helper from `factory` (null: the default UIGroupHelper).
    void SetUIGroupHelperFactory(UIGroupHelperFactory factory) { helperFactory_ = std::move(factory); }

    engine::GameObject* InstanceRoot() const { return instanceRoot_.Get(); }
    engine::Canvas* InstanceRootCanvas() const;

    int UIGroupCount() const { return static_cast<int>(groups_.size()); }
    bool HasUIGroup(std::string_view name) const { return GetUIGroup(name) != nullptr; }
    UIGroup* GetUIGroup(std::string_view name) const;
    std::vector<UIGroup*> GetAllUIGroups() const;
    // False when the name is empty or taken. Groups may be added before the component wakes.
    bool AddUIGroup(const std::string& name, int depth = 0);

    // Open forms, every group.
    int UIFormCount() const;

    // The serial id of the opening, or 0 when refused (empty asset name, unknown group; logged).
    // `logicFactory` finds or adds the logic of a new instance; without one the instance must carry
    // a UIFormLogic of its own.
    int OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName, int priority = 0,
                   bool pauseCoveredUIForm = false, ObjectRef userData = {},
                   UIFormLogicFactory logicFactory = {});
    template <class TLogic>
    int OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName, int priority = 0,
                   bool pauseCoveredUIForm = false, ObjectRef userData = {}) {
        static_assert(std::is_base_of_v<UIFormLogic, TLogic>, "a form logic derives from UIFormLogic");
        return OpenUIForm(
            uiFormAssetName, uiGroupName, priority, pauseCoveredUIForm, std::move(userData),
            [](engine::GameObject& root) -> UIFormLogic* { return &root.GetOrAddComponent<TLogic>(); });
    }

    bool IsLoadingUIForm(int serialId) const;
    bool IsLoadingUIForm(std::string_view uiFormAssetName) const;
    std::vector<int> GetAllLoadingUIFormSerialIds() const;
    // Open forms only.
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(std::string_view uiFormAssetName) const { return GetUIForm(uiFormAssetName) != nullptr; }
    UIForm* GetUIForm(int serialId) const;
    // The first open form of that asset: groups in the order they were added, each top down.
    UIForm* GetUIForm(std::string_view uiFormAssetName) const;
    std::vector<UIForm*> GetUIForms(std::string_view uiFormAssetName) const;
    std::vector<UIForm*> GetAllLoadedUIForms() const;
    // Open now; never reads `form`, so a stale pointer is answered safely.
    bool IsValidUIForm(const UIForm* form) const;

    // A loading form: its asset is dropped when it arrives. An open form: closed now.
    void CloseUIForm(int serialId, ObjectRef userData = {});
    void CloseUIForm(UIForm* form, ObjectRef userData = {});
    void CloseAllLoadingUIForms();
    void CloseAllLoadedUIForms(ObjectRef userData = {});
    void RefocusUIForm(UIForm* form, ObjectRef userData = {});

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    void OnAttachedToObject() override;
    void OnAwake() override;
    void OnDestroy() override;

private:
    struct Loading {
        int serialId;
        std::string assetName;
        std::string groupName;
        bool pauseCoveredUIForm;
        ObjectRef userData;
        UIFormLogicFactory factory;
        double requestTime;
    };
    struct Arrival {
        int serialId;
        engine::TemplatePtr asset;
        std::string error;
    };
    struct Instance {
        std::string assetName;
        engine::WeakRef<UIFormLogic> logic;
        bool inUse;
        double lastUseTime;
    };

    void Arrive(int serialId, engine::TemplatePtr asset, std::string error);
    void OpenArrived(Arrival& arrival);
    void InternalOpenUIForm(int serialId, const std::string& assetName, UIGroup& group, UIFormLogic& logic,
                            bool pauseCoveredUIForm, bool isNewInstance, float duration,
                            const ObjectRef& userData);
    void Fail(const Loading& loading, const std::string& error);
    UIFormLogic* Spawn(const std::string& assetName);
    void Unspawn(UIFormLogic& logic);
    void ReleaseUnused();
    void Shutdown();
    double Now() const;

    engine::WeakRef<engine::GameObject> instanceRoot_;
    std::vector<std::unique_ptr<UIGroup>> groups_;
    UIGroupHelperFactory helperFactory_;
    int serial_ = 0;
    std::vector<Loading> loading_;
    std::vector<Arrival> arrived_;
    std::vector<Arrival> opening_;  // reused by every update
    std::vector<engine::WeakRef<UIFormLogic>> recycleQueue_;
    std::vector<engine::WeakRef<UIFormLogic>> recycling_;  // reused by every update
    std::vector<Instance> instances_;
    float autoReleaseInterval_ = 60.0f;
    int capacity_ = 16;
    float expireTime_ = 60.0f;
    float autoReleaseTime_ = 0.0f;
    bool shutdown_ = false;
};

}  // namespace framework
