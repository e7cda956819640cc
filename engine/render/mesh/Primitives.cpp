#include "engine/render/mesh/Primitives.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh/MeshBuilder.h"

namespace engine::mesh {

namespace {

constexpr float kTwoPi = 2.0f * kPi;

int Segments(int requested, int least) {
    return std::clamp(requested, least, kMaxSegments);
}

float Smoothstep(float a, float b, float x) {
    float t = Mathf::Clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}

// One ring of a surface of revolution: where it is, its normal in the (radius, y) plane, and how it
// is textured and coloured.
struct Ring {
    float radius = 0, y = 0;
    float normalRadius = 0, normalY = 0;
    float v = 0;  // texture coordinate along the profile, 0 at the top
    Color color = Color::White();
    bool fixedUv = false;  // use `uv` for every vertex of the ring
    Vector2 uv;
};

Ring MakeRing(float radius, float y, float normalRadius, float normalY, float v = 0) {
    Ring r;
    r.radius = radius;
    r.y = y;
    r.normalRadius = normalRadius;
    r.normalY = normalY;
    r.v = v;
    return r;
}

// Revolves the rings about y; `uvAt` (when given) maps (ring, angle) to texture coordinates.
template <class UvFn>
void Revolve(MeshBuilder& b, const std::vector<Ring>& rings, int segments, const Color& tint, UvFn uvAt) {
    segments = Segments(segments, 3);
    uint32_t base = static_cast<uint32_t>(b.vertexCount());
    uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (const Ring& ring : rings) {
        for (int j = 0; j <= segments; ++j) {
            // The last column repeats the first one's position exactly so the seam has no crack.
            int jj = j == segments ? 0 : j;
            float a = kTwoPi * static_cast<float>(jj) / static_cast<float>(segments);
            float c = std::cos(a), s = std::sin(a);
            Vector3 p{ring.radius * c, ring.y, ring.radius * s};
            Vector3 n{ring.normalRadius * c, ring.normalY, ring.normalRadius * s};
            float u = static_cast<float>(j) / static_cast<float>(segments);
            Vector2 uv = ring.fixedUv ? ring.uv : uvAt(ring, u);
            b.AddVertex(p, n, uv, ring.color * tint);
        }
    }
    for (size_t k = 0; k + 1 < rings.size(); ++k)
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            uint32_t a = base + static_cast<uint32_t>(k) * stride + j;
            uint32_t bb = a + 1, c = a + stride + 1, d = a + stride;
            b.AddTriangleFacingNormals(a, bb, c);
            b.AddTriangleFacingNormals(a, c, d);
        }
}

void Revolve(MeshBuilder& b, const std::vector<Ring>& rings, int segments, const Color& tint) {
    Revolve(b, rings, segments, tint, [](const Ring& ring, float u) { return Vector2{u, ring.v}; });
}

// Rings of a profile, with normals from its segments (split at sharp points).
std::vector<Ring> ProfileRings(const std::vector<ProfilePoint>& profile) {
    std::vector<Ring> rings;
    size_t n = profile.size();
    if (n < 2)
        return rings;
    std::vector<float> lengths(n, 0.0f);
    for (size_t i = 1; i < n; ++i)
        lengths[i] = lengths[i - 1] +
                     std::hypot(profile[i].radius - profile[i - 1].radius, profile[i].y - profile[i - 1].y);
    float total = std::max(lengths.back(), 1e-6f);
    auto segmentNormal = [&](size_t i) {  // of the segment i -> i + 1
        float dr = profile[i + 1].radius - profile[i].radius, dy = profile[i + 1].y - profile[i].y;
        float len = std::max(std::hypot(dr, dy), 1e-9f);
        return Vector2{dy / len, -dr / len};
    };
    for (size_t i = 0; i < n; ++i) {
        const ProfilePoint& p = profile[i];
        float v = 1.0f - lengths[i] / total;
        auto add = [&](Vector2 nrm) { rings.push_back(MakeRing(p.radius, p.y, nrm.x, nrm.y, v)); };
        bool first = i == 0, last = i + 1 == n;
        if (first || last) {
            Vector2 nrm = segmentNormal(first ? 0 : n - 2);
            // A smooth end on the axis is a pole: its normal is the axis.
            if (p.radius <= 1e-6f && !p.sharp)
                nrm = {0.0f, nrm.y >= 0 ? 1.0f : -1.0f};
            add(nrm);
        } else if (p.sharp) {
            add(segmentNormal(i - 1));
            add(segmentNormal(i));
        } else {
            Vector2 a = segmentNormal(i - 1), c = segmentNormal(i);
            Vector2 sum = a + c;
            float len = sum.Magnitude();
            add(len > 1e-6f ? sum / len : c);
        }
    }
    return rings;
}

// Rings of a circle arc of `radius` about (centerRadius, centerY), angles in radians measured from
// +radius towards +y, normals pointing out of the circle.
void ArcRings(std::vector<Ring>& rings, float centerRadius, float centerY, float radius, float from, float to,
              int steps) {
    for (int i = 0; i <= steps; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        float c = std::cos(a), s = std::sin(a);
        float r = centerRadius + radius * c;
        if (std::fabs(r) < 1e-6f)
            r = 0;  // exactly on the axis, so the pole closes
        rings.push_back(MakeRing(r, centerY + radius * s, c, s));
    }
}

// Texture coordinates along the rings by arc length, 0 at the top.
void AssignV(std::vector<Ring>& rings) {
    std::vector<float> len(rings.size(), 0.0f);
    for (size_t i = 1; i < rings.size(); ++i)
        len[i] = len[i - 1] + std::hypot(rings[i].radius - rings[i - 1].radius, rings[i].y - rings[i - 1].y);
    float total = std::max(len.empty() ? 0.0f : len.back(), 1e-6f);
    for (size_t i = 0; i < rings.size(); ++i)
        rings[i].v = 1.0f - len[i] / total;
}

}  // namespace

