/*
 * Stores copies of the values a layout read, then compares them with the live objects. The layout
 * clears the record, fills it in walk order and seals it with two process-wide counters. A later
 * check has to start with those counters, because the lists hold bare pointers that are followed
 * only while the counters stand. After that come the flat settings lists, and then a second walk
 * that is matched entry by entry against the first.
 */
#include "engine/ui/CanvasLayoutRecord.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasLayoutVersion.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// Bit for bit where it matters: a setting that became NaN never counts as unchanged.
bool Same(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

bool Same(const RectOffset& a, const RectOffset& b) {
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

}  // namespace

void CanvasLayoutRecord::Clear() {
    sealed_ = false;
    roots_.clear();
    visited_.clear();
    canvases_.clear();
    groups_.clear();
    grids_.clear();
    masks_.clear();
    tinted_.clear();
}

// The handle is an index, which stays good when the vector grows and moves its entries. An object
// starts as neither synced nor descended, so an early return from the layout's visit leaves it
// recorded that way.
size_t CanvasLayoutRecord::Object(const GameObject& object) {
    visited_.push_back({&object, nullptr, object.activeInHierarchy(), false});
    return visited_.size() - 1;
}

void CanvasLayoutRecord::Synced(size_t object, const RectTransform& rect) {
    visited_[object].rect = &rect;
}

void CanvasLayoutRecord::Descended(size_t object) {
    visited_[object].descended = true;
}

void CanvasLayoutRecord::CanvasMet(const Canvas& canvas) {
    canvases_.push_back({&canvas, canvas.overrideSorting, canvas.sortingOrder});
}

void CanvasLayoutRecord::GroupMet(const CanvasGroup& group) {
    groups_.push_back(
        {&group, group.alpha(), group.interactable, group.blocksRaycasts, group.ignoreParentGroups});
}

void CanvasLayoutRecord::GridMet(const GridLayoutGroup& grid) {
    grids_.push_back({&grid, grid.cellSize, grid.spacing, grid.constraint, grid.constraintCount, grid.padding,
                      grid.childAlignment});
}

void CanvasLayoutRecord::MaskMet(const Transform& masked) {
    masks_.push_back({&masked, masked.changeCount()});
}

void CanvasLayoutRecord::Tinted(Selectable& control, bool groupsAllow) {
    tinted_.push_back({&control, groupsAllow});
}

void CanvasLayoutRecord::Root(const GameObject& object) {
    roots_.push_back(&object);
}

void CanvasLayoutRecord::Seal() {
    sealed_ = true;
    layoutVersion_ = CanvasLayoutVersion::Current();
    hierarchyVersion_ = Transform::HierarchyVersion();
}

bool CanvasLayoutRecord::CountersStand() const {
    // Without the sealed flag, a record never filled would match counters that are still at zero.
    return sealed_ && layoutVersion_ == CanvasLayoutVersion::Current() &&
           hierarchyVersion_ == Transform::HierarchyVersion();
}

bool CanvasLayoutRecord::StillHolds() const {
    if (!SameSettings())
        return false;
    // One position runs on through all the roots, since their walks were recorded back to back in
    // a single list.
    size_t next = 0;
    for (const GameObject* root : roots_)
        if (!SameWalk(*root, next))
            return false;
    // Entries left over mean that the layout met objects this walk did not: with 10 recorded and 9
    // met, next is 9 and the record fails.
    return next == visited_.size();
}

bool CanvasLayoutRecord::SameSettings() const {
    for (const CanvasState& c : canvases_)
        if (c.canvas->overrideSorting != c.overrideSorting || c.canvas->sortingOrder != c.sortingOrder)
            return false;
    for (const GroupState& g : groups_)
        if (g.group->alpha() != g.alpha || g.group->interactable != g.interactable ||
            g.group->blocksRaycasts != g.blocksRaycasts ||
            g.group->ignoreParentGroups != g.ignoreParentGroups)
            return false;
    for (const GridState& g : grids_) {
        const GridLayoutGroup& grid = *g.grid;
        if (!Same(grid.cellSize, g.cellSize) || !Same(grid.spacing, g.spacing) ||
            grid.constraint != g.constraint || grid.constraintCount != g.constraintCount ||
            !Same(grid.padding, g.padding) || grid.childAlignment != g.childAlignment)
            return false;
    }
    for (const MaskState& m : masks_)
        if (m.transform->changeCount() != m.changeCount)
            return false;
    return true;
}

// Takes one entry for each object, parent before children, which is the order in which
// CanvasSystem::Visit recorded them.
bool CanvasLayoutRecord::SameWalk(const GameObject& object, size_t& next) const {
    if (next == visited_.size())
        return false;
    const VisitedObject& v = visited_[next++];
    if (v.object != &object || v.active != object.activeInHierarchy())
        return false;
    if (v.rect && !v.rect->StandsAsSynced())
        return false;
    // The layout turned back here, at an inactive object or a disabled canvas, so nothing below
    // was recorded to compare with.
    if (!v.descended)
        return true;
    const auto& children = object.children();
    for (size_t i = 0; i < children.size(); ++i)
        if (!SameWalk(*children[i], next))
            return false;
    return true;
}

void CanvasLayoutRecord::Retint() const {
    // The recorded groupsAllow can be reused because the group settings have been found unchanged
    // by then.
    for (const TintState& t : tinted_)
        t.control->ApplyTransition(t.groupsAllow);
}

}  // namespace engine
