/*
 * Loads one sheet picture and its JSON index, cuts each listed rectangle into a texture of its
 * own, and registers it with the window's text source under the index the JSON gives. A problem
 * with the sheet or the index as a whole ends the installation with a warning, while an entry that
 * fails the range checks is skipped and the rest go on.
 */
#include "app/TextSprites.h"

#if FRIMBLE_HAS_SDL
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "platform/sdl/SdlWindowBackend.h"

namespace app {

namespace {
constexpr const char* kSheetIndex = "Assets/GameMain/Resources_Release/UI/TextSprites.json";
constexpr const char* kSheetPicture = "Assets/GameMain/Resources_Release/UI/TextSprites.png";

// Returns null unless the whole rectangle lies inside the sheet and has an area. The result owns
// its pixels, so the sheet can go away afterwards.
engine::TexturePtr Crop(const engine::TextureData& sheet, int x, int y, int w, int h) {
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > sheet.width || y + h > sheet.height)
        return nullptr;
    auto out = std::make_shared<engine::TextureData>();
    out->id = engine::TextureData::NextId();
    out->width = w;
    out->height = h;
    out->rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int row = 0; row < h; ++row) {
        // Both pictures hold 4 bytes per pixel with no padding between rows. In a sheet 100 pixels
        // wide, a crop at x = 10, y = 2 starts at byte (2 * 100 + 10) * 4 = 840.
        const uint8_t* from = &sheet.rgba[(static_cast<size_t>(y + row) * static_cast<size_t>(sheet.width) +
                                           static_cast<size_t>(x)) *
                                          4];
        std::copy(from, from + static_cast<size_t>(w) * 4,
                  &out->rgba[static_cast<size_t>(row) * static_cast<size_t>(w) * 4]);
    }
    return out;
}
}  // namespace

void InstallTextSprites(platform::sdl::SdlWindowBackend& window) {
    engine::AssetRoots roots = engine::AssetRoots::Default();
    std::string error;
    auto indexPath = roots.Resolve(kSheetIndex, &error);
    // Resolved only if the index was found, so `error` still tells of the first failure.
    auto picturePath = indexPath ? roots.Resolve(kSheetPicture, &error) : std::nullopt;
    engine::TextureData sheet;
    if (!picturePath || !engine::LoadPng(picturePath->string(), sheet, error)) {
        engine::Log::Warning("Text sprites are not available: {0}", error);
        return;
    }
    std::ifstream file(*indexPath);
    // The false argument turns parse exceptions off; broken JSON comes back as a discarded value,
    // which the next check catches. That check tests contains() first, because operator[] on a
    // missing key would insert it.
    nlohmann::json index = nlohmann::json::parse(file, nullptr, false);
    if (index.is_discarded() || !index.contains("sprites") || !index["sprites"].is_array()) {
        engine::Log::Warning("Text sprites are not available: '{0}' is not a sprite index.", kSheetIndex);
        return;
    }
    for (const auto& sprite : index["sprites"]) {
        int i = sprite.value("index", -1);
        // The defaults are chosen to fail: a missing x or y becomes -1 and a missing size 0, which
        // Crop refuses, and a missing index becomes -1, refused below.
        auto texture = Crop(sheet, sprite.value("x", -1), sprite.value("y", -1), sprite.value("w", 0),
                            sprite.value("h", 0));
        if (i < 0 || !texture) {
            engine::Log::Warning("A text sprite of '{0}' is out of its sheet and is left out.", kSheetIndex);
            continue;
        }
        window.renderer().textSource().SetSpriteTexture(i, std::move(texture));
    }
}

}  // namespace app
#endif
