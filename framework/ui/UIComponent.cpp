/*
 * Opens, closes and pools UI forms arranged in named groups. A request either reuses an idle
 * instance at once or starts a template load, whose result is queued and turned into a form in
 * FrameworkUpdate. Closing takes a form out of its group right away, but its instance becomes idle
 * only when the next FrameworkUpdate recycles it. A serial id ties a request, its load result and
 * its form together. Form callbacks may call back into this class, so the queues are swapped out
 * before they are walked. After Shutdown, requests to open or close are ignored.
 */
#include "framework/ui/UIComponent.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateCache.h"
#include "engine/loop/World.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/core/Log.h"
#include "framework/core/ReferencePool.h"
#include "framework/data/ReadDataAsset.h"
#include "framework/ui/UIFormEvents.h"

namespace framework {

namespace {
constexpr const char* kInstanceRootName = "UI Form Instances";
constexpr engine::Vector2 kReferenceResolution{720.0f, 1280.0f};
}  // namespace

UIComponent::UIComponent() = default;

// Unregisters again after Shutdown, which covers a component destroyed without OnDestroy having
// run.
UIComponent::~UIComponent() {
    FrameworkRegistry::UnregisterModule(*this);
}

// Unscaled, so idle times and load durations go on counting when game time is slowed or paused.
double UIComponent::Now() const {
    return world().time().unscaledTime;
}

void UIComponent::OnAttachedToObject() {
    // Made at once, so that groups can be added while the framework object is still being set up.
    engine::GameObject& root = gameObject().CreateChild(kInstanceRootName);
    // A negative answer means there is no layer of that name, and layer 0 is used instead. Groups
    // copy the root's layer when they are added.
    int uiLayer = engine::Layers::NameToLayer("UI");
    root.set_layer(uiLayer >= 0 ? uiLayer : 0);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceOverlay;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = kReferenceResolution;
    root.AddComponent<engine::GraphicRaycaster>();
    instanceRoot_ = &root;
}

void UIComponent::OnAwake() {
    FrameworkRegistry::RegisterModule(*this, ModuleOrder::Forms);
}

void UIComponent::OnDestroy() {
    Shutdown();
}

engine::Canvas* UIComponent::InstanceRootCanvas() const {
    engine::GameObject* root = instanceRoot_.Get();
    return root ? root->GetComponent<engine::Canvas>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Groups.

UIGroup* UIComponent::GetUIGroup(std::string_view name) const {
    for (const auto& group : groups_)
        if (group->Name() == name)
            return group.get();
    return nullptr;
}

std::vector<UIGroup*> UIComponent::GetAllUIGroups() const {
    std::vector<UIGroup*> out;
    for (const auto& group : groups_)
        out.push_back(group.get());
    return out;
}

// An empty name, a lost root or a finished shutdown is refused with an error, a name already in
// use without one. The group's object is created before its helper because the helper is made for
// that object, either by helperFactory_, which may answer null, or as a default component.
bool UIComponent::AddUIGroup(const std::string& name, int depth) {
    if (name.empty()) {
        Log::Error("UI group name is invalid.");
        return false;
    }
    engine::GameObject* root = instanceRoot_.Get();
    if (!root || shutdown_) {
        Log::Error("UI group '{0}' can not be added: the form manager is shut down.", name);
        return false;
    }
    if (HasUIGroup(name))
        return false;
    engine::GameObject& object = root->CreateChild("UI Group - " + name);
    object.set_layer(root->layer());
    IUIGroupHelper* helper = helperFactory_ ? helperFactory_(object) : &object.AddComponent<UIGroupHelper>();
    if (!helper) {
        Log::Error("UI group helper of '{0}' is invalid.", name);
        // The object was made for this helper only; without the destroy it would stay under the
        // root with no group.
        world().Destroy(object);
        return false;
    }
    groups_.push_back(std::unique_ptr<UIGroup>(new UIGroup(name, depth, *helper, object)));
    return true;
}

int UIComponent::UIFormCount() const {
    int count = 0;
    for (const auto& group : groups_)
        count += group->UIFormCount();
    return count;
}

// ---------------------------------------------------------------------------------------------
// Opening.

int UIComponent::OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName, int priority,
                            bool pauseCoveredUIForm, ObjectRef userData, UIFormLogicFactory logicFactory) {
    // Zero means the request was refused: nothing was started, so no success or failure event
    // follows.
    if (shutdown_)
        return 0;
    if (uiFormAssetName.empty()) {
        Log::Error("UI form asset name is invalid.");
        return 0;
    }
    if (uiGroupName.empty()) {
        Log::Error("UI group name is invalid.");
        return 0;
    }
    UIGroup* group = GetUIGroup(uiGroupName);
    if (!group) {
        Log::Error("UI group '{0}' does not exist.", uiGroupName);
        return 0;
    }
    // Taken after the checks, so a refused request uses up no id.
    const int serialId = ++serial_;
    // An idle instance opens inside this call, so OnOpen has run before the caller receives the
    // id. Priority and logicFactory play no part here, and the duration is 0 because nothing was
    // loaded.
    if (UIFormLogic* kept = Spawn(uiFormAssetName)) {
        InternalOpenUIForm(serialId, uiFormAssetName, *group, *kept, pauseCoveredUIForm, false, 0.0f,
                           userData);
        return serialId;
    }
    // Only the group's name is stored; the group is looked up again when the asset arrives.
    // Removing this entry is how a load is cancelled.
    loading_.push_back({serialId, uiFormAssetName, uiGroupName, pauseCoveredUIForm, std::move(userData),
                        std::move(logicFactory), Now()});
    // The load may outlast this component, so the callbacks hold a weak reference and the id, and
    // do nothing once the component is gone.
    engine::WeakRef<UIComponent> self(this);
    world().Service<engine::TemplateCache>().Load(
        uiFormAssetName, priority,
        [self, serialId](const engine::TemplatePtr& asset) {
            if (UIComponent* manager = self.Get())
                manager->Arrive(serialId, asset, {});
        },
        [self, serialId](const std::string& error) {
            // The null asset is what marks a failure for OpenArrived; the substitute text keeps
            // the reported message from ending blank.
            if (UIComponent* manager = self.Get())
                manager->Arrive(serialId, nullptr, error.empty() ? std::string("unknown error") : error);
        });
    return serialId;
}

void UIComponent::Arrive(int serialId, engine::TemplatePtr asset, std::string error) {
    // Held for the framework update, so that forms open where the framework's work is done.
    arrived_.push_back({serialId, std::move(asset), std::move(error)});
}

// Wraps the error in a message that names the asset. The event carries that message, and the
// warning quotes it after the details of the request.
void UIComponent::Fail(const Loading& loading, const std::string& error) {
    std::string message =
        Log::Format("Load UI form failure, asset name '{0}', error message '{1}'.", loading.assetName, error);
    Log::Warning(
        "Open UI form failure, asset name '{0}', UI group name '{1}', pause covered UI form '{2}', error "
        "message '{3}'.",
        loading.assetName, loading.groupName, loading.pauseCoveredUIForm, message);
    FireFrameworkEvent(ObjectRef(this), OpenUIFormFailureEventArgs::Create(
                                            loading.serialId, loading.assetName, loading.groupName,
                                            loading.pauseCoveredUIForm, message, loading.userData));
}

void UIComponent::OpenArrived(Arrival& arrival) {
    auto it = std::find_if(loading_.begin(), loading_.end(),
                           [&](const Loading& l) { return l.serialId == arrival.serialId; });
    if (it == loading_.end())
        return;  // closed while it loaded: the asset is not wanted any more
    // Moved out and erased before any form callback runs: OnInit or OnOpen may open or close other
    // forms, which changes loading_ and would invalidate the iterator. From here on
    // IsLoadingUIForm is false for this id.
    Loading loading = std::move(*it);
    loading_.erase(it);
    if (!arrival.asset) {
        Fail(loading, arrival.error);
        return;
    }
    UIGroup* group = GetUIGroup(loading.groupName);
    // The group can still be listed while its object is gone, so both are tested before anything
    // is made.
    engine::GameObject* groupObject = group ? group->GroupObject() : nullptr;
    if (!groupObject) {
        Fail(loading, Log::Format("UI group '{0}' is gone.", loading.groupName));
        return;
    }
    // An asset with 0 or 2 roots fails here, before anything is instantiated and would need
    // cleaning up.
    if (arrival.asset->roots().size() != 1) {
        Fail(loading, Log::Format("a form asset holds exactly one root object, this one holds {0}.",
                                  arrival.asset->roots().size()));
        return;
    }
    engine::GameObject* root = engine::Instantiate(world(), *arrival.asset, &groupObject->transform());
    if (!root) {
        Fail(loading, "the asset made no object.");
        return;
    }
    root->transform().set_localScale(engine::Vector3::One());
    // A factory given to OpenUIForm supplies the logic; without one it must already be a component
    // of the asset's root object.
    UIFormLogic* logic = loading.factory ? loading.factory(*root) : root->GetComponent<UIFormLogic>();
    if (!logic) {
        // The object is not yet in instances_, so the pool would never release it.
        world().Destroy(*root);
        Fail(loading, Log::Format("UI form '{0}' can not get UI form logic.", loading.assetName));
        return;
    }
    // Recorded as in use before the form's callbacks run, so neither Spawn nor ReleaseUnused can
    // take it while it opens, even if OnOpen closes it again.
    instances_.push_back({loading.assetName, engine::WeakRef<UIFormLogic>(logic), true, Now()});
    auto duration = static_cast<float>(Now() - loading.requestTime);
    InternalOpenUIForm(loading.serialId, loading.assetName, *group, *logic, loading.pauseCoveredUIForm, true,
                       duration, loading.userData);
    // The new instance is still in use, so only idle ones can make room; when none is idle the
    // pool stays over capacity_.
    if (InstanceCount() > capacity_)
        ReleaseUnused();
}

void UIComponent::InternalOpenUIForm(int serialId, const std::string& assetName, UIGroup& group,
                                     UIFormLogic& logic, bool pauseCoveredUIForm, bool isNewInstance,
                                     float duration, const ObjectRef& userData) {
    // A kept instance may come back in another group.
    engine::GameObject* groupObject = group.GroupObject();
    if (groupObject && logic.transform().parent() != &groupObject->transform())
        logic.transform().SetParent(&groupObject->transform(), false);
    // The form record lives inside the logic and is refilled at each opening, so a reused instance
    // gets the new id, group and pause flag. This is done before AddUIForm and the callbacks,
    // which may read it.
    UIForm& form = logic.form_;
    form.serialId_ = serialId;
    form.assetName_ = assetName;
    form.group_ = &group;
    form.depthInUIGroup_ = 0;
    form.pauseCoveredUIForm_ = pauseCoveredUIForm;
    // OnInit runs only for a new instance; a reused one goes straight to OnOpen.
    if (isNewInstance)
        logic.Guard("OnInit", [&] { logic.OnInit(userData); });
    group.AddUIForm(form);
    logic.Guard("OnOpen", [&] { logic.OnOpen(userData); });
    // Comes after OnOpen, so the refresh takes in whatever that callback changed in the group.
    // Success is announced last.
    group.Refresh();
    FireFrameworkEvent(ObjectRef(this), OpenUIFormSuccessEventArgs::Create(logic, duration, userData));
}

// ---------------------------------------------------------------------------------------------
// Looking forms up.

bool UIComponent::IsLoadingUIForm(int serialId) const {
    return std::any_of(loading_.begin(), loading_.end(),
                       [&](const Loading& l) { return l.serialId == serialId; });
}

bool UIComponent::IsLoadingUIForm(std::string_view uiFormAssetName) const {
    return std::any_of(loading_.begin(), loading_.end(),
                       [&](const Loading& l) { return l.assetName == uiFormAssetName; });
}

std::vector<int> UIComponent::GetAllLoadingUIFormSerialIds() const {
    std::vector<int> out;
    for (const Loading& l : loading_)
        out.push_back(l.serialId);
    return out;
}

// Finds open forms only: a form still loading is in no group yet, and a closed one has left its
// group.
UIForm* UIComponent::GetUIForm(int serialId) const {
    for (const auto& group : groups_)
        if (UIForm* form = group->GetUIForm(serialId))
            return form;
    return nullptr;
}

// Several open forms may share an asset name. The first group that has one answers, in the order
// the groups were added; GetUIForms collects them from all groups.
UIForm* UIComponent::GetUIForm(std::string_view uiFormAssetName) const {
    for (const auto& group : groups_)
        if (UIForm* form = group->GetUIForm(uiFormAssetName))
            return form;
    return nullptr;
}

std::vector<UIForm*> UIComponent::GetUIForms(std::string_view uiFormAssetName) const {
    std::vector<UIForm*> out;
    for (const auto& group : groups_)
        for (UIForm* form : group->GetUIForms(uiFormAssetName))
            out.push_back(form);
    return out;
}

std::vector<UIForm*> UIComponent::GetAllLoadedUIForms() const {
    std::vector<UIForm*> out;
    for (const auto& group : groups_)
        for (UIForm* form : group->GetAllUIForms())
            out.push_back(form);
    return out;
}

bool UIComponent::IsValidUIForm(const UIForm* form) const {
    // RefocusUIForm relies on this test, as it has no null check of its own.
    if (!form)
        return false;
    return std::any_of(groups_.begin(), groups_.end(),
                       [&](const auto& group) { return group->Contains(form); });
}

// ---------------------------------------------------------------------------------------------
// Closing and refocusing.

void UIComponent::CloseUIForm(int serialId, ObjectRef userData) {
    if (shutdown_)
        return;
    auto loading = std::find_if(loading_.begin(), loading_.end(),
                                [&](const Loading& l) { return l.serialId == serialId; });
    // Forgetting the entry is enough to cancel: the load itself goes on, and OpenArrived drops a
    // result whose id it can not find. Neither OnClose nor a close event follows.
    if (loading != loading_.end()) {
        loading_.erase(loading);
        return;
    }
    UIForm* form = GetUIForm(serialId);
    if (!form) {
        Log::Error("Can not find UI form '{0}'.", serialId);
        return;
    }
    CloseUIForm(form, std::move(userData));
}

void UIComponent::CloseUIForm(UIForm* form, ObjectRef userData) {
    // At shutdown every open form is being closed already.
    if (shutdown_)
        return;
    if (!form) {
        Log::Error("UI form is invalid.");
        return;
    }
    if (!IsValidUIForm(form)) {
        // Not read: a form that is not open may be one whose object is gone.
        Log::Error("UI form is not open; it can not be closed.");
        return;
    }
    UIGroup& group = *form->group_;
    UIFormLogic& logic = *form->logic_;
    const int serialId = form->serialId_;
    // Removed before OnClose, so that a second close of the same form from inside that callback
    // finds it no longer open.
    group.RemoveUIForm(*form);
    logic.Guard("OnClose", [&] { logic.OnClose(false, userData); });
    group.Refresh();
    FireFrameworkEvent(ObjectRef(this), CloseUIFormCompleteEventArgs::Create(serialId, form->assetName_,
                                                                             group.Name(), userData));
    // The instance stays marked in use until FrameworkUpdate has called OnRecycle. Opening the
    // same asset before then takes another idle instance or loads a new one.
    recycleQueue_.emplace_back(&logic);
}

void UIComponent::CloseAllLoadingUIForms() {
    loading_.clear();
}

void UIComponent::CloseAllLoadedUIForms(ObjectRef userData) {
    // The list is a copy, so closing forms does not disturb the walk, but the OnClose of one form
    // may close another that is still on it, hence the check before each close. The user data is
    // not moved, as every close needs it.
    for (UIForm* form : GetAllLoadedUIForms())
        if (IsValidUIForm(form))
            CloseUIForm(form, userData);
}

void UIComponent::RefocusUIForm(UIForm* form, ObjectRef userData) {
    if (shutdown_)
        return;
    if (!IsValidUIForm(form)) {
        Log::Error("UI form is invalid or not open; it can not be refocused.");
        return;
    }
    UIGroup& group = *form->group_;
    UIFormLogic& logic = *form->logic_;
    group.RefocusUIForm(*form);
    // Refreshed first, so that OnRefocus runs with the group already up to date.
    group.Refresh();
    logic.Guard("OnRefocus", [&] { logic.OnRefocus(userData); });
}

// ---------------------------------------------------------------------------------------------
// The instance pool.

int UIComponent::InstanceCount() const {
    // Entries whose object is gone stay in instances_ until ReleaseUnused removes them, so the
    // live ones are counted instead of taking the size.
    return static_cast<int>(std::count_if(instances_.begin(), instances_.end(),
                                          [](const Instance& i) { return static_cast<bool>(i.logic); }));
}

int UIComponent::UnusedInstanceCount() const {
    return static_cast<int>(std::count_if(instances_.begin(), instances_.end(),
                                          [](const Instance& i) { return i.logic && !i.inUse; }));
}

// Takes the first idle instance of the asset and marks it in use, or answers null. An instance
// whose destruction was requested may still be reachable through its weak reference, so that is
// tested separately.
UIFormLogic* UIComponent::Spawn(const std::string& assetName) {
    for (Instance& instance : instances_) {
        UIFormLogic* logic = instance.logic.Get();
        if (logic && !instance.inUse && !logic->IsDestroyRequested() && instance.assetName == assetName) {
            instance.inUse = true;
            instance.lastUseTime = Now();
            return logic;
        }
    }
    return nullptr;
}

void UIComponent::Unspawn(UIFormLogic& logic) {
    for (Instance& instance : instances_) {
        if (instance.logic.Get() == &logic) {
            instance.inUse = false;
            // Idle time counts from recycling, not from the moment the form was closed.
            instance.lastUseTime = Now();
            return;
        }
    }
}

// Drops dead entries, then destroys idle instances that have reached expireTime_, then the longest
// idle ones until the pool fits capacity_. With a capacity of 2 and four unexpired instances, one
// in use and the others last used at 5, 7 and 9, those of 5 and 7 go.
void UIComponent::ReleaseUnused() {
    std::erase_if(instances_, [](const Instance& i) { return !i.logic || i.logic->IsDestroyRequested(); });
    const double now = Now();
    auto release = [this](Instance& instance) {
        world().Destroy(instance.logic->gameObject());
        // The empty reference marks the entry for removal at once, whenever the destroy itself
        // takes effect.
        instance.logic.Reset();
    };
    for (Instance& instance : instances_)
        if (!instance.inUse && now - instance.lastUseTime >= expireTime_)
            release(instance);
    std::erase_if(instances_, [](const Instance& i) { return !i.logic; });
    while (static_cast<int>(instances_.size()) > capacity_) {
        auto oldest = instances_.end();
        for (auto it = instances_.begin(); it != instances_.end(); ++it)
            if (!it->inUse && (oldest == instances_.end() || it->lastUseTime < oldest->lastUseTime))
                oldest = it;
        if (oldest == instances_.end())
            break;  // every instance is in use
        release(*oldest);
        instances_.erase(oldest);
    }
}

// ---------------------------------------------------------------------------------------------
// The framework update and shutdown.

void UIComponent::FrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
    if (shutdown_)
        return;
    // Recycling comes before opening, so instances closed since the last update already count as
    // idle when an opening needs one to reuse or to release. The swap lets callbacks queue further
    // closes for the next update without changing the list being walked.
    recycling_.swap(recycleQueue_);
    for (const auto& closed : recycling_) {
        // The object may have been destroyed since the form was closed; there is nothing to
        // recycle then.
        if (UIFormLogic* logic = closed.Get()) {
            logic->Guard("OnRecycle", [&] { logic->OnRecycle(); });
            Unspawn(*logic);
        }
    }
    recycling_.clear();

