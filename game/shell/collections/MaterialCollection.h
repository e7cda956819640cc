// Materials filled in an asset, e.g. the cream colours of a top or a dispenser, by colour index.
// The materials are shared by every instance of the asset: a renderer given one makes its own copy
// when its `material()` is edited.
#pragma once

#include "engine/render/Material.h"
#include "game/shell/collections/ICollection.h"

namespace frimble {

class MaterialCollection final : public Collection<engine::MaterialPtr> {
public:
    const engine::MaterialPtr& GetWithId(int id) const override {
        return ElementAt(materialGroup, id, "MaterialCollection");
    }
    int AllCount() const override { return static_cast<int>(materialGroup.size()); }

    std::vector<engine::MaterialPtr> materialGroup;
};

}  // namespace frimble
