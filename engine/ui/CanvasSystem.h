// The canvas service of a world: keeps the enabled canvases, brings their layout up to date, orders
// their graphics (canvases by sorting order, then creation; elements in hierarchy order), and
// from that one order answers raycasts and appends the canvas part of the frame at
// RenderOrder::Canvas. Screen-space camera canvases draw before overlay canvases, as the camera
// pass comes before the overlay. A layout is kept until something it read changes: most frames
// of a running level only check that nothing on the canvases moved.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/CanvasLayoutRecord.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiProjection.h"

namespace engine {

class Canvas;
class CanvasScaler;
class GameObject;
class Graphic;
class GraphicRaycaster;
class World;

class CanvasSystem {
public:
    explicit CanvasSystem(World& world);
    ~CanvasSystem();
    CanvasSystem(const CanvasSystem&) = delete;
    CanvasSystem& operator=(const CanvasSystem&) = delete;

    // Lays out every canvas (root sizes, anchors, layout groups, control tints) and orders its
    // graphics, unless nothing the last layout read has changed since; then it only brings the
    // root sizes and the control tints up to date. Raycasts and drawing do this themselves; call
    // it to read fresh geometry.
    void UpdateLayout();
    // Updates the layout and appends this frame's draw items, in drawing order.
    void BuildDrawList(std::vector<UiDrawItem>& out);
    // Updates the layout and appends the hits at `screenPoint` (pixels, origin bottom left), front
    // to back: of every raycaster, or of `only`.
    void Raycast(Vector2 screenPoint, const GraphicRaycaster* only, std::vector<RaycastResult>& out);

    // Graphics in drawing order as of the last update.
    int elementCount() const { return static_cast<int>(elements_.size()); }
    Graphic& elementGraphic(int index) const { return *elements_[static_cast<size_t>(index)].graphic; }

    uint64_t NextCreationOrder() { return ++creationCounter_; }
    // Whole layouts done so far; an update that found nothing changed does not count.
    uint64_t layoutCount() const { return layoutCount_; }

private:
    friend class Canvas;
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    struct Element {
        Graphic* graphic;
        RectTransform* rect;
        GraphicRaycaster* raycaster;  // null: no raycaster sees it
        Rect localRect;
        int projector;
        float alpha;  // of the canvas groups above
        bool blocksRaycasts;
        int sortingOrder;
        bool clipped;
        Rect clip;  // window pixels
    };
    struct Group {
        int modeRank;
        int sortingOrder;
        uint64_t creationOrder;
        std::vector<Element> elements;
    };
    struct Walk {
        Vector2 parentSize;
        Vector2 parentMin;
        float alpha;
        bool blocksRaycasts;
        bool interactable;
        bool isRoot;
        int group;
        int projector;
        GraphicRaycaster* raycaster;
        bool clipped;
        Rect clip;
    };
    // The last layout still stands: the roots keep their size and projection and nothing the
    // layout read has changed.
    bool LayoutHolds();
    void Relayout();
    int NewGroup(int modeRank, int sortingOrder, uint64_t creationOrder);
    void Visit(GameObject& object, const Walk& walk);
    void ClipTo(const RectTransform& rect, const RectTransform::ParentSpace& own, Walk& walk) const;

    World& world_;
    int hook_ = 0;
    uint64_t creationCounter_ = 0;
    std::vector<Canvas*> canvases_;
    std::vector<Group> groups_;  // a pool: the first groupCount_ are this update's
    int groupCount_ = 0;
    std::vector<int> order_;
    std::vector<Element> elements_;
    std::vector<int> raycastTargets_;  // elements a raycaster sees through blocking groups, front first
    std::vector<ScreenProjector> projectors_;  // one per root, in layout order
    struct Root {
        Canvas* canvas;
        const CanvasScaler* scaler;  // the first on its object, enabled or not
        Vector2 size;
        // What the root layout of an overlay canvas read when it last ran, and the Transform's
        // change count it left: while all stand, running it again would write nothing.
        Vector2 pixels;
        float scale;
        uint32_t poseCount;
    };
    // Brings a root canvas's layout up to date; false when its size or projection moved.
    bool RootHolds(Root& root, const ScreenProjector& projector);
    void RecordRootInputs(Root& root);
    std::vector<Root> roots_;  // as of the last layout, in its order
    CanvasLayoutRecord record_;
    uint64_t layoutCount_ = 0;
};

}  // namespace engine
