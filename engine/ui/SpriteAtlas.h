// A sprite atlas: one texture page and the named sprites cut from it. Built from the decoded page
// and the JSON index the asset pipeline writes next to it:
//   {"texture":"file.png","sprites":[{"name":"a","x":0,"y":0,"w":64,"h":64}, ...]}
// with pixel rects from the top left; an entry may add "pivotX"/"pivotY" (as the asset pipeline
// writes them) or "px"/"py" for a pivot other than the centre, and "index" (a sheet of inline text
// sprites is addressed by number).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

struct SpriteAtlasIndex {
    struct Entry {
        std::string name;
        Rect rect;
        Vector2 pivot{0.5f, 0.5f};
        int index = -1;  // "index" when the entry has a usable one (0 or more)
    };
    std::string texture;  // file name of the page, as written by the pipeline
    std::vector<Entry> sprites;

    // Reads an index. A malformed document fails with `error` set; a malformed entry is logged and
    // skipped so that the good ones survive.
    static bool Parse(std::string_view json, SpriteAtlasIndex& out, std::string& error);
};

// The pixels under `rect` as a texture of their own; null unless the rect is whole pixels lying
// inside `page` (any rect read from a file may be checked this way: nothing overflows).
TexturePtr CopySpritePixels(const TextureData& page, const Rect& rect);

class SpriteAtlas {
public:
    SpriteAtlas(std::string name, std::string tag, TexturePtr texture, const SpriteAtlasIndex& index);

    // Parses `indexJson` and builds the atlas over `texture`; null (with an error logged) when the
    // index is unreadable or there is no texture.
    static std::shared_ptr<SpriteAtlas> Load(std::string name, std::string tag, TexturePtr texture,
                                             std::string_view indexJson);

    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    const std::string& textureFile() const { return textureFile_; }
    const TexturePtr& texture() const { return texture_; }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    // Null when the atlas holds no sprite of that name.
    SpritePtr GetSprite(std::string_view spriteName) const;
    // Every sprite, in index order.
    const std::vector<SpritePtr>& sprites() const { return sprites_; }

private:
    std::string name_;
    std::string tag_;
    std::string textureFile_;
    TexturePtr texture_;
    std::vector<SpritePtr> sprites_;
    std::unordered_map<std::string, size_t> byName_;
};

}  // namespace engine