MeshPtr Box(const Vector3& size, const Color& color) {
    MeshBuilder b;
    Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // Two axes across the face, chosen so that the corner order below runs clockwise seen from
        // outside.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        Vector3 v = Vector3::Cross(n, u);
        Vector3 c = Vector3::Scale(n, h);
        Vector3 du = Vector3::Scale(u, h), dv = Vector3::Scale(v, h);
        uint32_t i0 = b.AddVertex(c - du - dv, n, {0, 1}, color);
        uint32_t i1 = b.AddVertex(c + du - dv, n, {1, 1}, color);
        uint32_t i2 = b.AddVertex(c + du + dv, n, {1, 0}, color);
        uint32_t i3 = b.AddVertex(c - du + dv, n, {0, 0}, color);
        b.AddTriangleFacingNormals(i0, i1, i2);
        b.AddTriangleFacingNormals(i0, i2, i3);
    }
    return b.Build();
}

MeshPtr Lathe(const std::vector<ProfilePoint>& profile, int segments, const Color& color) {
    MeshBuilder b;
    Revolve(b, ProfileRings(profile), segments, color);
    return b.Build();
}

MeshPtr Sphere(float radius, int segments, int rings, const Color& color) {
    std::vector<Ring> r;
    ArcRings(r, 0, 0, radius, -kPi / 2, kPi / 2, Segments(rings, 2));
    AssignV(r);
    MeshBuilder b;
    Revolve(b, r, segments, color);
    return b.Build();
}

MeshPtr Cylinder(float radius, float height, int segments, const Color& color) {
    float h = height * 0.5f;
    return Lathe({{0, -h}, {radius, -h, true}, {radius, h, true}, {0, h}}, segments, color);
}

MeshPtr Capsule(float radius, float height, int segments, const Color& color) {
    float half = std::max(height * 0.5f - radius, 0.0f);
    int steps = std::max(4, Segments(segments, 3) / 4);
    std::vector<Ring> r;
    ArcRings(r, 0, -half, radius, -kPi / 2, 0, steps);
    ArcRings(r, 0, half, radius, 0, kPi / 2, steps);
    AssignV(r);
    MeshBuilder b;
    Revolve(b, r, segments, color);
    return b.Build();
}

