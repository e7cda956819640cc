// Scene and template registration of the canvas components, and the atlases their images take
// sprites from.
//
// An image names its sprite by atlas and sprite name, two texts, since sprites live in atlases
// that load at run time:
//     {"type": "Image", "fields": {"sprite": {"atlas": "NormalUI", "name": "icon_coin"}}}
// ("sprite": null, or no field, is no sprite). The atlas is found by its tag, or else by its name.
//
// A canvas component brings its RectTransform with it, so a RectTransform listed after one (as a
// copy of a live object lists it) would be a second one: its fields always read and write the
// object's first RectTransform, and the spare one is destroyed at the end of the frame. A ScrollList
// brings its RectMask2D and makes its scrolling content child itself; list neither beside it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class ComponentRegistry;
class Image;
class SpriteAtlas;
class World;

// Canvas, CanvasScaler, CanvasGroup, RectTransform, Image, Text, WorldText, Button, Slider, Toggle,
// GridLayoutGroup, ScrollList, GraphicRaycaster, RectMask2D.
void RegisterUiComponents(ComponentRegistry& registry);

// The atlases of a world that images made from scenes and templates take their sprites from. An
// image whose atlas is here gets its sprite as it is made (none, with an error, when the atlas has
// no sprite of that name). Otherwise it waits with no sprite: the request handler is asked for the
// atlas (once per atlas), and when the atlas is added every waiting image that still has no sprite
// gets its own.
class SpriteAtlasRegistry {
public:
    explicit SpriteAtlasRegistry(World& world);
    ~SpriteAtlasRegistry();
    SpriteAtlasRegistry(const SpriteAtlasRegistry&) = delete;
    SpriteAtlasRegistry& operator=(const SpriteAtlasRegistry&) = delete;

    // Replaces an atlas of the same tag and name; serves the images waiting for it.
    void Add(std::shared_ptr<const SpriteAtlas> atlas);
    // By tag first, then by name; null when neither matches.
    std::shared_ptr<const SpriteAtlas> Find(std::string_view key) const;

    // Asked for an atlas that an image needs and that is not here; `answer` may be called at any
    // later time (or never), with null when the atlas can not be had.
    using Answer = std::function<void(std::shared_ptr<const SpriteAtlas>)>;
    using RequestHandler = std::function<void(const std::string& key, Answer answer)>;
    void SetRequestHandler(RequestHandler handler) { request_ = std::move(handler); }

    // Gives `image` the sprite now or once the atlas arrives.
    void Bind(Image& image, const std::string& atlasKey, const std::string& spriteName);
    // Forgets a sprite the image was waiting for.
    void Unbind(const Image& image);
    // The atlas key and sprite name of what `image` shows or waits for; false when it shows none
    // from a known atlas.
    bool Describe(const Image& image, std::string& atlasKey, std::string& spriteName) const;
    size_t waitingCount() const;

private:
    struct Waiting {
        WeakRef<Image> image;
        std::string atlas;
        std::string sprite;
    };
    void Serve(const SpriteAtlas& atlas, const std::string& key);
    static bool Matches(const SpriteAtlas& atlas, std::string_view key);

    std::vector<std::shared_ptr<const SpriteAtlas>> atlases_;
    std::vector<Waiting> waiting_;
    std::vector<std::string> requested_;
    RequestHandler request_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // answers that come after the world are dropped
};

}  // namespace engine
