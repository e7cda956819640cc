/*
 * Turns the hierarchy under each root canvas into one flat list of elements in drawing order,
 * which drawing reads forwards and raycasts read backwards. Both first call UpdateLayout, which
 * either keeps the last layout or rebuilds it all. A rebuild walks down from each root, handing
 * inherited state to the children by value and collecting elements into groups, then sorts the
 * groups and joins them. What the walk read goes into record_, which decides on the next update
 * whether the list can stay.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasLayoutVersion.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

CanvasSystem::CanvasSystem(World& world) : world_(world) {
    RenderFrameBuilder& builder = world.Service<RenderFrameBuilder>();
    // The hook captures this object and the builder by reference, so the destructor has to remove
    // it before either can go.
    hook_ = world.AddHook(
        FramePhase::Render, [this, &builder] { BuildDrawList(builder.frame().ui); }, RenderOrder::Canvas);
}

CanvasSystem::~CanvasSystem() {
    world_.RemoveHook(hook_);
}

void CanvasSystem::Register(Canvas& canvas) {
    CanvasLayoutVersion::Bump();
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void CanvasSystem::Unregister(Canvas& canvas) {
    // roots_ still points at this canvas until the next layout. The bump makes CountersStand fail,
    // so LayoutHolds returns before it follows that pointer.
    CanvasLayoutVersion::Bump();
    std::erase(canvases_, &canvas);
}

// Returns an index into the pool, not a reference, because emplace_back may move the groups. A
// reused slot keeps the capacity of its element list, so steady layouts need few allocations.
int CanvasSystem::NewGroup(int modeRank, int sortingOrder, uint64_t creationOrder) {
    if (groupCount_ == static_cast<int>(groups_.size()))
        groups_.emplace_back();
    Group& g = groups_[static_cast<size_t>(groupCount_)];
    g.modeRank = modeRank;
    g.sortingOrder = sortingOrder;
    g.creationOrder = creationOrder;
    g.elements.clear();
    return groupCount_++;
}

namespace {

bool SameProjection(const ScreenProjector& a, const ScreenProjector& b) {
    if (a.camera != b.camera || !(a.viewport == b.viewport) || !(a.screen == b.screen))
        return false;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (a.viewProjection.m[r][c] != b.viewProjection.m[r][c])
                return false;
    return true;
}

}  // namespace

void CanvasSystem::UpdateLayout() {
    if (LayoutHolds())
        record_.Retint();
    else
        Relayout();
}

bool CanvasSystem::LayoutHolds() {
    // While the counters stand, the roots are the same canvases, alive; their size and projection
    // follow the screen and the cameras, which no counter sees.
    if (!record_.CountersStand())
        return false;
    // This runs only after the counters have been checked, as it follows the stored canvas
    // pointers. projectors_ has one entry per root at the same index.
    for (size_t i = 0; i < roots_.size(); ++i)
        if (!RootHolds(roots_[i], projectors_[i]))
            return false;
    return record_.StillHolds();
}

bool CanvasSystem::RootHolds(Root& root, const ScreenProjector& projector) {
    Canvas& canvas = *root.canvas;
    // Both must lack a camera, the one recorded and the one now: a canvas that has gained or lost
    // its camera takes the full comparison below.
    if (!projector.camera && !canvas.RootCamera()) {
        // An overlay canvas: its pose and projection follow the screen, the scale and its
        // Transform's place; while those stand, its root layout would write nothing.
        const Vector2 pixels = ScreenSize(world_);
        if (pixels == root.pixels && canvas.RootScale(root.scaler, pixels) == root.scale &&
            canvas.transform().changeCount() == root.poseCount)
            return true;
    }
    // The root layout is run again and its outcome compared, which also brings the canvas up to
    // date when the rest of the layout can stay.
    canvas.LayOutAsRoot(root.scaler);
    if (!(canvas.rectTransform()->sizeDelta() == root.size) ||
        !SameProjection(ScreenProjector::ForCamera(canvas.RootCamera(), world_), projector))
        return false;
    // The inputs may have moved without changing the outcome. Storing them anew lets the next
    // update of an overlay canvas return early.
    RecordRootInputs(root);
    return true;
}

// Has to run after LayOutAsRoot, so that the change count includes the writes of that layout and
// does not make the next check fail.
void CanvasSystem::RecordRootInputs(Root& root) {
    Canvas& canvas = *root.canvas;
    root.pixels = ScreenSize(world_);
    root.scale = canvas.RootScale(root.scaler, root.pixels);
    root.poseCount = canvas.transform().changeCount();
}

void CanvasSystem::Relayout() {
    ++layoutCount_;
    record_.Clear();
    roots_.clear();
    groupCount_ = 0;
    projectors_.clear();
    for (size_t i = 0; i < canvases_.size(); ++i) {
        Canvas& canvas = *canvases_[i];
        // Nested canvases are left out here, since Visit reaches them from their root.
        if (!canvas.isActiveAndEnabled() || !canvas.isRootCanvas() || !canvas.rectTransform())
            continue;
        const CanvasScaler* scaler = canvas.gameObject().GetComponent<CanvasScaler>();
        canvas.LayOutAsRoot(scaler);
        // The last three values are placeholders that RecordRootInputs fills in on the next line.
        roots_.push_back({&canvas, scaler, canvas.rectTransform()->sizeDelta(), {}, 0.0f, 0});
        RecordRootInputs(roots_.back());
        projectors_.push_back(ScreenProjector::ForCamera(canvas.RootCamera(), world_));
        // Camera canvases come first: the camera pass draws before the overlay.
        int modeRank = projectors_.back().camera ? 0 : 1;
        Walk walk{};
        walk.alpha = 1.0f;
        walk.blocksRaycasts = true;
        walk.interactable = true;
        // Tells Visit not to sync this rect against a parent, as LayOutAsRoot has already placed
        // it.
        walk.isRoot = true;
        walk.group = NewGroup(modeRank, canvas.sortingOrder, canvas.creationOrder());
        walk.projector = static_cast<int>(projectors_.size()) - 1;
        walk.raycaster = nullptr;
        walk.clipped = false;
        record_.Root(canvas.gameObject());
        // Visit records the nested canvases only, so the root's own settings are recorded here.
        record_.CanvasMet(canvas);
        Visit(canvas.gameObject(), walk);
    }

    order_.resize(static_cast<size_t>(groupCount_));
    for (int i = 0; i < groupCount_; ++i)
        order_[static_cast<size_t>(i)] = i;
    // Sorts indices instead of the groups with their element lists. An overlay with sorting order
    // -5 still comes after a camera canvas with order 10, because the mode rank is compared first.
    std::sort(order_.begin(), order_.end(), [this](int a, int b) {
        const Group& ga = groups_[static_cast<size_t>(a)];
        const Group& gb = groups_[static_cast<size_t>(b)];
        if (ga.modeRank != gb.modeRank)
            return ga.modeRank < gb.modeRank;
        if (ga.sortingOrder != gb.sortingOrder)
            return ga.sortingOrder < gb.sortingOrder;
        return ga.creationOrder < gb.creationOrder;
    });
    elements_.clear();
    for (int index : order_)
        for (const Element& e : groups_[static_cast<size_t>(index)].elements)
            elements_.push_back(e);
    raycastTargets_.clear();
    // Walks backwards for front-to-back order. The test comes before the decrement, so the
    // unsigned index ends properly at 0 and an empty list is skipped.
    for (size_t i = elements_.size(); i-- > 0;)
        if (elements_[i].raycaster && elements_[i].blocksRaycasts)
            raycastTargets_.push_back(static_cast<int>(i));
    // Sealing comes last so that counter moves caused by the layout's own writes are taken in and
    // do not force another layout.
    record_.Seal();
}

void CanvasSystem::Visit(GameObject& object, const Walk& parent) {
    // Recorded before the active check, so that an inactive object also has its place in the later
    // comparison.
    const size_t seen = record_.Object(object);
    if (!object.activeInHierarchy())
        return;
    // Each object works on its own copy: what it changes reaches its children but not its
    // siblings.
    Walk walk = parent;
    walk.isRoot = false;
    if (RectTransform* rect = RectTransform::Of(object)) {
        Canvas* canvas = rect->canvasComponent();
        if (canvas && !canvas->enabled())
            return;  // a disabled canvas hides its branch
        RectTransform::ParentSpace space{parent.parentSize, parent.parentMin};
        if (!parent.isRoot) {
            rect->Sync(space);
            record_.Synced(seen, *rect);
            if (canvas)
                record_.CanvasMet(*canvas);
        }
        RectTransform::ParentSpace own = rect->ownSpace(space);
        walk.parentSize = own.size;
        walk.parentMin = own.min;

        // A canvas that overrides sorting leaves its parent's group, so its branch is ordered as a
        // whole against the other groups. It keeps the root's mode rank, so it cannot move between
        // the camera and overlay passes.
        if (canvas && !parent.isRoot && canvas->overrideSorting)
            walk.group = NewGroup(groups_[static_cast<size_t>(parent.group)].modeRank, canvas->sortingOrder,
                                  canvas->creationOrder());
        // The clip is set before this object's own graphic is added below, so a mask's graphic is
        // clipped as well.
        if (RectMask2D* mask = rect->mask(); mask && mask->enabled()) {
            ClipTo(*rect, own, walk);
            record_.MaskMet(rect->transform());
        }
        if (GraphicRaycaster* raycaster = rect->raycaster(); raycaster && raycaster->enabled())
            walk.raycaster = raycaster;
        if (CanvasGroup* group = rect->canvasGroup(); group && group->enabled()) {
            record_.GroupMet(*group);
            // With 0.5 inherited and 0.5 on this group, the branch gets 0.25, or 0.5 if the group
            // ignores its parents.
            if (group->ignoreParentGroups) {
                walk.alpha = group->alpha();
                walk.blocksRaycasts = group->blocksRaycasts;
                walk.interactable = group->interactable;
            } else {
                walk.alpha *= group->alpha();
                walk.blocksRaycasts = walk.blocksRaycasts && group->blocksRaycasts;
                walk.interactable = walk.interactable && group->interactable;
            }
        }
        // Comes after the group step, so a group on the same object already counts for its
        // controls.
        for (int i = 0; i < rect->selectableCount(); ++i) {
            rect->selectable(i)->ApplyTransition(walk.interactable);
            record_.Tinted(*rect->selectable(i), walk.interactable);
        }
        if (Graphic* graphic = rect->graphic(); graphic && graphic->enabled()) {
            Group& g = groups_[static_cast<size_t>(walk.group)];
            // Added before the children are visited, so within a group a parent is drawn behind
            // its children.
            g.elements.push_back({graphic, rect, walk.raycaster,
                                  Rect{own.min.x, own.min.y, own.size.x, own.size.y}, walk.projector,
                                  walk.alpha, walk.blocksRaycasts, g.sortingOrder, walk.clipped, walk.clip});
        }
        if (GridLayoutGroup* layout = rect->layoutGroup(); layout && layout->enabled()) {
            record_.GridMet(*layout);
            // Arranging comes before the descent, so the children are synced after the grid has
            // dealt with them.
            layout->Arrange(own.size);
        }
    }
    // An object without a RectTransform gets here too, and its children inherit the space and
    // state of the nearest ancestor that has one.
    record_.Descended(seen);
    const auto& children = object.children();
    for (size_t i = 0; i < children.size(); ++i)
        Visit(*children[i], walk);
}

void CanvasSystem::ClipTo(const RectTransform& rect, const RectTransform::ParentSpace& own,
                          Walk& walk) const {
    const ScreenProjector& projector = projectors_[static_cast<size_t>(walk.projector)];
    const Matrix4x4& m = rect.transform().localToWorldMatrix();
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) {
        // Goes round the rectangle: corners 1 and 2 take the far x, corners 2 and 3 the far y.
        Vector2 local{own.min.x + (i == 1 || i == 2 ? own.size.x : 0.0f),
                      own.min.y + (i >= 2 ? own.size.y : 0.0f)};
        Vector2 s = projector.WorldToScreen(m.MultiplyPoint3x4({local.x, local.y, 0}));
        // Screen points count y from the bottom and clips from the top: on a screen 1280 high, y =
        // 100 becomes 1180.
        corners[i] = {s.x, projector.screen.y - s.y};
    }
    // The clip is upright, so a rotated mask lets through the whole box around its corners.
    Rect r = BoundingRect(corners, 4);
    if (walk.clipped) {
        // Nested masks: only what both let through.
        float x0 = std::max(r.x, walk.clip.x), y0 = std::max(r.y, walk.clip.y);
        float x1 = std::min(r.x + r.width, walk.clip.x + walk.clip.width);
        float y1 = std::min(r.y + r.height, walk.clip.y + walk.clip.height);
        // Masks that do not meet give an empty clip, not a negative one: spans 0 to 100 and 150 to
        // 200 leave a width of max(0, -50) = 0.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    walk.clipped = true;
    walk.clip = r;
}

void CanvasSystem::BuildDrawList(std::vector<UiDrawItem>& out) {
    UpdateLayout();
    for (const Element& e : elements_) {
        // Colour and tint are read from the graphic on each draw, so a change to them shows
        // without a new layout. The group alpha comes from the layout: 0.5 on the graphic under
        // 0.5 gives 0.25.
        Color color = e.graphic->color * e.graphic->tint();
        color.a *= e.alpha;
        if (color.a <= 0.0f)
            continue;  // fully faded: nothing to see
        UiDrawContext context(out, e.rect->transform().localToWorldMatrix(),
                              projectors_[static_cast<size_t>(e.projector)], e.localRect, color,
                              e.clipped ? &e.clip : nullptr);
        e.graphic->PopulateDraw(context);
    }
}

void CanvasSystem::Raycast(Vector2 screenPoint, const GraphicRaycaster* only,
                           std::vector<RaycastResult>& out) {
    UpdateLayout();
    for (int i : raycastTargets_) {
        const Element& e = elements_[static_cast<size_t>(i)];
        // raycastTarget is read live because the layout record does not watch it, unlike the
        // group's blocksRaycasts, which was filtered when the list was built.
        if ((only && e.raycaster != only) || !e.graphic->raycastTarget)
            continue;
        const ScreenProjector& projector = projectors_[static_cast<size_t>(e.projector)];
        // The point is flipped to count from the top, to match the clip that ClipTo stored.
        if (e.clipped && !e.clip.Contains({screenPoint.x, projector.screen.y - screenPoint.y}))
            continue;
        Vector3 world;
        Vector2 local;
        if (!ScreenPointToRectPlane(e.rect->transform(), screenPoint, projector.camera, world, local))
            continue;
        // The test is made in the element's own plane, so rotated or tilted elements are hit by
        // their true shape and not by their box on screen.
        if (!e.localRect.Contains(local))
            continue;
        RaycastResult& hit = out.emplace_back();
        hit.gameObject = &e.graphic->gameObject();
        hit.graphic = e.graphic;
        hit.module = e.raycaster;
        hit.layer = e.graphic->gameObject().layer();
        hit.sortingOrder = e.sortingOrder;
        // The depth is the place in drawing order, so a higher number is nearer the front, and
        // hits are appended with falling depth.
        hit.depth = i;
        hit.screenPosition = screenPoint;
        hit.worldPosition = world;
    }
}

}  // namespace engine
