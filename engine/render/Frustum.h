// The six planes of a view volume, taken from a projection × view matrix, for sphere tests.
#pragma once

#include <cstring>

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/Layers.h"

namespace engine {

struct Frustum {
    // Plane i: nx·x + ny·y + nz·z + d >= 0 inside; normals are unit length. The planes are kept by
    // component, padded to eight with two that every point is inside, so that a sphere meets all of
    // them in one pass without a branch per plane.
    static constexpr int kPlanes = 6;
    static constexpr int kLanes = 8;
    alignas(16) float nx[kLanes] = {};
    alignas(16) float ny[kLanes] = {};
    alignas(16) float nz[kLanes] = {};
    alignas(16) float d[kLanes] = {};

    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    bool IntersectsSphere(const Vector3& center, float radius) const {
        // Four planes at a time; each distance is summed as Vector3::Dot(normal, center) + d is.
        const float limit = -radius;
        Mask outside = Distances(0, center) < limit;
        outside |= Distances(4, center) < limit;
        return (outside[0] | outside[1] | outside[2] | outside[3]) == 0;
    }
    bool operator==(const Frustum&) const = default;

private:
    using Lanes = float __attribute__((vector_size(16)));
    using Mask = int __attribute__((vector_size(16)));
    static Lanes Load(const float* from) {
        Lanes v;
        std::memcpy(&v, from, sizeof v);
        return v;
    }
    Lanes Distances(int first, const Vector3& c) const {
        return Load(nx + first) * c.x + Load(ny + first) * c.y + Load(nz + first) * c.z + Load(d + first);
    }
};

// Whether a camera draws an item: its layer is in the culling mask and its bounding sphere meets
// the view volume (items with a negative radius are never culled).
inline bool CameraDraws(uint32_t cullingMask, const Frustum& frustum, const DrawItem& item) {
    if ((cullingMask & Layers::Mask(item.layer)) == 0)
        return false;
    return item.boundsRadius < 0 || frustum.IntersectsSphere(item.boundsCenter, item.boundsRadius);
}
inline bool CameraDraws(const CameraView& camera, const Frustum& frustum, const DrawItem& item) {
    return CameraDraws(camera.cullingMask, frustum, item);
}

}  // namespace engine
