/*
 * Places boxes, spheres and capsules in the world and decides whether two of them meet. The Make
 * functions fold the matrix's scale into half extents, radius and segment ends, so the tests work
 * on a WorldShape alone and never need the matrix again. ShapesOverlap then sends each pair to the
 * separating axis test or to a segment distance, which it compares with the squared radius.
 * Nothing is kept between calls.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// A squared length, so 1e-12 stands for a length of 1e-6. Where it is multiplied by other squared
// lengths it acts as a relative limit instead.
constexpr float kTinySq = 1e-12f;

// The first index of `m` is the column, so column 0 is where the matrix sends the local x axis.
Vector3 Column(const Matrix4x4& m, int i) {
    return {m.m[i][0], m.m[i][1], m.m[i][2]};
}

// Unit, mutually orthogonal axes closest to the matrix columns (Gram-Schmidt in column order); a
// column that vanishes (zero scale) gets any axis that completes the frame.
void OrthonormalFrame(const Vector3 (&columns)[3], Vector3 (&axes)[3]) {
    bool have[3] = {false, false, false};
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        Vector3 v = columns[i];
        // Columns that vanished earlier are skipped: their axes are not filled in until the end
        // and must not bend this one.
        for (int j = 0; j < i; ++j)
            if (have[j])
                v -= axes[j] * Vector3::Dot(v, axes[j]);
        // The remainder is judged against the column's own length, so a long column nearly
        // parallel to an earlier one also counts as vanished. A column of length 1000 needs a
        // remainder longer than 0.001.
        if (v.SqrMagnitude() > kTinySq * std::max(1.0f, columns[i].SqrMagnitude())) {
            axes[i] = v.Normalized();
            have[i] = true;
            ++count;
        }
    }
    if (count == 3)
        return;
    if (count == 0) {
        axes[0] = Vector3::Right();
        axes[1] = Vector3::Up();
        axes[2] = Vector3::Forward();
        return;
    }
    // The world axis least aligned with the known one leaves the longest remainder after
    // projection, so normalising it is well conditioned. For a known axis (0, 1, 0) that is Right.
    if (count == 1) {
        int k = have[0] ? 0 : (have[1] ? 1 : 2);
        const Vector3 world[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
        Vector3 helper = world[0];
        for (const Vector3& w : world)
            if (std::fabs(Vector3::Dot(w, axes[k])) < std::fabs(Vector3::Dot(helper, axes[k])))
                helper = w;
        int m = (k + 1) % 3;
        axes[m] = (helper - axes[k] * Vector3::Dot(helper, axes[k])).Normalized();
        have[m] = true;
    }
    // Exactly one axis is missing by now. The cyclic order gives it the right sign: a missing y is
    // z cross x.
    int missing = !have[0] ? 0 : (!have[1] ? 1 : 2);
    axes[missing] = Vector3::Cross(axes[(missing + 1) % 3], axes[(missing + 2) % 3]);
}

// The lengths are the scale along each local axis, measured before any orthogonalisation.
void ColumnsAndLengths(const Matrix4x4& m, Vector3 (&columns)[3], float (&lengths)[3]) {
    for (int i = 0; i < 3; ++i) {
        columns[i] = Column(m, i);
        lengths[i] = columns[i].Magnitude();
    }
}

}  // namespace

WorldShape MakeBoxShape(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size) {
    Vector3 columns[3];
    float lengths[3];
    ColumnsAndLengths(localToWorld, columns, lengths);
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = localToWorld.MultiplyPoint3x4(center);
    OrthonormalFrame(columns, s.axis);
    // A size of 2 along a column of length 3 gives a half extent of 3. Negative sizes count as
    // positive, which keeps the extents usable as limits in the tests.
    s.halfExtents = {std::fabs(size.x) * 0.5f * lengths[0], std::fabs(size.y) * 0.5f * lengths[1],
                     std::fabs(size.z) * 0.5f * lengths[2]};
    s.a = s.b = s.center;
    return s;
}

WorldShape MakeSphereShape(const Matrix4x4& localToWorld, const Vector3& center, float radius) {
    Vector3 columns[3];
    float lengths[3];
    ColumnsAndLengths(localToWorld, columns, lengths);
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = s.a = s.b = localToWorld.MultiplyPoint3x4(center);
    // A radius of 0.5 under a scale of (1, 2, 3) becomes 1.5.
    s.radius = std::fabs(radius) * std::max({lengths[0], lengths[1], lengths[2]});
    return s;
}

WorldShape MakeCapsuleShape(const Matrix4x4& localToWorld, const Vector3& center, float radius, float height,
                            int direction) {
    Vector3 columns[3];
    float lengths[3];
    ColumnsAndLengths(localToWorld, columns, lengths);
    // Keeps the index inside the three columns: a direction of 7 acts as 2.
    int k = std::clamp(direction, 0, 2);
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = localToWorld.MultiplyPoint3x4(center);
    s.radius = std::fabs(radius) * std::max(lengths[(k + 1) % 3], lengths[(k + 2) % 3]);
    // Height counts the caps: a capsule shorter than its diameter is a sphere.
    float half = std::max(std::fabs(height) * 0.5f * lengths[k] - s.radius, 0.0f);
    // An axis scaled to nothing has no direction to normalise. The zero vector puts both ends on
    // the centre and avoids a division by zero.
    Vector3 axis = lengths[k] * lengths[k] > kTinySq ? columns[k] / lengths[k] : Vector3{};
    // Height 2 and radius 0.5 at unit scale give a `half` of 0.5: the ends lie 1 apart and the
    // caps add the other 1.
    s.a = s.center - axis * half;
    s.b = s.center + axis * half;
    return s;
}

// A capsule gets its radius alone, without the reach of its segment, so BoundsOf works out
// capsules from their ends instead.
Vector3 CentredExtent(const WorldShape& s) {
    if (s.kind != ShapeKind::Box)
        return {s.radius, s.radius, s.radius};
    // Each half edge adds its absolute share along world axis j. A unit cube turned 45 degrees
    // about z reaches 0.5 * 0.707 twice, about 0.707, along x and y.
    Vector3 extent;
    for (int j = 0; j < 3; ++j)
        extent[j] = std::fabs(s.axis[0][j]) * s.halfExtents.x + std::fabs(s.axis[1][j]) * s.halfExtents.y +
                    std::fabs(s.axis[2][j]) * s.halfExtents.z;
    return extent;
}

Aabb BoundsOf(const WorldShape& s) {
    if (s.kind == ShapeKind::Box) {
        const Vector3 extent = CentredExtent(s);
        return {s.center - extent, s.center + extent};
    }
    Vector3 r{s.radius, s.radius, s.radius};
    Vector3 lo{std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::min(s.a.z, s.b.z)};
    Vector3 hi{std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y), std::max(s.a.z, s.b.z)};
    return {lo - r, hi + r};
}

// Minimises the distance over s on the first segment and t on the second, both in 0..1. It solves
// for s on the infinite lines, derives t, and recomputes s if t had to be clamped.
float SegmentSegmentDistanceSq(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1) {
    Vector3 d1 = p1 - p0;
    Vector3 d2 = q1 - q0;
    Vector3 r = p0 - q0;
    float a = Vector3::Dot(d1, d1);
    float e = Vector3::Dot(d2, d2);
    float f = Vector3::Dot(d2, r);
    float s = 0;
    float t = 0;
    if (a <= kTinySq && e <= kTinySq)
        return Vector3::Dot(r, r);
    // The first segment is a point, so t is its projection onto the second; s stays 0.
    if (a <= kTinySq) {
        t = Mathf::Clamp01(f / e);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= kTinySq) {
            s = Mathf::Clamp01(-c / a);
        } else {
            float b = Vector3::Dot(d1, d2);
            // Equals a * e times the squared sine of the angle between the segments, hence the
            // limit relative to a * e.
            float denom = a * e - b * b;
            // Parallel segments: any s works as a start; the clamps below find the closest pair.
            s = denom > kTinySq * a * e ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // With t fixed at an end, the best s is that end's projection onto the first segment.
            // For (0,0,0)..(1,0,0) and (3,1,0)..(5,1,0), s starts at 0 and t comes out as -1.5; t
            // becomes 0, s becomes 1 and the result is 5.
            if (t < 0) {
                t = 0;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    Vector3 gap = (p0 + d1 * s) - (q0 + d2 * t);
    return gap.SqrMagnitude();
}

float SegmentBoxDistanceSq(const Vector3& p0, const Vector3& p1, const WorldShape& box) {
    // In the box's frame the squared distance of p(t) to the box is a sum over the axes of a
    // clamped square: a quadratic in t between the points where p(t) crosses a face plane. Find
    // those points, then minimise each quadratic piece exactly.
    Vector3 d = p0 - box.center;
    Vector3 dir = p1 - p0;
    float p[3], e[3], h[3];
    for (int i = 0; i < 3; ++i) {
        p[i] = Vector3::Dot(d, box.axis[i]);
        e[i] = Vector3::Dot(dir, box.axis[i]);
        h[i] = box.halfExtents[i];
    }
    // Two ends plus at most two face crossings on each of three axes.
    float ts[8];
    int n = 0;
    ts[n++] = 0.0f;
    ts[n++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // A segment running along these faces does not cross them at a usable t, and dividing by
        // `e` would blow up.
        if (std::fabs(e[i]) <= 1e-12f)
            continue;
        for (float bound : {-h[i], h[i]}) {
            float t = (bound - p[i]) / e[i];
            if (t > 0.0f && t < 1.0f)
                ts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)  // at most eight values
        for (int j = i; j > 0 && ts[j] < ts[j - 1]; --j)
            std::swap(ts[j], ts[j - 1]);
    float best = std::numeric_limits<float>::max();
    for (int k = 0; k + 1 < n; ++k) {
        float ta = ts[k];
        float tb = ts[k + 1];
        // No face is crossed inside a piece, so its midpoint tells which side of each face the
        // whole piece is on.
        float tm = 0.5f * (ta + tb);
        float qa = 0, qb = 0, qc = 0;  // qa t^2 + qb t + qc on this piece
        for (int i = 0; i < 3; ++i) {
            float x = p[i] + tm * e[i];
            float offset;
            if (x > h[i]) {
                offset = p[i] - h[i];
            } else if (x < -h[i]) {
                offset = p[i] + h[i];
            } else {
                // Between the two faces this axis adds no distance.
                continue;
            }
            qa += e[i] * e[i];
            qb += 2.0f * offset * e[i];
            qc += offset * offset;
        }
        // The lowest point of the parabola, held within the piece. A vanishing `qa` means the
        // distance is constant there, so any t serves.
        float t = qa > 1e-20f ? std::clamp(-qb / (2.0f * qa), ta, tb) : ta;
        // Rounding can push a zero distance slightly below zero.
        best = std::min(best, std::max((qa * t + qb) * t + qc, 0.0f));
    }
    return best;
}

bool BoxesOverlap(const WorldShape& A, const WorldShape& B) {
    // Separating axis test over the 15 candidate axes. The loops are unrolled whole, so every
    // index below is a constant.
    constexpr float kParallel = 1e-6f;
    constexpr int kNext[3] = {1, 2, 0};
    constexpr int kPrev[3] = {2, 0, 1};
    float R[3][3], absR[3][3];
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i)
#pragma GCC unroll 3
        for (int j = 0; j < 3; ++j) {
            // Row i holds A's axis i measured along B's axes, so both boxes can be compared in A's
            // frame.
            R[i][j] = Vector3::Dot(A.axis[i], B.axis[j]);
            // When two edges are parallel their cross product is nearly zero, and rounding alone
            // could seem to separate the boxes. The margin tips such cases towards overlap.
            absR[i][j] = std::fabs(R[i][j]) + kParallel;
        }
    Vector3 gap = B.center - A.center;
    float t[3] = {Vector3::Dot(gap, A.axis[0]), Vector3::Dot(gap, A.axis[1]), Vector3::Dot(gap, A.axis[2])};
    const float a[3] = {A.halfExtents.x, A.halfExtents.y, A.halfExtents.z};
    const float b[3] = {B.halfExtents.x, B.halfExtents.y, B.halfExtents.z};
#pragma GCC unroll 3
    // A's face normals: the gap must exceed A's half extent plus B's projected reach. Aligned unit
    // cubes 1.5 apart are separated, as 1.5 is more than about 1.
    for (int i = 0; i < 3; ++i) {
        float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
        if (std::fabs(t[i]) > a[i] + rb)
            return false;
    }
#pragma GCC unroll 3
    // B's face normals; column j of R turns the gap into B's frame.
    for (int j = 0; j < 3; ++j) {
        float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + b[j])
            return false;
    }
#pragma GCC unroll 3
    // Cross products of one edge from each box. They are not normalised, since both sides of the
    // comparison scale by the same length.
    for (int i = 0; i < 3; ++i) {
        const int i1 = kNext[i], i2 = kPrev[i];
#pragma GCC unroll 3
        for (int j = 0; j < 3; ++j) {
            const int j1 = kNext[j], j2 = kPrev[j];
            float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb)
                return false;
        }
    }
    return true;
}

// The segment test takes the box last, so the arguments swap when the box comes first. Squared
// values are compared to avoid a square root, and equality counts as touching.
bool ShapesOverlap(const WorldShape& first, const WorldShape& second) {
    bool firstBox = first.kind == ShapeKind::Box;
    bool secondBox = second.kind == ShapeKind::Box;
    if (firstBox && secondBox)
        return BoxesOverlap(first, second);
    if (firstBox)
        return SegmentBoxDistanceSq(second.a, second.b, first) <= second.radius * second.radius;
    if (secondBox)
        return SegmentBoxDistanceSq(first.a, first.b, second) <= first.radius * first.radius;
    float reach = first.radius + second.radius;
    return SegmentSegmentDistanceSq(first.a, first.b, second.a, second.b) <= reach * reach;
}

}  // namespace engine