MeshPtr Torus(float majorRadius, float minorRadius, int segments, int sides, const Color& color) {
    MeshBuilder b;
    GridSurface s;
    s.columns = Segments(segments, 3);
    s.rows = Segments(sides, 3);
    auto ringAngle = [](float v) { return (v >= 1.0f ? 0.0f : v) * kTwoPi; };  // closes the tube exactly
    s.position = [=](float u, float v) {
        float a = u * kTwoPi, t = ringAngle(v);
        float r = majorRadius + minorRadius * std::cos(t);
        return Vector3{r * std::cos(a), minorRadius * std::sin(t), r * std::sin(a)};
    };
    s.normalAt = [=](float u, float v) {
        float a = u * kTwoPi, t = ringAngle(v);
        return Vector3{std::cos(t) * std::cos(a), std::sin(t), std::cos(t) * std::sin(a)};
    };
    s.inside = [=](float u, float) {
        float a = u * kTwoPi;
        return Vector3{majorRadius * std::cos(a), 0, majorRadius * std::sin(a)};
    };
    s.color = [=](float, float) { return color; };
    AddGrid(b, s);
    return b.Build();
}

MeshPtr RoundedBox(const Vector3& size, float radius, int cornerSegments, const Color& color) {
    Vector3 h = size * 0.5f;
    radius = Mathf::Clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    Vector3 inner = h - Vector3{radius, radius, radius};
    int n = std::clamp(cornerSegments, 1, kMaxCornerSegments);
    // Face coordinates from -half to +half, dense across the rounded bands: the band steps are
    // spaced by equal angles (tan), the flat middle is one step.
    auto coords = [&](float half, float in) {
        std::vector<float> c;
        for (int k = n; k >= 1; --k)
            c.push_back(
                -(in + radius * std::tan(0.25f * kPi * static_cast<float>(k) / static_cast<float>(n))));
        c.push_back(-in);
        if (in > 1e-6f)
            c.push_back(in);
        for (int k = 1; k <= n; ++k)
            c.push_back(in + radius * std::tan(0.25f * kPi * static_cast<float>(k) / static_cast<float>(n)));
        c.front() = -half;  // exactly on the box so faces meet at shared positions
        c.back() = half;
        return c;
    };
    MeshBuilder b;
    auto emitFace = [&](int axis, float sign) {
        int ua = (axis + 1) % 3, va = (axis + 2) % 3;
        std::vector<float> cu = coords(h[ua], inner[ua]), cv = coords(h[va], inner[va]);
        uint32_t base = static_cast<uint32_t>(b.vertexCount());
        for (size_t j = 0; j < cv.size(); ++j)
            for (size_t i = 0; i < cu.size(); ++i) {
                Vector3 p;
                p[axis] = sign * h[axis];
                p[ua] = cu[i];
                p[va] = cv[j];
                Vector3 clamped{Mathf::Clamp(p.x, -inner.x, inner.x), Mathf::Clamp(p.y, -inner.y, inner.y),
                                Mathf::Clamp(p.z, -inner.z, inner.z)};
                Vector3 dir = (p - clamped).Normalized();
                Vector3 q = radius > 0 ? clamped + dir * radius : p;
                Vector2 uv{(cu[i] / h[ua]) * 0.5f + 0.5f, 0.5f - (cv[j] / h[va]) * 0.5f};
                b.AddVertex(q, radius > 0 ? dir : p.Normalized(), uv, color);
            }
        uint32_t stride = static_cast<uint32_t>(cu.size());
        for (uint32_t j = 0; j + 1 < cv.size(); ++j)
            for (uint32_t i = 0; i + 1 < stride; ++i) {
                uint32_t a = base + j * stride + i;
                b.AddTriangleFacingNormals(a, a + 1, a + stride + 1);
                b.AddTriangleFacingNormals(a, a + stride + 1, a + stride);
            }
    };
    for (int axis = 0; axis < 3; ++axis) {
        emitFace(axis, 1.0f);
        emitFace(axis, -1.0f);
    }
    return b.Build();
}

MeshPtr Plane(float width, float depth, int xSegments, int zSegments, const Color& color, Vector2 uvScale) {
    MeshBuilder b;
    int nx = Segments(xSegments, 1), nz = Segments(zSegments, 1);
    for (int j = 0; j <= nz; ++j)
        for (int i = 0; i <= nx; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(nx),
                  v = static_cast<float>(j) / static_cast<float>(nz);
            b.AddVertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::Up(),
                        {u * uvScale.x, (1.0f - v) * uvScale.y}, color);
        }
    uint32_t stride = static_cast<uint32_t>(nx + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(nz); ++j)
        for (uint32_t i = 0; i < static_cast<uint32_t>(nx); ++i) {
            uint32_t a = j * stride + i;
            b.AddTriangleFacingNormals(a, a + 1, a + stride + 1);
            b.AddTriangleFacingNormals(a, a + stride + 1, a + stride);
        }
    return b.Build();
}

