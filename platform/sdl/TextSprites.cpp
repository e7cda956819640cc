/*
 * Loads a picture sheet with its index, cuts out each sprite and gives it to the text source of
 * the window's renderer under the index's number. If either file can not be found or read, a
 * warning is logged and no sprite is set; a single bad entry only loses that sprite.
 */
#include "platform/sdl/TextSprites.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "platform/sdl/SdlWindowBackend.h"

namespace platform::sdl {

namespace {
constexpr const char* kSheetIndex = "Assets/GameMain/Resources_Release/UI/TextSprites.json";
constexpr const char* kSheetPicture = "Assets/GameMain/Resources_Release/UI/TextSprites.png";
// The sheet holds a handful of pictures; the renderer keeps a slot for every number up to the
// largest, so a damaged index must not name sprite two billion.
constexpr int kMaxSpriteIndex = 1023;
}  // namespace

void InstallTextSprites(SdlWindowBackend& window) {
    engine::AssetRoots roots = engine::AssetRoots::Default();
    std::string error;
    auto indexPath = roots.Resolve(kSheetIndex, &error);
    // The picture is looked up only once the index is found, so `error` tells of the first
    // failure.
    auto picturePath = indexPath ? roots.Resolve(kSheetPicture, &error) : std::nullopt;
    engine::TextureData sheet;
    if (!picturePath || !engine::LoadPng(picturePath->string(), sheet, error)) {
        engine::Log::Warning("Text sprites are not available: {0}", error);
        return;
    }
    std::ifstream file(*indexPath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    engine::SpriteAtlasIndex index;
    // A failed read skips the parser and may leave `error` empty, hence the fallback word in the
    // warning.
    if (!file || !engine::SpriteAtlasIndex::Parse(text.str(), index, error)) {
        engine::Log::Warning("Text sprites are not available: '{0}' is not a sprite index ({1}).",
                             kSheetIndex, error.empty() ? "unreadable" : error);
        return;
    }
    for (const auto& sprite : index.sprites) {
        auto texture = engine::CopySpritePixels(sheet, sprite.rect);
        // Numbers 0 and 1023 pass, -1 and 1024 do not. The loop goes on after a bad entry, so the
        // sprites behind it still arrive.
        if (sprite.index < 0 || sprite.index > kMaxSpriteIndex || !texture) {
            engine::Log::Warning(
                "Text sprite '{0}' of '{1}' has no index from 0 to {2} or is out of its sheet and is left "
                "out.",
                sprite.name, kSheetIndex, kMaxSpriteIndex);
            continue;
        }
        window.renderer().textSource().SetSpriteTexture(sprite.index, std::move(texture));
    }
}

}  // namespace platform::sdl