    // Load results that come in while these forms open wait in arrived_ for the next update.
    opening_.swap(arrived_);
    for (Arrival& arrival : opening_)
        OpenArrived(arrival);
    opening_.clear();

    autoReleaseTime_ += realElapseSeconds;
    if (autoReleaseTime_ >= autoReleaseInterval_) {
        // The surplus is dropped, not carried over: with an interval of 60, a count of 60.5
        // restarts at 0.
        autoReleaseTime_ = 0;
        ReleaseUnused();
    }

    // By index: a form's update may add a group.
    for (size_t i = 0; i < groups_.size(); ++i)
        groups_[i]->Update(elapseSeconds, realElapseSeconds);
}

void UIComponent::Shutdown() {
    if (shutdown_)
        return;
    // Set first, because an OnClose below may try to open or close forms; the flag makes those
    // calls return without touching the groups being walked.
    shutdown_ = true;
    FrameworkRegistry::UnregisterModule(*this);
    for (const auto& group : groups_) {
        for (UIForm* form : group->GetAllUIForms()) {
            UIFormLogic& logic = *form->logic_;
            logic.Guard("OnClose", [&] { logic.OnClose(true, {}); });
        }
    }
    // Detached only after the OnClose calls, which may still use their group.
    for (const auto& group : groups_)
        group->Detach();
    // Form objects may outlive the groups, so the group pointers of all pooled instances, idle
    // ones included, are cleared before the groups are destroyed.
    for (const Instance& instance : instances_)
        if (UIFormLogic* logic = instance.logic.Get())
            logic->form_.group_ = nullptr;
    groups_.clear();
    // Pooled user data of a form still loading was meant for the form, which will never take it:
    // it goes back to the pool here.
    for (const Loading& loading : loading_)
        if (IReference* reference = loading.userData.As<IReference>())
            ReferencePool::Release(reference);
    loading_.clear();
    arrived_.clear();
    recycleQueue_.clear();
    instances_.clear();
    // With the whole framework object going, the root goes with it.
    engine::GameObject* root = instanceRoot_.Get();
    if (root && !gameObject().IsDestroyRequested() && !root->IsDestroyRequested())
        world().Destroy(*root);
}

}  // namespace framework
