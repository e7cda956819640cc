// World-space collision shapes and the overlap tests between them. A sphere is a capsule whose
// segment has no length, so three tests cover every pair: segment–segment, segment–box, box–box.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct Aabb {
    Vector3 min;
    Vector3 max;

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

enum class ShapeKind : uint8_t { Box, Sphere, Capsule };

struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    // Box: an oriented box with unit, orthogonal axes.
    Vector3 center;
    Vector3 axis[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 halfExtents;
    // Sphere and capsule: every point within `radius` of the segment a..b (a == b for a sphere).
    Vector3 a;
    Vector3 b;
    float radius = 0;
};

// Shapes given in an object's local space, placed by its local-to-world matrix. Scale follows
// the usual engine rules: a box scales per axis; a sphere's radius by the largest axis scale; a
// capsule's height by the scale along its axis and its radius by the larger of the other two. A
// sheared matrix (non-uniform parent scale under a rotated child) is approximated by the nearest
// orthogonal box.
WorldShape MakeBoxShape(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size);
WorldShape MakeSphereShape(const Matrix4x4& localToWorld, const Vector3& center, float radius);
// `direction` is the local axis of the capsule: 0 = x, 1 = y, 2 = z.
WorldShape MakeCapsuleShape(const Matrix4x4& localToWorld, const Vector3& center, float radius, float height,
                            int direction);

Aabb BoundsOf(const WorldShape& shape);
// Half the size of a box's or a sphere's bounds, which are its centre minus and plus this: a
// shape that only moves keeps it.
Vector3 CentredExtent(const WorldShape& shape);

// True when the shapes touch or intersect.
bool ShapesOverlap(const WorldShape& first, const WorldShape& second);

// Squared distance between the segments p0..p1 and q0..q1 (either may be a point).
float SegmentSegmentDistanceSq(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1);
// Squared distance between the segment p0..p1 and a box shape (0 when they intersect).
float SegmentBoxDistanceSq(const Vector3& p0, const Vector3& p1, const WorldShape& box);
bool BoxesOverlap(const WorldShape& first, const WorldShape& second);

}  // namespace engine
