/*
 * Computes world poses on demand. A local write raises the process-wide writes_; the next read
 * sees that its checkedWrites_ is behind and climbs the parents, remaking just the matrices whose
 * local pose or parent stamp changed. When all ancestors are identity poses, most world reads and
 * writes use the local values directly. Const reads update the caches too. Reparenting moves the
 * owning pointer between child lists and scene roots, then refreshes the active state.
 */
#include "engine/scene/Transform.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Bit for bit, so that a rotation or scale kept as it was keeps the local matrix exactly.
template <class T>
bool SameBits(const T& a, const T& b) {
    // By this test 0.0 and -0.0 differ, which costs one more TRS but keeps the matrix exact.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Transform::LocalPoseWritten(bool linear) {
    if (linear) {
        linearChanged_ = true;
        translationOnly_ = localRotation_ == Quaternion::Identity() && localScale_ == Vector3::One();
    }
    localChanged_ = true;
    const bool identity = translationOnly_ && localPosition_ == Vector3::Zero();
    // Descendants remember whether their parent space is the world, and this makes them ask again.
    // Moving a group from (0,0,0) to (1,0,0) raises the version; moving it on to (2,0,0) does not,
    // since it was already off the identity.
    if (identity != identity_)
        ++spaceVersion_;
    identity_ = identity;
    ++writes_;
}

void Transform::set_localPosition(const Vector3& p) {
    localPosition_ = p;
    LocalPoseWritten(false);
}

void Transform::set_localRotation(const Quaternion& q) {
    const Quaternion normalized = q.Normalized();
    // Compared after normalizing, because the stored rotation is normalized as well.
    const bool linear = !SameBits(normalized, localRotation_);
    localRotation_ = normalized;
    LocalPoseWritten(linear);
}

void Transform::set_localScale(const Vector3& s) {
    const bool linear = !SameBits(s, localScale_);
    localScale_ = s;
    LocalPoseWritten(linear);
}

void Transform::RefreshChain() const {
    const bool parentSpaceIsWorld = ParentSpaceIsWorld();
    const Transform* p = parent_;  // not null unless the parent space is the world
    // Parents first; an ancestor found current since the last write is not walked again.
    if (!parentSpaceIsWorld && p->checkedWrites_ != writes_)
        p->RefreshChain();
    // Set even when nothing is remade below, so that the next read stops at the inline test in
    // Refresh.
    checkedWrites_ = writes_;
    if (parentSpaceIsWorld) {
        // Under grouping parents only this pose counts. A world matrix made under a parent
        // (parentStamp_ set) is made again.
        if (!localChanged_ && parentStamp_ == 0)
            return;
        RefreshLocal();
        world_ = local_;
        Refreshed(0);
        return;
    }
    // Stamps are unique across transforms, so this one comparison catches both a moved parent and
    // a different one. A refreshed parent has a stamp of at least 1, so it can't be confused with
    // the 0 that marks a matrix made in world space.
    const uint64_t parentStamp = p->stamp_;
    if (!localChanged_ && parentStamp == parentStamp_)
        return;
    RefreshLocal();
    // An identity local pose takes the parent's matrix as it is; a pure translation changes only
    // its last column, summed as the full product sums it.
    if (identity_) {
        world_ = p->world_;
    } else if (translationOnly_) {
        world_ = p->world_;
        // For example, an unturned parent at (5,0,0) with scale 2 puts a child at local (1,0,0) at
        // x = 5 + 2 * 1 = 7.
        const Vector3 origin = p->world_.MultiplyPoint3x4(localPosition_);
        world_.m[3][0] = origin.x;
        world_.m[3][1] = origin.y;
        world_.m[3][2] = origin.z;
    } else {
        world_ = p->world_ * local_;
    }
    Refreshed(parentStamp);
}

void Transform::RefreshLocal() const {
    if (linearChanged_) {
        local_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        linearChanged_ = false;
    } else {
        // TRS copies the translation unchanged, so this is the same matrix.
        local_.m[3][0] = localPosition_.x;
        local_.m[3][1] = localPosition_.y;
        local_.m[3][2] = localPosition_.z;
    }
}

void Transform::Refreshed(uint64_t parentStamp) const {
    // The world rotation waits for its first reader: most refreshes only need the matrix.
    rotationStale_ = true;
    parentStamp_ = parentStamp;
    localChanged_ = false;
    // The new stamp is what tells the children, at their own next read, that their matrices are
    // out of date.
    stamp_ = ++nextStamp_;
    ++changeCount_;
}

bool Transform::FindParentSpaceIsWorld() const {
    bool world = true;
    // Stops at the first ancestor that is not the identity; a root has none and gets true.
    for (const Transform* p = parent_; p && world; p = p->parent_)
        world = p->identity_;
    parentSpaceIsWorld_ = world;
    spaceCheckedVersion_ = spaceVersion_;
    return world;
}

