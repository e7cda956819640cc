#include "engine/render/Frustum.h"

#include <limits>

namespace engine {

Frustum Frustum::FromMatrix(const Matrix4x4& vp) {
    // Rows of the matrix (it is stored by columns); clip space is GL's, -w..w on every axis.
    auto row = [&](int r) { return Vector4{vp.m[0][r], vp.m[1][r], vp.m[2][r], vp.m[3][r]}; };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const Vector4 planes[6] = {
        {r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w},  // left
        {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},  // right
        {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w},  // bottom
        {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},  // top
        {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w},  // near
        {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w},  // far
    };
    Frustum f;
    for (int i = 0; i < kPlanes; ++i) {
        Vector3 n{planes[i].x, planes[i].y, planes[i].z};
        float len = n.Magnitude();
        float inv = len > 1e-12f ? 1.0f / len : 0.0f;
        n = n * inv;
        f.nx[i] = n.x;
        f.ny[i] = n.y;
        f.nz[i] = n.z;
        f.d[i] = planes[i].w * inv;
    }
    // The padding: no normal, and a distance no sphere is beyond.
    for (int i = kPlanes; i < kLanes; ++i)
        f.d[i] = std::numeric_limits<float>::max();
    return f;
}

}  // namespace engine
