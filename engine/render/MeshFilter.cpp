#include "engine/render/MeshFilter.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

struct Sphere {
    Vector3 center;
    float radius = 0;
};

Sphere BoundingSphere(const MeshData& mesh) {
    // The box centre is a good enough sphere centre for the convex-ish shapes the game draws.
    Vector3 lo = mesh.positions.front(), hi = lo;
    for (const Vector3& p : mesh.positions)
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], p[i]);
            hi[i] = std::max(hi[i], p[i]);
        }
    Sphere sphere;
    sphere.center = (lo + hi) * 0.5f;
    float sq = 0;
    for (const Vector3& p : mesh.positions)
        sq = std::max(sq, (p - sphere.center).SqrMagnitude());
    sphere.radius = std::sqrt(sq);
    return sphere;
}

// A mesh is immutable once shared and its id unique, so its sphere is worked out once: every
// instance of a template shows the same meshes, and a show need not walk their vertices again.
// Meshes without an id (made by hand) are measured every time.
struct KnownSphere {
    uint64_t meshId = 0;
    size_t vertices = 0;
    Sphere sphere;
};

const Sphere& SphereOf(const MeshData& mesh) {
    thread_local std::array<KnownSphere, 256> known;
    KnownSphere& slot = known[mesh.id % known.size()];
    if (slot.meshId != mesh.id || slot.vertices != mesh.positions.size()) {
        slot.meshId = mesh.id;
        slot.vertices = mesh.positions.size();
        slot.sphere = BoundingSphere(mesh);
    }
    return slot.sphere;
}

}  // namespace

void MeshFilter::set_mesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    boundsCenter_ = {};
    boundsRadius_ = 0;
    if (!mesh_ || mesh_->positions.empty())
        return;
    const Sphere sphere = mesh_->id != 0 ? SphereOf(*mesh_) : BoundingSphere(*mesh_);
    boundsCenter_ = sphere.center;
    boundsRadius_ = sphere.radius;
}

}  // namespace engine
