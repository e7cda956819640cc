/*
 * Reads a JSON sprite index and builds named sprites over one shared texture page. Load runs
 * Parse, which checks the form of the entries, and then the constructor, which checks them against
 * the page size and fills the name lookup. A broken document fails as a whole, while a bad entry
 * is logged and dropped alone. CopySpritePixels stands apart from that path and copies a rect's
 * pixels into a new texture.
 */
#include "engine/ui/SpriteAtlas.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/NarrowFloat.h"

namespace engine {

SpritePtr MakeSprite(std::string name, TexturePtr texture, Vector2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    // The size must be read before the texture is moved away below; without a texture the rect
    // keeps its default.
    if (texture)
        sprite->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    sprite->texture = std::move(texture);
    sprite->pivot = pivot;
    return sprite;
}

namespace {

bool ReadNumber(const nlohmann::json& entry, const char* key, float& out) {
    auto it = entry.find(key);
    // False when the key is missing, is not a number or holds a value NarrowToFloat refuses.
    return it != entry.end() && it->is_number() && NarrowToFloat(it->get<double>(), out);
}

// A whole number from 0 to INT_MAX.
bool ReadIndex(const nlohmann::json& entry, int& out) {
    auto it = entry.find("index");
    // A number written as 3.0 is a float to the JSON library and is refused, even though its value
    // is whole.
    if (it == entry.end() || !it->is_number_integer())
        return false;
    constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<int>::max());
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // kind is tested in its own type before the cast to int: 2147483647 passes, 2147483648 and -1
    // do not.
    const bool fits = it->is_number_unsigned() ? it->get<uint64_t>() <= kMax
                                               : it->get<int64_t>() >= 0 && it->get<uint64_t>() <= kMax;
    if (!fits)
        return false;
    out = static_cast<int>(it->get<int64_t>());
    return true;
}

bool WholeNumber(float v) {
    // The finite test matters because floor leaves infinity unchanged, so it would pass as whole.
    return std::isfinite(v) && std::floor(v) == v;
}

}  // namespace

bool SpriteAtlasIndex::Parse(std::string_view json, SpriteAtlasIndex& out, std::string& error) {
    // Cleared first, so a failed parse leaves no entries from an earlier use.
    out = {};
    // The false turns exceptions off; a syntax error gives a discarded value instead, tested next.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the sprite atlas index is not a JSON object";
        return false;
    }
    if (auto it = doc.find("texture"); it != doc.end() && it->is_string())
        out.texture = it->get<std::string>();
    auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_array()) {
        error = "the sprite atlas index has no \"sprites\" array";
        return false;
    }
    for (size_t i = 0; i < sprites->size(); ++i) {
        const nlohmann::json& e = (*sprites)[i];
        Entry entry;
        auto name = e.is_object() ? e.find("name") : e.end();
        // The object test comes first, so the name iterator is read only when it belongs to an
        // object.
        if (!e.is_object() || name == e.end() || !name->is_string() || name->get<std::string>().empty()) {
            Log::Error("Sprite atlas index entry {0} has no name; skipped.", i);
            continue;
        }
        entry.name = name->get<std::string>();
        // Only form and positive size are checked here. Whether the rect lies within the page is
        // left to the SpriteAtlas constructor, which knows the texture.
        if (!ReadNumber(e, "x", entry.rect.x) || !ReadNumber(e, "y", entry.rect.y) ||
            !ReadNumber(e, "w", entry.rect.width) || !ReadNumber(e, "h", entry.rect.height) ||
            entry.rect.width <= 0 || entry.rect.height <= 0) {
            Log::Error("Sprite '{0}' of the atlas index has no valid x, y, w, h; skipped.", entry.name);
            continue;
        }
        // The asset pipeline writes "pivotX"/"pivotY"; "px"/"py" is the short form.
        float px = 0.5f, py = 0.5f;
        // The short key is read second and wins when both are present: "pivotX" 0.2 with "px" 0.8
        // gives 0.8. An unreadable value puts the pivot back to the centre.
        for (const char* key : {"pivotX", "px"})
            if (e.contains(key) && !ReadNumber(e, key, px))
                px = 0.5f;
        for (const char* key : {"pivotY", "py"})
            if (e.contains(key) && !ReadNumber(e, key, py))
                py = 0.5f;
        entry.pivot = {px, py};
        if (e.contains("index") && !ReadIndex(e, entry.index))
            Log::Error(
                "Sprite '{0}' of the atlas index has an \"index\" that is no whole number from 0; it "
                "is left without one.",
                entry.name);
        out.sprites.push_back(std::move(entry));
    }
    return true;
}

