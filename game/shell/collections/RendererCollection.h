// Renderers filled in an asset, e.g. the three cream layers of a top, by index.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "game/shell/collections/ICollection.h"

namespace frimble {

class RendererCollection final : public Collection<engine::WeakRef<engine::Renderer>> {
public:
    const engine::WeakRef<engine::Renderer>& GetWithId(int id) const override {
        return ElementAt(rendererGroup, id, "RendererCollection");
    }
    int AllCount() const override { return static_cast<int>(rendererGroup.size()); }

    std::vector<engine::WeakRef<engine::Renderer>> rendererGroup;
};

}  // namespace frimble
