#include "engine/render/MeshFilter.h"

#include <algorithm>

namespace engine {

void MeshFilter::set_mesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    boundsCenter_ = {};
    boundsRadius_ = 0;
    if (!mesh_ || mesh_->positions.empty())
        return;
    // The box centre is a good enough sphere centre for the convex-ish shapes the game draws.
    Vector3 lo = mesh_->positions.front(), hi = lo;
    for (const Vector3& p : mesh_->positions)
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], p[i]);
            hi[i] = std::max(hi[i], p[i]);
        }
    boundsCenter_ = (lo + hi) * 0.5f;
    float sq = 0;
    for (const Vector3& p : mesh_->positions)
        sq = std::max(sq, (p - boundsCenter_).SqrMagnitude());
    boundsRadius_ = std::sqrt(sq);
}

}  // namespace engine