Vector3 Transform::position() const {
    if (ParentSpaceIsWorld())
        return localPosition_;
    const Matrix4x4& m = localToWorldMatrix();
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

void Transform::set_position(const Vector3& p) {
    Transform* parentTransform = parent();
    set_localPosition(parentTransform && !ParentSpaceIsWorld() ? parentTransform->InverseTransformPoint(p)
                                                               : p);
}

Quaternion Transform::rotation() const {
    if (ParentSpaceIsWorld())
        return localRotation_;
    // Must come before the test: a refresh is what marks the rotation stale.
    Refresh();
    if (rotationStale_) {
        const Transform* p = parent();
        // Multiplied up the chain instead of taken from the matrix, so scale can't distort it.
        worldRotation_ = p ? p->rotation() * localRotation_ : localRotation_;
        rotationStale_ = false;
    }
    return worldRotation_;
}

void Transform::set_rotation(const Quaternion& q) {
    Transform* p = parent();
    // World is parent times local, so the parent's turn is taken off on the left: with a parent at
    // 90 degrees about Y, a wanted 120 about Y is stored as 30.
    set_localRotation(p && !ParentSpaceIsWorld() ? p->rotation().Inverse() * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // The parent's pose does not depend on this transform: one refresh serves both.
    Transform* parentTransform = parent();
    const bool world = !parentTransform || ParentSpaceIsWorld();
    localPosition_ = world ? p : parentTransform->InverseTransformPoint(p);
    const Quaternion normalized = (world ? q : parentTransform->rotation().Inverse() * q).Normalized();
    const bool linear = !SameBits(normalized, localRotation_);
    localRotation_ = normalized;
    // Both parts are written first and reported once, so writes_ grows by one instead of two.
    LocalPoseWritten(linear);
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    // Multiplies the scales axis by axis and ignores rotations, so under a turned parent with
    // uneven scale it is an approximation.
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

namespace {
Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    // Dividing by exactly 1 gives the same value: skip the division.
    auto div = [](float a, float b) { return b == 1.0f ? a : std::fabs(b) > 1e-12f ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
}  // namespace

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Transform* parentTransform = parent();
    Vector3 inParent =
        parentTransform && !ParentSpaceIsWorld() ? parentTransform->InverseTransformPoint(p) : p;
    // Without a turn or a scale only the offset counts: turning by the identity and dividing by
    // one change no coordinate (only the signs of zeros could differ).
    if (translationOnly_)
        return inParent - localPosition_;
    // Undoes the pose in reverse order: offset, turn, scale. With position (1,0,0), no turn and
    // scale 2, the point (5,0,0) becomes (5 - 1) / 2 = 2 on x.
    return SafeDivide(localRotation_.Inverse() * (inParent - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Transform* parentTransform = parent();
    // A vector has no place, so no offset is subtracted at any level.
    Vector3 inParent = parentTransform ? parentTransform->InverseTransformVector(v) : v;
    return SafeDivide(localRotation_.Inverse() * inParent, localScale_);
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    // A target within about a millionth of a unit gives no usable direction; the rotation is kept.
    if (dir.SqrMagnitude() < 1e-12f)
        return;
    set_rotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; the setter normalizes, so
    // repeated turns don't drift in length.
    set_localRotation(localRotation_ * Quaternion::Euler(eulerDegrees));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    if (newParent == parent())
        return;
    // Without this test the object would end up owned by its own subtree.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        Log::Error("Can not parent '{0}' under its own descendant '{1}'.", self.name(),
                   newParent->gameObject().name());
        return;
    }
    // Read before any link changes, while the old parents still define the world pose.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    // Take ownership out of the old owner.
    std::unique_ptr<GameObject> owned;
    auto& oldList = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
    for (auto it = oldList.begin(); it != oldList.end(); ++it) {
        if (it->get() == &self) {
            owned = std::move(*it);
            oldList.erase(it);
            break;
        }
    }
    // No link has been changed yet, so an object missing from its owner's list is left as it was.
    if (!owned)
        return;
    ++hierarchyVersion_;
    // The poses are the same, but the ancestors of the whole subtree are not, so the remembered
    // parent space answers must be dropped.
    ++spaceVersion_;

    if (newParent) {
        GameObject& parentObject = newParent->gameObject();
        self.parent_ = &parentObject;
        parent_ = newParent;
        if (self.scene_ != parentObject.scene_)
            self.SetSceneRecursively(parentObject.scene_);
        parentObject.children_.push_back(std::move(owned));
    } else {
        self.parent_ = nullptr;
        parent_ = nullptr;
        self.scene_->roots_.push_back(std::move(owned));
    }
    // Forces a new matrix, and with it a higher changeCount(), even between two identity parents,
    // where parentStamp_ stays 0.
    localChanged_ = true;
    ++writes_;
    if (worldPositionStays) {
        set_position(worldPos);
        set_rotation(worldRot);
        Transform* p = parent();
        // A world scale of 6 under a parent of 2 becomes a local 3. An axis on which the parent's
        // scale is zero gets 0, so its old scale is lost.
        set_localScale(p ? SafeDivide(worldScale, p->lossyScale()) : worldScale);
    }
    // Comes last, so that OnEnable and OnDisable handlers see the new parent and the final pose.
    self.UpdateActiveInHierarchy(self.parent_ ? self.parent_->activeInHierarchy_ : self.scene_->loaded_);
}

int Transform::childCount() const {
    return static_cast<int>(gameObject().children_.size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject().children_;
    if (index < 0 || static_cast<size_t>(index) >= children.size())
        return nullptr;
    return &children[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with the name is taken and there is no going back: with two children
        // named A, "A/B" searches just the first.
        for (const auto& child : current->gameObject().children_) {
            if (child->name() == part) {
                next = &child->transform();
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    // An empty path finds nothing, not this transform; a trailing slash is ignored, so "A/" finds
    // A.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    const GameObject& self = gameObject();
    const auto& list = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &self)
            return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& self = gameObject();
    auto& list = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
    int current = GetSiblingIndex();
    if (current < 0)
        return;
    auto owned = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    // Clamped after the removal, so the index counts the list without this object: in A, B, C,
    // moving A to 1 gives B, A, C, and an index of 9 puts it last.
    size_t target = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(target), std::move(owned));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so each transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor)
            return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent())
        t = p;
    return *t;
}

}  // namespace engine
