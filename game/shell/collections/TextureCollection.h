// Textures handed out by index. Textures are loaded or generated in code, so the array is filled
// there: files carry the component but have no form for its elements.
#pragma once

#include "engine/render/RenderFrame.h"
#include "game/shell/collections/ICollection.h"

namespace frimble {

class TextureCollection final : public Collection<engine::TexturePtr> {
public:
    const engine::TexturePtr& GetWithId(int id) const override {
        return ElementAt(textureGroup, id, "TextureCollection");
    }
    int AllCount() const override { return static_cast<int>(textureGroup.size()); }

    std::vector<engine::TexturePtr> textureGroup;
};

}  // namespace frimble