MeshPtr Cone(const ConeParams& p) {
    const float rb = std::max(0.0f, p.bottomRadius), rt = std::max(0.0f, p.topRadius), h = p.height;
    MeshBuilder b;
    if (!p.waffle) {
        std::vector<ProfilePoint> profile{{0, 0, rb <= 1e-6f}};
        if (rb > 1e-6f)
            profile.push_back({rb, 0, true});
        profile.push_back({rt, h, true});
        if (rt > 1e-6f)
            profile.push_back({0, h});
        else
            profile.back().sharp = true;
        Revolve(b, ProfileRings(profile), p.segments, p.color);
        return b.Build();
    }

    // The waffle's side stops below the rim, where a rounded lip takes over; the top is a recessed
    // disc under the cream.
    const float lip = Mathf::Clamp(p.lipRadius, 0.0f, h * 0.2f);
    const float sideTop = h - 2 * lip;
    const float slant = std::hypot(h, rt - rb);
    const float sinA = slant > 1e-6f ? (rt - rb) / slant : 0.0f;
    auto radiusAt = [&](float y) { return rb + (rt - rb) * (y / h); };

    std::vector<ProfilePoint> side{{0, 0, rb <= 1e-6f}};
    if (rb > 1e-6f)
        side.push_back({rb, 0, true});
    side.push_back({radiusAt(sideTop), sideTop, true});
    std::vector<Ring> rings = ProfileRings(side);
    const size_t sideRings = rings.size();

    const Color toasted{0.96f, 0.86f, 0.76f, 1};
    const Vector2 cellCentre{0.5f, 0.0f};  // inside a diamond of WaffleTexture: plain dough
    std::vector<Ring> lipRings;
    ArcRings(lipRings, rt - lip * 0.3f, h - lip, lip, -kPi / 2, kPi, 8);
    lipRings.front().normalRadius = 0;  // the underside of the lip faces down
    lipRings.front().normalY = -1;
    float capY = h - lip * 0.8f;
    lipRings.push_back(lipRings.back());
    lipRings.back().normalRadius = 0;  // the edge of the recessed top: split normal
    lipRings.back().normalY = 1;
    lipRings.push_back(MakeRing(0, capY, 0, 1));
    Ring start = MakeRing(radiusAt(sideTop), sideTop, 0, -1);  // the step from the side out to the lip
    rings.push_back(start);
    for (Ring& r : lipRings)
        rings.push_back(r);
    for (size_t i = sideRings; i < rings.size(); ++i) {
        rings[i].fixedUv = true;
        rings[i].uv = cellCentre;
        rings[i].color = toasted;
    }
    rings.back().color = toasted * Color{0.85f, 0.85f, 0.85f, 1};
    rings[rings.size() - 2].color = rings.back().color;

    const float cell = std::max(p.waffleCell, 1e-3f);
    Revolve(b, rings, p.segments, p.color, [&](const Ring& ring, float u) {
        // A flat waffle sheet rolled into the cone: unroll the side to a disc sector.
        float theta = u * kTwoPi;
        if (sinA <= 1e-6f)
            return Vector2{theta * ring.radius / cell, ring.y / cell};
        float s = ring.radius / sinA;  // distance from the (possibly virtual) apex
        float phi = theta * sinA;
        return Vector2{s * std::cos(phi) / cell, s * std::sin(phi) / cell};
    });
    return b.Build();
}

