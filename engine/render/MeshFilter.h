// Holds the mesh an object draws; the renderer on the same object reads it. Keeps the mesh's
// bounding sphere so that culling does not walk the vertices every frame.
#pragma once

#include "engine/render/RenderFrame.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(MeshPtr mesh) { set_mesh(std::move(mesh)); }

    const MeshPtr& mesh() const { return mesh_; }
    void set_mesh(MeshPtr mesh);
    const MeshPtr& sharedMesh() const { return mesh_; }
    void set_sharedMesh(MeshPtr mesh) { set_mesh(std::move(mesh)); }

    // Bounding sphere of the mesh in local space; radius 0 for an empty mesh.
    const Vector3& localBoundsCenter() const { return boundsCenter_; }
    float localBoundsRadius() const { return boundsRadius_; }

private:
    MeshPtr mesh_;
    Vector3 boundsCenter_;
    float boundsRadius_ = 0;
};

}  // namespace engine
