/*
 * Keeps one group's open forms in a list, the top one first, and tells them through callbacks how
 * they stand. Adding, removing and refocusing leave the other forms untold, so the caller follows
 * them with Refresh, which walks the list top down and brings depth numbers and the paused and
 * covered flags into line. Entries refer to forms weakly, so a destroyed form is passed over until
 * DropDestroyed takes its entry out. Callbacks may change the group during a walk: Refresh gives
 * up a pass overtaken by a newer one, and Update walks a copy.
 */
#include "framework/ui/UIGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "framework/core/Log.h"

namespace framework {

UIGroup::UIGroup(std::string name, int depth, IUIGroupHelper& helper, engine::GameObject& object)
    : name_(std::move(name)), depth_(depth), helper_(&helper), object_(&object) {
    // The helper is not owned. One that is an engine object can be destroyed before the group, so
    // its life record is kept for Helper to check; for any other the cast gives null and no check
    // is made.
    if (auto* asObject = dynamic_cast<engine::Object*>(&helper))
        helperLife_ = asObject->life();
    helper.SetDepth(depth_);
}

UIGroup::~UIGroup() = default;

IUIGroupHelper* UIGroup::Helper() const {
    if (helperLife_ && !helperLife_->target)
        return nullptr;
    return helper_;
}

void UIGroup::SetDepth(int depth) {
    if (depth_ == depth)
        return;
    depth_ = depth;
    if (IUIGroupHelper* helper = Helper())
        helper->SetDepth(depth_);
    Refresh();
}

void UIGroup::SetPause(bool pause) {
    if (pause_ == pause)
        return;
    pause_ = pause;
    Refresh();
}

int UIGroup::UIFormCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& e) { return static_cast<bool>(e.logic); }));
}

UIForm* UIGroup::CurrentUIForm() const {
    for (const Entry& e : entries_)
        if (UIFormLogic* logic = e.logic.Get())
            return &logic->UIForm();
    return nullptr;
}

UIForm* UIGroup::GetUIForm(int serialId) const {
    for (const Entry& e : entries_)
        if (UIFormLogic* logic = e.logic.Get(); logic && e.serialId == serialId)
            return &logic->UIForm();
    return nullptr;
}

UIForm* UIGroup::GetUIForm(std::string_view uiFormAssetName) const {
    for (const Entry& e : entries_)
        if (UIFormLogic* logic = e.logic.Get(); logic && logic->UIForm().UIFormAssetName() == uiFormAssetName)
            return &logic->UIForm();
    return nullptr;
}

std::vector<UIForm*> UIGroup::GetUIForms(std::string_view uiFormAssetName) const {
    std::vector<UIForm*> out;
    for (const Entry& e : entries_)
        if (UIFormLogic* logic = e.logic.Get(); logic && logic->UIForm().UIFormAssetName() == uiFormAssetName)
            out.push_back(&logic->UIForm());
    return out;
}

std::vector<UIForm*> UIGroup::GetAllUIForms() const {
    std::vector<UIForm*> out;
    for (const Entry& e : entries_)
        if (UIFormLogic* logic = e.logic.Get())
            out.push_back(&logic->UIForm());
    return out;
}

bool UIGroup::Contains(const UIForm* form) const {
    // Compared by address only, so that a stale pointer is answered without being read.
    for (const Entry& e : entries_)
        if (UIFormLogic* logic = e.logic.Get(); logic && &logic->form_ == form)
            return true;
    return false;
}

// Needs a live form, unlike Contains, as it reads the record. The serial id must match too, so an
// entry of an earlier opening of the same instance is not taken for this one. Returns the entry
// count when nothing matches.
size_t UIGroup::IndexOf(const UIForm& form) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].logic.Get() == form.logic_ && entries_[i].serialId == form.serialId_)
            return i;
    return entries_.size();
}

// The record needs its serial id by now, as the entry keeps a copy.
void UIGroup::AddUIForm(UIForm& form) {
    entries_.insert(entries_.begin(), Entry{engine::WeakRef<UIFormLogic>(form.logic_), form.serialId_});
}

// Calls back only if the flag differs, so a form is not told the same thing twice. True means that
// the callback ran, even if it threw. The callback may move or erase entries, so the reference to
// the entry must not be used after it.
bool UIGroup::Change(size_t index, bool Entry::*flag, bool value, const char* name,
                     void (UIFormLogic::*callback)()) {
    Entry& entry = entries_[index];
    UIFormLogic* logic = entry.logic.Get();
    if (!logic || entry.*flag == value)
        return false;
    entry.*flag = value;
    logic->Guard(name, [&] { (logic->*callback)(); });
    return true;
}

