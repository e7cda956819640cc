// Meshes handed out by index. Meshes are generated in code, so the array is filled there: files
// carry the component but have no form for its elements.
#pragma once

#include "engine/render/RenderFrame.h"
#include "game/shell/collections/ICollection.h"

namespace frimble {

class MeshCollection final : public Collection<engine::MeshPtr> {
public:
    const engine::MeshPtr& GetWithId(int id) const override {
        return ElementAt(meshGroup, id, "MeshCollection");
    }
    int AllCount() const override { return static_cast<int>(meshGroup.size()); }

    std::vector<engine::MeshPtr> meshGroup;
};

}  // namespace frimble
