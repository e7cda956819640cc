/*
 * Holds the longer quaternion and matrix routines. Matrices are column-major, with the first index
 * naming the column, so translation sits in m[3] and a product applies its right-hand factor
 * first. The routines lean on each other: View inverts a TRS matrix, and Slerp hands nearly equal
 * rotations to Lerp. Degenerate input gets a fallback in several places, such as identity for a
 * singular matrix or a forward vector of no length.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace engine {

namespace {
// Brings an angle into [0, 360): -90 becomes 270. Values within 1e-4 of a full turn become 0, so a
// rounding error such as -0.00005 does not read as 359.99995.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0)
        d += 360.0f;
    if (d >= 360.0f - 1e-4f)
        d = 0.0f;
    return d;
}
}  // namespace

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz. Read the rotation matrix and solve for x first.
    Quaternion q = Normalized();
    // The sine of the x angle, read from a single element of the rotation matrix.
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    Vector3 e;
    // Reached from about 89.74 degrees of x upwards, where y and z turn about nearly the same
    // axis. It also keeps a sine that rounding pushed past 1 away from asin.
    if (std::fabs(sinX) >= 0.99999f) {
        // Gimbal lock: put all of the remaining turn into y.
        e.x = std::copysign(90.0f, sinX);
        e.y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
        e.z = 0.0f;
    } else {
        e.x = std::asin(sinX) * kRad2Deg;
        e.y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
        e.z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
    }
    // The inverse functions give signed angles, so an x of -30 comes back as 330.
    return {WrapDegrees(e.x), WrapDegrees(e.y), WrapDegrees(e.z)};
}

// Builds three perpendicular unit axes from forward and up, then converts that matrix to a
// quaternion. Up need not be perpendicular to forward, because u is recomputed from f and r.
Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.Normalized();
    // Normalized() returns zero for a vector too short to have a direction, which is what this
    // detects.
    if (f.SqrMagnitude() < kEpsilon)
        return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() < kEpsilon) {
        // Forward parallel to up: pick any right vector.
        r = Vector3::Cross(Vector3::Forward(), f).Normalized();
        // Still zero when f itself lies along z, for instance with z given as up; x is then
        // perpendicular to it.
        if (r.SqrMagnitude() < kEpsilon)
            r = Vector3::Right();
    }
    Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves first for a component that is large enough to divide by, with s being
    // four times that component. A half turn about y has a trace of -1 and m11 = 1, so the third
    // branch gets s = 4 and the result (0, 1, 0, 0).
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping b when the dot product is negative takes the
    // shorter way round.
    float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
    Quaternion q{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                 a.w + (b.w * sign - a.w) * t};
    // A straight mix of two unit quaternions is shorter than unit length, so it has to be scaled
    // back.
    return q.Normalized();
}

// Turns at constant speed along the shorter arc, with t clamped to 0..1. The weights come from the
// angle between the quaternions: at 60 degrees and t = 0.5 both are sin 30 / sin 60 = 0.577.
Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    Quaternion bb = b;
    if (d < 0) {
        d = -d;
        bb = {-b.x, -b.y, -b.z, -b.w};
    }
    // For nearly equal rotations the sine below approaches zero and the division loses precision.
    // This also keeps a dot product rounded above 1 away from acos.
    if (d > 0.9995f)
        return Lerp(a, bb, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + bb.x * wb, a.y * wa + bb.y * wb, a.z * wa + bb.z * wb, a.w * wa + bb.w * wb}
        .Normalized();
}

// Scales, then rotates, then translates a point. The first three columns are the rotated axes,
// each stretched by its own scale factor.
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4x4 out;
    Vector3 cx = r * Vector3::Right() * s.x;
    Vector3 cy = r * Vector3::Up() * s.y;
    Vector3 cz = r * Vector3::Forward() * s.z;
    out.m[0][0] = cx.x, out.m[0][1] = cx.y, out.m[0][2] = cx.z, out.m[0][3] = 0;
    out.m[1][0] = cy.x, out.m[1][1] = cy.y, out.m[1][2] = cy.z, out.m[1][3] = 0;
    out.m[2][0] = cz.x, out.m[2][1] = cz.y, out.m[2][2] = cz.z, out.m[2][3] = 0;
    out.m[3][0] = t.x, out.m[3][1] = t.y, out.m[3][2] = t.z, out.m[3][3] = 1;
    return out;
}

// The planes must differ and the aspect must not be zero. With near 1 and far 3, m[2][2] is 2 and
// m[3][2] is -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // Maps view space (left-handed, +z into the screen) to GL clip space.
    Matrix4x4 p;
    float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
    p.m[0][0] = f / aspect;
    p.m[1][1] = f;
    p.m[2][2] = (zFar + zNear) / (zFar - zNear);
    p.m[2][3] = 1.0f;
    p.m[3][2] = -2.0f * zFar * zNear / (zFar - zNear);
    // The matrix starts as identity, so this 1 must be cleared for w to equal the view-space z.
    p.m[3][3] = 0.0f;
    return p;
}

// Maps the box to -1..1 on each axis without perspective: with left 0 and right 800, x = 0 goes to
// -1 and x = 800 to 1. Opposite sides must differ.
Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 p;
    p.m[0][0] = 2.0f / (right - left);
    p.m[1][1] = 2.0f / (top - bottom);
    p.m[2][2] = 2.0f / (zFar - zNear);
    p.m[3][0] = -(right + left) / (right - left);
    p.m[3][1] = -(top + bottom) / (top - bottom);
    p.m[3][2] = -(zFar + zNear) / (zFar - zNear);
    return p;
}

// The inverse of the camera's placement, because moving the camera one way moves the world the
// other way in view space.
Matrix4x4 Matrix4x4::View(const Vector3& position, const Quaternion& rotation) {
    return TRS(position, rotation, Vector3::One()).Inverse();
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    // Each element is the sum from 0 over k in order; the four rows of a column are summed side
    // by side in one vector, which changes no sum: every lane takes the scalar steps.
    using Column = float __attribute__((vector_size(16)));
    // Four floats to a vector, one vector per matrix column; copying by memcpy avoids reading the
    // float array through another type.
    Column a[4];
    std::memcpy(a, m, sizeof a);
    auto column = [&a](const float(&b)[4]) {
        const Column zero = {0, 0, 0, 0};
        return (((zero + a[0] * b[0]) + a[1] * b[1]) + a[2] * b[2]) + a[3] * b[3];
    };
    const Column s[4] = {column(o.m[0]), column(o.m[1]), column(o.m[2]), column(o.m[3])};
    Matrix4x4 r;
    std::memcpy(r.m, s, sizeof s);
    return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
            m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

// Where w is almost zero there is nothing sensible to divide by, so the coordinates are returned
// undivided.
Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    float w = std::fabs(r.w) > 1e-12f ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}

// Leaves out the translation column, as fits directions and offsets. Scale still applies, so a
// unit vector may not stay one.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

// Computes the cofactors, already arranged as the adjugate, and divides them by the determinant.
Matrix4x4 Matrix4x4::Inverse() const {
    const float* a = Data();
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first four elements, reusing cofactors already computed.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // r is still identity here, so a singular matrix yields identity, not an error. A uniform
    // scale of 1e-7 has a determinant of 1e-21 and counts as singular too.
    if (std::fabs(det) < 1e-20f)
        return r;
    float invDet = 1.0f / det;
    float* out = &r.m[0][0];
    for (int i = 0; i < 16; ++i)
        out[i] = inv[i] * invDet;
    return r;
}

}  // namespace engine