TexturePtr WaffleTexture(int size, const Color& dough, const Color& groove) {
    size = std::clamp(size, 8, 1024);
    auto tex = std::make_shared<TextureData>();
    tex->id = TextureData::NextId();
    tex->width = tex->height = size;
    tex->wrap = TextureWrap::Repeat;
    tex->mipmaps = true;
    tex->rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const float width = 0.09f;  // groove half-width, in units of the diamond spacing
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float x = (static_cast<float>(px) + 0.5f) / static_cast<float>(size);
            float y = (static_cast<float>(py) + 0.5f) / static_cast<float>(size);
            float a = x + y, d = x - y;
            float fa = a - std::floor(a), fd = d - std::floor(d);
            float da = std::min(fa, 1 - fa), dd = std::min(fd, 1 - fd);
            float dist = std::min(da, dd);
            // Raised cells: full height inside, sloping into the groove.
            float height = Smoothstep(width * 0.5f, width * 1.8f, dist);
            // Walls facing the light (up-left in the picture) are lighter.
            float side = da < dd ? (fa < 0.5f ? 1.0f : -1.0f) : (fd < 0.5f ? -1.0f : 1.0f);
            float wall = (1 - height) * Smoothstep(0, width, dist);
            float shade = 1.0f + 0.18f * side * wall + 0.06f * (height - 0.5f);
            Color c = Color::Lerp(groove, dough, height);
            uint8_t* out =
                &tex->rgba[(static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)) *
                           4];
            out[0] = static_cast<uint8_t>(Mathf::Clamp01(c.r * shade) * 255.0f + 0.5f);
            out[1] = static_cast<uint8_t>(Mathf::Clamp01(c.g * shade) * 255.0f + 0.5f);
            out[2] = static_cast<uint8_t>(Mathf::Clamp01(c.b * shade) * 255.0f + 0.5f);
            out[3] = 255;
        }
    return tex;
}

namespace {

// The centre line of the swirl and the tube radius along it, t in 0..1. The coils narrow but stay
// wider than the tube (a tighter coil would fold the tube through itself); over the last stretch the
// line leaves the coil for a point above the middle, where the tube ends in the tip.
struct SwirlPath {
    const CreamSwirlParams& p;
    float tipLength = 0.12f;

    Vector3 Coil(float t) const {
        float theta = Theta(t);
        float r = p.radius * (1 - 0.8f * t);
        // The climb per turn follows the tube's thickness so that the coils rest on each other.
        float y = p.height * (t - 0.3f * t * t) / 0.7f;
        return {r * std::cos(theta), y, r * std::sin(theta)};
    }
    Vector3 Center(float t) const {
        float s = Smoothstep(1 - tipLength, 1, t);
        Vector3 tip{0, p.height + Thickness(1) * 1.4f, 0};
        return Vector3::LerpUnclamped(Coil(t), tip, s * s);
    }
    float Thickness(float t) const { return p.tubeRadius * (1 - 0.65f * t); }
    float Theta(float t) const { return kTwoPi * p.turns * t + p.angle * kDeg2Rad; }
    float Speed(float t) const {
        float dt = 1e-3f;
        return (Center(std::min(t + dt, 1.0f)) - Center(std::max(t - dt, 0.0f))).Magnitude() /
               (std::min(t + dt, 1.0f) - std::max(t - dt, 0.0f));
    }
    // Part of t that spans about one tube radius along the line: the length of a rounded end.
    float CapLength(float t) const { return Thickness(t) / std::max(Speed(t), 1e-4f); }
};

}  // namespace

