// What one canvas layout read, kept so that the next frame can tell cheaply whether laying out
// again would come out the same: every object the walk met, in order, whether it was active and
// whether its rect still stands where the layout left it; the settings of the canvases, groups
// and grids on the way; the world pose the masks clipped with; the controls tinted; and the
// change counters that cover the rest. The roots' sizes and projections follow the screen and
// the cameras, which the canvas system compares itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/GridLayoutGroup.h"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
class Selectable;
class Transform;

class CanvasLayoutRecord {
public:
    // Forgets the last layout; nothing holds until the next Seal.
    void Clear();

    // While the layout walks, in its order. Object returns the handle the other calls take.
    size_t Object(const GameObject& object);
    void Synced(size_t object, const RectTransform& rect);
    void Descended(size_t object);
    void CanvasMet(const Canvas& canvas);
    void GroupMet(const CanvasGroup& group);
    void GridMet(const GridLayoutGroup& grid);
    void MaskMet(const Transform& masked);
    void Tinted(Selectable& control, bool groupsAllow);

    // A root canvas's object, before its walk.
    void Root(const GameObject& object);
    // The layout is over: takes the change counters as they stand.
    void Seal();

    // No change counter moved since the layout; while so, every recorded object and component is
    // still alive.
    bool CountersStand() const;
    // Every recorded setting is as it was and a walk from the roots meets the same objects in the
    // same states. Only while the counters stand.
    bool StillHolds() const;
    // A control's colours and state are read when it is tinted, not watched: tints every recorded
    // control again, as a layout would.
    void Retint() const;

private:
    struct VisitedObject {
        const GameObject* object;
        const RectTransform* rect;  // synced by the layout, else null
        bool active;
        bool descended;
    };
    struct CanvasState {
        const Canvas* canvas;
        bool overrideSorting;
        int sortingOrder;
    };
    struct GroupState {
        const CanvasGroup* group;
        float alpha;
        bool interactable;
        bool blocksRaycasts;
        bool ignoreParentGroups;
    };
    struct GridState {
        const GridLayoutGroup* grid;
        Vector2 cellSize;
        Vector2 spacing;
        GridLayoutGroup::Constraint constraint;
        int constraintCount;
        RectOffset padding;
        TextAlign childAlignment;
    };
    struct MaskState {
        const Transform* transform;
        uint32_t changeCount;
    };
    struct TintState {
        Selectable* control;
        bool groupsAllow;
    };

    bool SameWalk(const GameObject& object, size_t& next) const;
    bool SameSettings() const;

    bool sealed_ = false;
    uint64_t layoutVersion_ = 0;
    uint64_t hierarchyVersion_ = 0;
    std::vector<const GameObject*> roots_;
    std::vector<VisitedObject> visited_;
    std::vector<CanvasState> canvases_;
    std::vector<GroupState> groups_;
    std::vector<GridState> grids_;
    std::vector<MaskState> masks_;
    std::vector<TintState> tinted_;
};

}  // namespace engine
