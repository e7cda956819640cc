// Position, rotation and scale of an object relative to its parent, and the hierarchy walk. The
// children themselves are owned by the GameObject. The transform caches its local matrix, its world
// matrix and its world rotation; a write marks only the transform itself, and a read checks the
// stamps up the parent chain, so a moved object never walks its subtree.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform final : public Component {
public:
    // Local space.
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void set_localPosition(const Vector3& p);
    void set_localRotation(const Quaternion& q);
    void set_localScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void set_localEulerAngles(const Vector3& e) { set_localRotation(Quaternion::Euler(e)); }

    // World space.
    Vector3 position() const;
    void set_position(const Vector3& p);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }

    const Matrix4x4& localToWorldMatrix() const {
        Refresh();
        return world_;
    }
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(const Vector3& v) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return rotation().Inverse() * d; }

    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up()) {
        LookAt(target.position(), worldUp);
    }
    // Turns about the local axes by Euler angles in degrees (self space).
    void Rotate(const Vector3& eulerDegrees);
    void Translate(const Vector3& delta) { set_position(position() + delta); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: to the root of its scene). With
    // `worldPositionStays` the world pose is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;  // authored order, inactive children included
    // Finds a descendant by a path of names, "A/B/X". Names compare exactly.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    // A hint that this transform is about to be read: what a read of its world matrix touches is
    // asked to be brought near.
    void Prefetch() const {
        __builtin_prefetch(&parent_);
        __builtin_prefetch(&checkedWrites_);
        __builtin_prefetch(&world_);
        __builtin_prefetch(reinterpret_cast<const char*>(&world_) + 63);
    }

    // Grows whenever the world pose may have changed (this transform's, an ancestor's, or a new
    // parent), so that anything cached from the world matrix can tell cheaply that it is stale.
    uint32_t changeCount() const {
        Refresh();
        return changeCount_;
    }
    // Grows whenever any transform of the process gets a new parent, so that anything cached from
    // the hierarchy (a collider's body on an ancestor) can tell cheaply that it may be stale.
    static uint64_t HierarchyVersion() { return hierarchyVersion_; }

private:
    friend class GameObject;
    // Brings the cached world matrix and rotation up to date with this transform and its parents.
    // Inline, for the usual case: nothing was written since this transform was last found current.
    void Refresh() const {
        if (checkedWrites_ != writes_)
            RefreshChain();
    }
    void RefreshChain() const;  // the stale part of the chain, parents first
    // Whether every ancestor's local pose is the identity: the parent's space is world space, and
    // world reads and writes are the local ones. Kept until some pose turns to or from the identity
    // or some object gets a new parent.
    bool ParentSpaceIsWorld() const {
        return spaceCheckedVersion_ == spaceVersion_ ? parentSpaceIsWorld_ : FindParentSpaceIsWorld();
    }
    bool FindParentSpaceIsWorld() const;
    void RefreshLocal() const;                   // local_ from the local pose
    void Refreshed(uint64_t parentStamp) const;  // world_ was made again
    void LocalPoseWritten(bool linear);

    // What every refresh checks comes first, together in one cache line; the poses follow.
    Transform* parent_ = nullptr;  // the parent object's transform, kept by SetParent and CreateChild
    mutable uint64_t checkedWrites_ = ~0ull;        // writes_ when the chain was last found up to date
    mutable uint64_t stamp_ = 0;                    // unique per world refresh, 0 before the first
    mutable uint64_t parentStamp_ = 0;              // the parent's stamp that world_ was made from
    mutable uint64_t spaceCheckedVersion_ = ~0ull;  // spaceVersion_ when parentSpaceIsWorld_ was found
    mutable uint32_t changeCount_ = 0;
    mutable bool localChanged_ = true;   // the local pose changed since the last refresh
    mutable bool linearChanged_ = true;  // its rotation or scale did: local_ needs a new TRS
    mutable bool rotationStale_ = true;  // world_ changed since worldRotation_ was made
    bool identity_ = true;               // the local pose is the identity (a grouping object)
    bool translationOnly_ = true;        // the local rotation and scale are the identity
    mutable bool parentSpaceIsWorld_ = true;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    mutable Matrix4x4 world_;
    mutable Matrix4x4 local_;  // TRS of the local pose; its translation is written straight in
    mutable Quaternion worldRotation_;
    static inline uint64_t nextStamp_ = 0;
    // Counts local writes and reparenting everywhere: while it stands still, a transform checked
    // once needs no second walk up its parents.
    static inline uint64_t writes_ = 0;
    static inline uint64_t hierarchyVersion_ = 0;
    // Grows whenever a pose turns to or from the identity, or an object gets a new parent.
    static inline uint64_t spaceVersion_ = 0;
};

}  // namespace engine
