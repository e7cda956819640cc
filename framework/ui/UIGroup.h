// A form group: a stack of open forms (the last opened or refocused on top) under one object of
// the form instance root, at a depth that orders the groups. The group decides, top down, which of
// its forms are covered and which are paused (see UIComponent.h for the calls this makes).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIGroupHelper.h"

namespace framework {

class UIGroup {
public:
    const std::string& Name() const { return name_; }
    int Depth() const { return depth_; }
    // Tells the helper, then renumbers the forms (OnDepthChanged).
    void SetDepth(int depth);
    // A paused group pauses every form in it, the top one included.
    bool Pause() const { return pause_; }
    void SetPause(bool pause);

    int UIFormCount() const;
    // The top form; null when the group is empty.
    UIForm* CurrentUIForm() const;
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(std::string_view uiFormAssetName) const { return GetUIForm(uiFormAssetName) != nullptr; }
    UIForm* GetUIForm(int serialId) const;
    // The top-most form of that asset.
    UIForm* GetUIForm(std::string_view uiFormAssetName) const;
    std::vector<UIForm*> GetUIForms(std::string_view uiFormAssetName) const;
    // Top first.
    std::vector<UIForm*> GetAllUIForms() const;

    // Null once the helper is gone.
    IUIGroupHelper* Helper() const;
    // The object the group's forms are placed under (null once destroyed).
    engine::GameObject* GroupObject() const { return object_.Get(); }

    UIGroup(const UIGroup&) = delete;
    UIGroup& operator=(const UIGroup&) = delete;
    ~UIGroup();

private:
    friend class UIComponent;

    struct Entry {
        engine::WeakRef<UIFormLogic> logic;
        int serialId = 0;
        bool paused = true;  // a form joins paused and covered; the next refresh settles both
        bool covered = true;
    };
    struct Visit {
        engine::WeakRef<UIFormLogic> logic;
        int serialId;
    };

    UIGroup(std::string name, int depth, IUIGroupHelper& helper, engine::GameObject& object);

    // Sets a flag of the entry at `index`; when it changes, runs the callback. True when it ran.
    bool Change(size_t index, bool Entry::*flag, bool value, const char* name,
                void (UIFormLogic::*callback)());
    bool Contains(const UIForm* form) const;
    // entries_.size() when the form is not in the group.
    size_t IndexOf(const UIForm& form) const;
    void AddUIForm(UIForm& form);
    // Covers and pauses the form if it is not already, then takes it out.
    void RemoveUIForm(UIForm& form);
    void RefocusUIForm(UIForm& form);
    void Refresh();
    void Update(float elapseSeconds, float realElapseSeconds);
    // Forgets forms whose objects were destroyed while open; true when there were any.
    bool DropDestroyed();
    void Detach();

    std::string name_;
    int depth_ = 0;
    bool pause_ = false;
    IUIGroupHelper* helper_;
    std::shared_ptr<engine::LifeToken> helperLife_;  // set when the helper is an engine object
    engine::WeakRef<engine::GameObject> object_;
    std::vector<Entry> entries_;  // top first
    std::vector<Visit> visits_;   // reused by every update
    uint64_t refreshes_ = 0;      // a refresh begun inside another makes the outer one stale
};

}  // namespace framework
