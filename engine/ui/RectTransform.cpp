/*
 * Works out a canvas element's rect from its anchors, pivot, size delta and anchored position, and
 * keeps the x and y of its Transform in step. Setters go through Change, which first takes over a
 * Transform write made from outside, then alters the fields and lets Sync write the Transform.
 * lastWritten_ is the shared state that tells an outside write from the layout's own. Calls that
 * read world corners run SyncChain first, from the topmost rect down. An enabled root canvas is
 * the exception: its size and Transform come from the canvas, and Sync leaves it alone.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasLayoutVersion.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiProjection.h"

namespace engine {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

Vector2 LocalXY(const Transform& t) {
    return {t.localPosition().x, t.localPosition().y};
}

}  // namespace

// Sizes and anchors below are measured against the nearest rect above, so a rect that comes or
// goes can change the layout of its whole branch.
RectTransform::RectTransform() {
    CanvasLayoutVersion::Bump();
}

RectTransform::~RectTransform() {
    CanvasLayoutVersion::Bump();
}

void RectTransform::RefreshState(bool) {
    CanvasLayoutVersion::Bump();
}

RectTransform* RectTransform::Of(const GameObject& object) {
    // The class is final and its out-of-line destructor makes its type info one object, so an
    // address test finds it, far cheaper than a dynamic_cast or a type_info name comparison. The
    // first component is always the object's Transform.
    const std::type_info& wanted = typeid(RectTransform);
    const auto& components = object.components();
    for (size_t i = 1; i < components.size(); ++i)
        if (const Component& held = *components[i]; &typeid(held) == &wanted)
            return static_cast<RectTransform*>(components[i].get());
    return nullptr;
}

// This cast and those below need no check, because Bind fills a slot only after a dynamic_cast to
// the same type has succeeded.
Canvas* RectTransform::canvasComponent() const {
    return static_cast<Canvas*>(canvas_);
}
CanvasGroup* RectTransform::canvasGroup() const {
    return static_cast<CanvasGroup*>(group_);
}
Graphic* RectTransform::graphic() const {
    return static_cast<Graphic*>(graphic_);
}
GridLayoutGroup* RectTransform::layoutGroup() const {
    return static_cast<GridLayoutGroup*>(layout_);
}
GraphicRaycaster* RectTransform::raycaster() const {
    return static_cast<GraphicRaycaster*>(raycaster_);
}
RectMask2D* RectTransform::mask() const {
    return static_cast<RectMask2D*>(mask_);
}
// The index is not checked and must lie in 0 to selectableCount() - 1.
Selectable* RectTransform::selectable(int index) const {
    return static_cast<Selectable*>(selectables_[static_cast<size_t>(index)]);
}

// A nested or disabled canvas gives false, and its rect is then laid out by its anchors like any
// other.
bool RectTransform::IsDrivenByCanvas() const {
    Canvas* c = canvasComponent();
    return c && c->enabled() && c->isRootCanvas();
}

// The parent's size is computed from its fields, climbing further as needed, so it is right even
// while Transforms are stale. A parent of 200 x 100 with its pivot at the centre gives min (-100,
// -50). With no rect above, size and min are zero and the anchors have no effect.
RectTransform::ParentSpace RectTransform::parentSpace() const {
    for (GameObject* p = gameObject().parentObject(); p; p = p->parentObject()) {
        if (RectTransform* parent = Of(*p)) {
            Vector2 s = parent->size();
            return {s, -Mul(parent->pivot_, s)};
        }
    }
    return {};
}

// A driven root keeps its full size in sizeDelta_, see DriveAsRoot. Otherwise the delta is added
// to the span between the anchors: in a parent 200 wide, anchors 0 to 1 and a delta of -20 give
// 180, while equal anchors make the delta the size itself.
Vector2 RectTransform::SizeIn(const ParentSpace& parent) const {
    if (IsDrivenByCanvas())
        return sizeDelta_;
    return Mul(parent.size, anchorMax_ - anchorMin_) + sizeDelta_;
}

// Takes the parent's space as given, so a walk down the tree can hand it on without climbing again
// for each rect.
RectTransform::ParentSpace RectTransform::ownSpace(const ParentSpace& parent) const {
    Vector2 s = SizeIn(parent);
    return {s, -Mul(pivot_, s)};
}

Vector2 RectTransform::size() const {
    if (IsDrivenByCanvas())
        return canvasComponent()->canvasSize();
    return SizeIn(parentSpace());
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point the anchored position is measured from: between the anchors, at the fraction given by
// the pivot. In a parent 200 wide with min -100, both anchors at 1 give x = 100; anchors 0 to 1
// with pivot 0.5 give 0.
Vector2 RectTransform::AnchorReference(const ParentSpace& parent) const {
    return parent.min + Mul(parent.size, anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_));
}

// Being const, it computes what Adopt would store after an outside Transform write, but stores
// nothing.
Vector2 RectTransform::anchoredPosition() const {
    Vector2 local = LocalXY(transform());
    if (IsDrivenByCanvas() || (!adoptPending_ && local == lastWritten_))
        return anchoredPosition_;
    return local - AnchorReference(parentSpace());
}

// Not for a driven root, whose Transform belongs to the canvas. With the reference at 100, a
// Transform moved to x = 70 becomes an anchored position of -30.
void RectTransform::Adopt(const ParentSpace& parent) {
    Vector2 local = LocalXY(transform());
    if (adoptPending_ || local != lastWritten_) {
        anchoredPosition_ = local - AnchorReference(parent);
        lastWritten_ = local;
        adoptPending_ = false;
        CanvasLayoutVersion::Bump();
    }
}

// Adopt has to come first, or an outside write would be overwritten from the old anchored
// position. After that a resized parent moves the child: with both anchors at 1 and an anchored x
// of -30, a centred parent growing from 200 to 300 shifts the reference from 100 to 150 and local
// x from 70 to 120.
void RectTransform::Sync(const ParentSpace& parent) {
    if (IsDrivenByCanvas())
        return;
    Adopt(parent);
    Vector2 want = AnchorReference(parent) + anchoredPosition_;
    const Vector3& local = transform().localPosition();
    if (want.x != local.x || want.y != local.y) {
        transform().set_localPosition({want.x, want.y, local.z});
        CanvasLayoutVersion::Bump();
    }
    // Stores the value written, not the one adopted: subtracting and adding the reference can
    // round differently, and the next exact comparison would then see an outside write.
    lastWritten_ = want;
}

// Looks at this Transform only; a changed parent size does not show here.
bool RectTransform::StandsAsSynced() const {
    const Vector3& local = transform().localPosition();
    return !adoptPending_ && local.x == lastWritten_.x && local.y == lastWritten_.y;
}

void RectTransform::ForceUpdateRectTransforms() const {
    const_cast<RectTransform*>(this)->SyncChain();
}

void RectTransform::SyncChain() {
    // Parents first: a parent's Transform must be current before a child's world corners mean
    // anything.
    for (GameObject* p = gameObject().parentObject(); p; p = p->parentObject()) {
        if (RectTransform* parent = Of(*p)) {
            parent->SyncChain();
            // The call has already climbed the rest of the chain.
            break;
        }
    }
    if (IsDrivenByCanvas())
        canvasComponent()->ApplyRootLayout();
    else
        Sync(parentSpace());
}

// Fills the fields only; it neither writes the Transform nor bumps the version. A size of 800 x
// 600 puts the centred pivot at (400, 300).
void RectTransform::DriveAsRoot(Vector2 size) {
    anchorMin_ = anchorMax_ = Vector2::Zero();
    pivot_ = {0.5f, 0.5f};
    sizeDelta_ = size;
    anchoredPosition_ = size * 0.5f;
}

// Without the early Adopt, the one inside Sync would run after the change and replace a newly set
// anchored position with one derived from the Transform. The parent space is read once, as a
// change touches only this rect's own fields.
template <class Fn>
void RectTransform::Change(Fn&& change) {
    // A Transform write made before this change counts as the anchored position it changes from.
    ParentSpace parent = parentSpace();
    if (!IsDrivenByCanvas())
        Adopt(parent);
    change(parent);
    CanvasLayoutVersion::Bump();
    Sync(parent);
}

// Size delta and anchored position stay as they are, so moving an anchor resizes the rect: in a
// parent 200 wide with a delta of 100, lowering anchorMin.x from 0.5 to 0 widens it from 100 to
// 200.
void RectTransform::set_anchorMin(Vector2 v) {
    Change([&](const ParentSpace&) { anchorMin_ = v; });
}

void RectTransform::set_anchorMax(Vector2 v) {
    Change([&](const ParentSpace&) { anchorMax_ = v; });
}

// The anchored position places the pivot, so the rect shifts around it: with equal anchors and a
// width of 100, going from 0.5 to 0 moves the left edge 50 to the right.
void RectTransform::set_pivot(Vector2 v) {
    Change([&](const ParentSpace&) { pivot_ = v; });
}

void RectTransform::set_sizeDelta(Vector2 v) {
    Change([&](const ParentSpace&) { sizeDelta_ = v; });
}

void RectTransform::set_anchoredPosition(Vector2 v) {
    Change([&](const ParentSpace&) { anchoredPosition_ = v; });
}

void RectTransform::SetFullStretch() {
    Change([&](const ParentSpace&) {
        anchorMin_ = Vector2::Zero();
        anchorMax_ = Vector2::One();
        anchoredPosition_ = Vector2::Zero();
        sizeDelta_ = Vector2::Zero();
    });
}

// Solves SizeIn for the delta: a length of 150 in a parent 200 wide with anchors 0 to 1 needs -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float length) {
    Change([&](const ParentSpace& parent) {
        if (axis == Axis::Horizontal)
            sizeDelta_.x = length - parent.size.x * (anchorMax_.x - anchorMin_.x);
        else
            sizeDelta_.y = length - parent.size.y * (anchorMax_.y - anchorMin_.y);
    });
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    // Reading corners brings the layout of this branch up to date first.
    ForceUpdateRectTransforms();
    Rect r = rect();
    const Matrix4x4& m = transform().localToWorldMatrix();
    corners[0] = m.MultiplyPoint3x4({r.x, r.y, 0});
    corners[1] = m.MultiplyPoint3x4({r.x, r.y + r.height, 0});
    corners[2] = m.MultiplyPoint3x4({r.x + r.width, r.y + r.height, 0});
    corners[3] = m.MultiplyPoint3x4({r.x + r.width, r.y, 0});
}

// A driven root has its pivot at the centre, so half its size is added to count from the bottom
// left: on an 800 x 600 canvas, local (-400, -300) becomes (0, 0). Without a root, world x and y
// are used as they are.
Rect RectTransform::canvasRect() const {
    Vector3 corners[4];
    GetWorldCorners(corners);
    Canvas* root = rootCanvas();
    Vector2 points[4];
    for (int i = 0; i < 4; ++i) {
        if (root) {
            Vector3 local = root->transform().InverseTransformPoint(corners[i]);
            Vector2 half = root->canvasSize() * 0.5f;
            points[i] = {local.x + half.x, local.y + half.y};
        } else {
            points[i] = {corners[i].x, corners[i].y};
        }
    }
    return BoundingRect(points, 4);
}

// Each corner is projected before the bounds are taken, because a tilted rect seen in perspective
// is no longer a rect on screen.
Rect RectTransform::screenRect() const {
    Vector3 corners[4];
    GetWorldCorners(corners);
    ScreenProjector projector = ScreenProjector::For(rootCanvas(), world());
    Vector2 points[4];
    for (int i = 0; i < 4; ++i)
        points[i] = projector.WorldToScreen(corners[i]);
    return BoundingRect(points, 4);
}

// A disabled canvas is passed over and the search goes on upwards.
Canvas* RectTransform::canvas() const {
    for (const GameObject* o = &gameObject(); o; o = o->parentObject())
        if (RectTransform* r = Of(*o); r && r->canvas_ && r->canvas_->enabled())
            return r->canvasComponent();
    return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* c = canvas();
    return c ? c->rootCanvas() : nullptr;
}

// Needs a fully constructed component, since dynamic_cast inside a base constructor would not see
// the derived class. The first component of a kind keeps the slot.
void RectTransform::Bind(UiBehaviour& component) {
    CanvasLayoutVersion::Bump();
    auto bind = [&](UiBehaviour*& slot, const char* kind) {
        if (slot)
            Log::Warning("'{0}' already has a {1}; the canvas ignores the second one.", gameObject().name(),
                         kind);
        else
            slot = &component;
    };
    if (dynamic_cast<Canvas*>(&component))
        bind(canvas_, "Canvas");
    else if (dynamic_cast<CanvasGroup*>(&component))
        bind(group_, "CanvasGroup");
    else if (dynamic_cast<Graphic*>(&component))
        bind(graphic_, "graphic");
    else if (dynamic_cast<GridLayoutGroup*>(&component))
        bind(layout_, "layout group");
    else if (dynamic_cast<GraphicRaycaster*>(&component))
        bind(raycaster_, "GraphicRaycaster");
    else if (dynamic_cast<RectMask2D*>(&component))
        bind(mask_, "RectMask2D");
    // Tested apart from the chain above, as an object may hold several of these.
    if (dynamic_cast<Selectable*>(&component))
        selectables_.push_back(&component);
}

// Compares addresses without casting, so it also works from the base destructor, when the derived
// part is gone. A component that Bind turned away matches no slot and leaves the first one in
// place.
void RectTransform::Unbind(UiBehaviour& component) {
    CanvasLayoutVersion::Bump();
    UiBehaviour* b = &component;
    for (UiBehaviour** slot : {&canvas_, &group_, &graphic_, &layout_, &raycaster_, &mask_})
        if (*slot == b)
            *slot = nullptr;
    std::erase(selectables_, b);
}

}  // namespace engine
