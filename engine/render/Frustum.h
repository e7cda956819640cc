// The six planes of a view volume, taken from a projection × view matrix, for sphere tests.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

namespace engine {

struct Frustum {
    // Plane i: dot(normal, p) + d >= 0 inside; normals are unit length.
    Vector3 normal[6];
    float d[6] = {};

    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    bool IntersectsSphere(const Vector3& center, float radius) const;
};

// Whether a camera draws an item: its layer is in the culling mask and its bounding sphere meets
// the view volume (items with a negative radius are never culled).
bool CameraDraws(const CameraView& camera, const Frustum& frustum, const DrawItem& item);

}  // namespace engine