TexturePtr CopySpritePixels(const TextureData& page, const Rect& rect) {
    // Checked as doubles, which hold every float and every sum of two exactly enough; only a rect
    // inside the page is turned into indices.
    const double x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    // Passing this also proves the page is at least one pixel wide, since w > 0 and x + w fits in
    // it, so the division by pageWidth below can not be by zero.
    if (!WholeNumber(rect.x) || !WholeNumber(rect.y) || !WholeNumber(rect.width) ||
        !WholeNumber(rect.height) || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > page.width ||
        y + h > page.height)
        return nullptr;
    const size_t pageWidth = static_cast<size_t>(page.width);
    // Divides instead of multiplying the page's sides, which could overflow. A 4x4 page needs 64
    // bytes: 64 / 4 / 4 = 4 rows is enough, while 60 bytes give 3 and are refused.
    if (page.rgba.size() / 4 / pageWidth < static_cast<size_t>(page.height))
        return nullptr;  // a page whose pixels do not fill it
    const size_t left = static_cast<size_t>(x), top = static_cast<size_t>(y);
    const size_t width = static_cast<size_t>(w), height = static_cast<size_t>(h);
    auto out = std::make_shared<TextureData>();
    out->id = TextureData::NextId();
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->rgba.resize(width * height * 4);
    for (size_t row = 0; row < height; ++row) {
        // Four bytes per pixel: on a page 8 wide, a rect at (2, 1) starts at byte (1 * 8 + 2) * 4
        // = 40. The output rows are packed with no gap.
        const uint8_t* from = &page.rgba[((top + row) * pageWidth + left) * 4];
        std::copy(from, from + width * 4, &out->rgba[row * width * 4]);
    }
    return out;
}

SpriteAtlas::SpriteAtlas(std::string name, std::string tag, TexturePtr texture, const SpriteAtlasIndex& index)
    : name_(std::move(name)),
      tag_(std::move(tag)),
      textureFile_(index.texture),
      texture_(std::move(texture)) {
    // Without a texture the page counts as 0x0, so the bounds test below turns away any entry of
    // positive size.
    const float texW = texture_ ? static_cast<float>(texture_->width) : 0.0f;
    const float texH = texture_ ? static_cast<float>(texture_->height) : 0.0f;
    for (const SpriteAtlasIndex::Entry& e : index.sprites) {
        // Only sprites that were kept are in byName_, so an entry skipped for its bounds leaves
        // its name free for a later one.
        if (byName_.count(e.name)) {
            Log::Error("Sprite atlas '{0}' names sprite '{1}' twice; the first one is kept.", name_, e.name);
            continue;
        }
        const Rect& r = e.rect;
        // Touching the edge is allowed: on a page 64 wide, x = 32 with width 32 fits.
        if (r.x < 0 || r.y < 0 || r.x + r.width > texW || r.y + r.height > texH) {
            Log::Error("Sprite '{0}' lies outside the {1}x{2} page of atlas '{3}'; skipped.", e.name, texW,
                       texH, name_);
            continue;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->name = e.name;
        sprite->texture = texture_;
        sprite->rect = r;
        sprite->pivot = e.pivot;
        // The size before the push is the position the sprite is about to take. sprites_ must keep
        // its order, or these positions point at the wrong sprites.
        byName_.emplace(e.name, sprites_.size());
        sprites_.push_back(std::move(sprite));
    }
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string name, std::string tag, TexturePtr texture,
                                               std::string_view indexJson) {
    if (!texture) {
        Log::Error("Sprite atlas '{0}' has no texture.", name);
        return nullptr;
    }
    SpriteAtlasIndex index;
    std::string error;
    if (!SpriteAtlasIndex::Parse(indexJson, index, error)) {
        Log::Error("Sprite atlas '{0}' can not be read: {1}.", name, error);
        return nullptr;
    }
    return std::make_shared<SpriteAtlas>(std::move(name), std::move(tag), std::move(texture), index);
}

SpritePtr SpriteAtlas::GetSprite(std::string_view spriteName) const {
    // The map is keyed by std::string, so the view is copied for the lookup.
    auto it = byName_.find(std::string(spriteName));
    return it == byName_.end() ? nullptr : sprites_[it->second];
}

}  // namespace engine