MeshPtr CreamSwirl(const CreamSwirlParams& params) {
    SwirlPath path{params};
    const float t0 = Mathf::Clamp01(std::min(params.start, params.end));
    const float t1 = Mathf::Clamp01(std::max(params.start, params.end));
    const bool tipEnd = t1 >= 1.0f - 1e-6f;
    auto capAt = [&](float t) { return std::min(path.CapLength(t), 0.3f * (t1 - t0)); };
    const float capStart = capAt(t0);
    const float capEnd = tipEnd ? std::min(path.tipLength, 0.5f * (t1 - t0)) : capAt(t1);
    const int startRows = 6, endRows = tipEnd ? 12 : 6;
    // Worked out in double and clamped before it becomes an int: the product may be anything.
    const double wantedRows =
        std::ceil(static_cast<double>(std::min(params.segmentsPerTurn, kMaxSegments)) *
                  std::min(params.turns, kMaxSwirlTurns) * (t1 - t0 - capStart - capEnd));
    const int bodyRows =
        std::isnan(wantedRows)
            ? 2
            : static_cast<int>(std::clamp(wantedRows, 2.0, static_cast<double>(kMaxSwirlRows)));
    const int rows = bodyRows + startRows + endRows;

    // Row parameter to (t, radius factor): quarter-circle ends, a pointed tip at the very top.
    auto along = [&](float v, float& t, float& factor) {
        float k = v * static_cast<float>(rows);
        if (k < startRows) {
            float a = 0.5f * kPi * k / startRows;
            t = t0 + capStart * (1 - std::cos(a));
            factor = std::sin(a);
        } else if (k > rows - endRows) {
            float q = (static_cast<float>(rows) - k) / endRows;  // 1 at the cap's start, 0 at the end
            if (tipEnd) {
                t = t1 - capEnd * q;
                factor = std::pow(std::max(q, 0.0f), 0.75f);
            } else {
                float a = 0.5f * kPi * q;
                t = t1 - capEnd * (1 - std::cos(a));
                factor = std::sin(a);
            }
        } else {
            float q = (k - startRows) / static_cast<float>(bodyRows);
            t = t0 + capStart + q * (t1 - t0 - capStart - capEnd);
            factor = 1;
        }
    };
    auto frame = [&](float t, Vector3& c, Vector3& bx, Vector3& by) {
        c = path.Center(t);
        float dt = 1e-3f;
        Vector3 tangent =
            (path.Center(std::min(t + dt, 1.0f)) - path.Center(std::max(t - dt, 0.0f))).Normalized();
        float theta = path.Theta(t);
        Vector3 radial{std::cos(theta), 0, std::sin(theta)};
        bx = (radial - tangent * Vector3::Dot(radial, tangent)).Normalized();
        by = Vector3::Cross(tangent, bx);
    };
    auto position = [&](float u, float v) {
        float t, factor;
        along(Mathf::Clamp01(v), t, factor);
        Vector3 c, bx, by;
        frame(t, c, bx, by);
        float phi = u * kTwoPi + 2.5f * t;  // the ridges turn slowly, as a turning nozzle leaves them
        float ridge = params.ridges > 0 ? 1 + params.ridgeDepth * std::cos(params.ridges * phi) : 1.0f;
        float r = path.Thickness(t) * factor * ridge;
        if (factor <= 0)
            return c;  // the very end: one point
        return c + (bx * std::cos(phi) + by * std::sin(phi)) * r;
    };

    MeshBuilder b;
    GridSurface s;
    s.columns = Segments(params.sides, 6);
    s.rows = rows;
    s.position = position;
    s.inside = [&](float, float v) {
        float t, factor;
        along(Mathf::Clamp01(v), t, factor);
        return path.Center(t);
    };
    // Normals from the surface's slopes, taken a hair inside the closed ends where the rings
    // shrink to a point.
    s.normalAt = [&](float u, float v) {
        float eps = 0.05f / static_cast<float>(rows);
        float vc = Mathf::Clamp(v, eps * 4, 1 - eps * 4);
        float du = 0.25f / static_cast<float>(s.columns);
        Vector3 pu = (position(u + du, vc) - position(u - du, vc)).Normalized();
        Vector3 pv = (position(u, vc + eps) - position(u, vc - eps)).Normalized();
        Vector3 n = Vector3::Cross(pu, pv).Normalized();
        Vector3 out = position(u, vc) - s.inside(u, vc);
        if (Vector3::Dot(n, out) < 0)
            n = -n;
        return n.SqrMagnitude() > 0.5f ? n : Vector3::Up();
    };
    s.color = [&](float, float) { return params.color; };
    AddGrid(b, s);
    return b.Build();
}

std::vector<MeshPtr> CreamLayers(const CreamSwirlParams& params, int layers) {
    std::vector<MeshPtr> out;
    SwirlPath path{params};
    layers = std::max(1, layers);
    float span = params.end - params.start;
    for (int i = 0; i < layers; ++i) {
        CreamSwirlParams p = params;
        // Neighbouring layers overlap by a tube radius, so the rounded end of one hides inside the
        // next and the colours meet in a clean ring.
        float a = params.start + span * static_cast<float>(i) / static_cast<float>(layers);
        float z = params.start + span * static_cast<float>(i + 1) / static_cast<float>(layers);
        p.start = i > 0 ? a - path.CapLength(a) : a;
        p.end = i + 1 < layers ? z + path.CapLength(z) : z;
        out.push_back(CreamSwirl(p));
    }
    return out;
}

}  // namespace engine::mesh