void UIGroup::RemoveUIForm(UIForm& form) {
    // Looked up again after each callback, which may have changed the group.
    if (size_t i = IndexOf(form); i < entries_.size())
        Change(i, &Entry::covered, true, "OnCover", &UIFormLogic::OnCover);
    if (size_t i = IndexOf(form); i < entries_.size())
        Change(i, &Entry::paused, true, "OnPause", &UIFormLogic::OnPause);
    if (size_t i = IndexOf(form); i < entries_.size())
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
}

void UIGroup::RefocusUIForm(UIForm& form) {
    size_t i = IndexOf(form);
    // Moves the form at i to the front and keeps the order of the rest: with A, B, C and i = 2 the
    // list becomes C, A, B.
    if (i < entries_.size())
        std::rotate(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(i),
                    entries_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
}

bool UIGroup::DropDestroyed() {
    return std::erase_if(entries_, [this](const Entry& e) {
               if (e.logic)
                   return false;
               Log::Warning("UI form with serial id {0} was destroyed while open; it leaves UI group '{1}'.",
                            e.serialId, name_);
               return true;
           }) > 0;
}

void UIGroup::Refresh() {
    DropDestroyed();
    // If this is pass 5 and a callback refreshes again, the inner call makes the count 6 and does
    // the work; this pass then sees 6 and returns.
    const uint64_t pass = ++refreshes_;
    // Each flag is set before its callback, so that a callback that opens, closes or refocuses a
    // form (and so refreshes again, in full) sees the state it is in; this pass then stops.
    auto stale = [&] { return refreshes_ != pass; };
    // Changes a flag (and calls back); false when that made this pass stale.
    auto settle = [&](size_t i, bool Entry::*flag, bool value, const char* name,
                      void (UIFormLogic::*callback)()) {
        return !Change(i, flag, value, name, callback) || !stale();
    };
    bool pause = pause_;
    bool cover = false;
    int depth = static_cast<int>(entries_.size());
    // With three forms of which the top one pauses covered forms, the depths are 3, 2, 1; the
    // first is resumed and revealed, then pause is true and the other two are covered and paused.
    for (size_t i = 0; i < entries_.size(); ++i) {
        UIFormLogic* logic = entries_[i].logic.Get();
        if (!logic)
            continue;
        logic->form_.depthInUIGroup_ = depth;
        logic->Guard("OnDepthChanged", [&] { logic->OnDepthChanged(depth_, depth); });
        --depth;
        if (stale())
            return;
        if (pause) {
            if (!settle(i, &Entry::covered, true, "OnCover", &UIFormLogic::OnCover) ||
                !settle(i, &Entry::paused, true, "OnPause", &UIFormLogic::OnPause))
                return;
            continue;
        }
        if (!settle(i, &Entry::paused, false, "OnResume", &UIFormLogic::OnResume))
            return;
        if (logic->form_.pauseCoveredUIForm_)
            pause = true;
        // The top form is revealed; every form after it is covered.
        if (!settle(i, &Entry::covered, cover, cover ? "OnCover" : "OnReveal",
                    cover ? &UIFormLogic::OnCover : &UIFormLogic::OnReveal))
            return;
        cover = true;
    }
}

void UIGroup::Update(float elapseSeconds, float realElapseSeconds) {
    // A form destroyed while open leaves its place to the ones below.
    if (DropDestroyed())
        Refresh();
    visits_.clear();
    for (const Entry& e : entries_)
        visits_.push_back({e.logic, e.serialId});
    // Forms closed meanwhile are skipped; forms opened meanwhile wait for the next update.
    for (const Visit& v : visits_) {
        UIFormLogic* logic = v.logic.Get();
        if (!logic)
            continue;
        size_t i = IndexOf(logic->form_);
        // A form opened again during the walk has a new serial id: a visit noted as 7 whose entry
        // is now 9 is skipped.
        if (i == entries_.size() || entries_[i].serialId != v.serialId)
            continue;
        // Refresh leaves no running form below a paused one, so the walk can end here.
        if (entries_[i].paused)
            break;
        logic->Guard("OnUpdate", [&] { logic->OnUpdate(elapseSeconds, realElapseSeconds); });
    }
    visits_.clear();
}

// Clears the group pointer of the listed forms, whose records may outlive the group and would
// otherwise dangle. It makes no callback, so the forms do not learn of it here.
void UIGroup::Detach() {
    for (const Entry& e : entries_)
        if (UIFormLogic* logic = e.logic.Get())
            logic->form_.group_ = nullptr;
    entries_.clear();
}

}  // namespace framework
