// The layout of a canvas element, beside its object's Transform: anchors in the parent's rect,
// a pivot, the anchored position of the pivot and the size delta. It writes the Transform's local
// x and y, so tweens and scripts may move either; whichever wrote last wins (a Transform write
// becomes the new anchored position). Units are canvas units, y up; "screen" means pixels with
// the origin at the bottom left, as touches and Camera::WorldToScreenPoint use.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class GridLayoutGroup;
class GameObject;
class RectMask2D;
class Selectable;
class UiBehaviour;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    RectTransform();
    ~RectTransform() override;

    // The RectTransform of an object, or null (cheaper than GetComponent).
    static RectTransform* Of(const GameObject& object);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return sizeDelta_; }
    void set_anchorMin(Vector2 v);
    void set_anchorMax(Vector2 v);
    void set_pivot(Vector2 v);
    void set_anchoredPosition(Vector2 v);
    void set_sizeDelta(Vector2 v);
    // Anchors (0, 0)-(1, 1), anchored position and size delta zero: fills the parent.
    void SetFullStretch();
    // Makes the rect `size` long on one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rect in its own space: the pivot at the origin, canvas units.
    Rect rect() const;
    Vector2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }
    // Corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Bounding rect in the root canvas's units, origin at its bottom left.
    Rect canvasRect() const;
    // Bounding rect in screen pixels, origin bottom left.
    Rect screenRect() const;

    // The nearest enabled canvas at or above this object, and the root of its canvas tree.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    // Brings the layout of this object and the rects above it up to date now (the canvas does it
    // for everything before each raycast and each drawing).
    void ForceUpdateRectTransforms() const;

    // Canvas components on this object.
    Canvas* canvasComponent() const;
    CanvasGroup* canvasGroup() const;
    Graphic* graphic() const;
    GridLayoutGroup* layoutGroup() const;
    GraphicRaycaster* raycaster() const;
    RectMask2D* mask() const;
    int selectableCount() const { return static_cast<int>(selectables_.size()); }
    Selectable* selectable(int index) const;

protected:
    // Activated or deactivated with its object: the canvas lays out again.
    void RefreshState(bool destroying) override;

private:
    friend class Canvas;
    friend class CanvasLayoutRecord;
    friend class CanvasSystem;
    friend class UiBehaviour;

    // The rect of the nearest RectTransform above: its size and its bottom-left corner in its own
    // space. Objects without a RectTransform pass their parent's rect through.
    struct ParentSpace {
        Vector2 size;
        Vector2 min;
    };
    ParentSpace parentSpace() const;
    ParentSpace ownSpace(const ParentSpace& parent) const;
    Vector2 SizeIn(const ParentSpace& parent) const;
    Vector2 AnchorReference(const ParentSpace& parent) const;
    bool IsDrivenByCanvas() const;
    // Takes a Transform write made since the last sync as the anchored position.
    void Adopt(const ParentSpace& parent);
    // Writes the Transform's local x, y for `parent` when they differ.
    void Sync(const ParentSpace& parent);
    // The Transform's local x, y are exactly as the last sync left them: a sync now would change
    // nothing.
    bool StandsAsSynced() const;
    void SyncChain();
    template <class Fn>
    void Change(Fn&& change);
    // Root canvases: size from the screen, Transform set by the canvas.
    void DriveAsRoot(Vector2 size);

    void Bind(UiBehaviour& component);
    void Unbind(UiBehaviour& component);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 lastWritten_;       // local x, y as last written or adopted
    bool adoptPending_ = true;  // the first sync takes the Transform's position as it stands

    // Kept as the common base so that a component's base destructor can unbind itself.
    UiBehaviour* canvas_ = nullptr;
    UiBehaviour* group_ = nullptr;
    UiBehaviour* graphic_ = nullptr;
    UiBehaviour* layout_ = nullptr;
    UiBehaviour* raycaster_ = nullptr;
    UiBehaviour* mask_ = nullptr;
    std::vector<UiBehaviour*> selectables_;
};

}  // namespace engine
