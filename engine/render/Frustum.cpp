#include "engine/render/Frustum.h"

#include "engine/scene/Layers.h"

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
    for (int i = 0; i < 6; ++i) {
        Vector3 n{planes[i].x, planes[i].y, planes[i].z};
        float len = n.Magnitude();
        float inv = len > 1e-12f ? 1.0f / len : 0.0f;
        f.normal[i] = n * inv;
        f.d[i] = planes[i].w * inv;
    }
    return f;
}

bool Frustum::IntersectsSphere(const Vector3& center, float radius) const {
    for (int i = 0; i < 6; ++i)
        if (Vector3::Dot(normal[i], center) + d[i] < -radius)
            return false;
    return true;
}

bool CameraDraws(const CameraView& camera, const Frustum& frustum, const DrawItem& item) {
    if ((camera.cullingMask & Layers::Mask(item.layer)) == 0)
        return false;
    return item.boundsRadius < 0 || frustum.IntersectsSphere(item.boundsCenter, item.boundsRadius);
}

}  // namespace engine
