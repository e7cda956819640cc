/*
 * Turns asset names into project paths. Most getters own a function-local static cache, made on
 * the first call, that joins folder, name and suffix once and then returns the same string by
 * reference. Dictionary paths depend on a language as well and are formatted anew on each call. No
 * getter checks that the asset exists.
 */
#include "game/shell/AssetUtility.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"

namespace frimble::AssetUtility {

namespace {
// Returns the extension without its dot, because the dictionary format string supplies one; the
// cache suffixes carry their own.
std::string Ext(bool fromBytes, const char* text) {
    return fromBytes ? "bytes" : text;
}

// The paths of one kind of asset, made once per name: the names a game shows, plays and reads are
// few and come back every frame, so a show or a sound builds no string once its path is known.
// Entries are never dropped, so a returned path stays valid for as long as the program runs.
class PathCache {
public:
    // The views do not own their text, so folder and suffix must outlive the cache; string
    // literals do.
    PathCache(const char* folder, const char* suffix) : folder_(folder), suffix_(suffix) {}

    const std::string& Get(std::string_view name) {
        // Held over both the search and the insertion, so two threads asking for the same new name
        // share one entry. The caller reads the result after the lock is released, which works
        // because a stored path is not changed again.
        std::lock_guard lock(mutex_);
        if (auto it = paths_.find(name); it != paths_.end())
            return it->second;
        return paths_.emplace(std::string(name), engine::Log::Format("{0}{1}{2}", folder_, name, suffix_))
            .first->second;
    }

private:
    std::string_view folder_;
    std::string_view suffix_;
    std::mutex mutex_;
    // The transparent comparator lets find take a string_view without building a string. A map
    // also keeps its elements in place when others are added, which the returned references rely
    // on.
    std::map<std::string, std::string, std::less<>> paths_;
};
}  // namespace

using engine::Log::Format;

const std::string& GetConfigAsset(std::string_view assetName, bool fromBytes) {
    // The cache key is the name alone, so text and bytes need a cache each; with one, whichever
    // form was asked for first would be returned for both.
    static PathCache text("Assets/GameMain/Configs/", ".txt");
    static PathCache bytes("Assets/GameMain/Configs/", ".bytes");
    return (fromBytes ? bytes : text).Get(assetName);
}
const std::string& GetDataTableAsset(std::string_view assetName, bool fromBytes) {
    static PathCache text("Assets/GameMain/DataTables/", ".txt");
    static PathCache bytes("Assets/GameMain/DataTables/", ".bytes");
    return (fromBytes ? bytes : text).Get(assetName);
}
// Returned by value, not cached: "English", "Main" and false give
// "Assets/GameMain/Localization/English/Dictionaries/Main.xml".
std::string GetDictionaryAsset(std::string_view languageName, std::string_view assetName, bool fromBytes) {
    return Format("Assets/GameMain/Localization/{0}/Dictionaries/{1}.{2}", languageName, assetName,
                  Ext(fromBytes, "xml"));
}
const std::string& GetFontAsset(std::string_view assetName) {
    static PathCache cache("Assets/GameMain/Fonts/", ".ttf");
    return cache.Get(assetName);
}
const std::string& GetSceneAsset(std::string_view assetName) {
    static PathCache cache("Assets/GameMain/Scenes/Release/", SceneExtension);
    return cache.Get(assetName);
}
const std::string& GetLevelSceneAsset(std::string_view name) {
    static PathCache cache("Assets/GameMain/Scenes/Level/", SceneExtension);
    return cache.Get(name);
}
const std::string& GetMusicAsset(std::string_view assetName) {
    static PathCache cache("Assets/GameMain/Resources_Release/Music/", ".mp3");
    return cache.Get(assetName);
}
const std::string& GetSoundAsset(std::string_view assetName) {
    static PathCache cache("Assets/GameMain/Resources_Release/Sounds/", ".wav");
    return cache.Get(assetName);
}
const std::string& GetEntityAsset(std::string_view assetName) {
    static PathCache cache("Assets/GameMain/Resources_Release/Entities/", TemplateExtension);
    return cache.Get(assetName);
}
const std::string& GetUIFormAsset(std::string_view assetName) {
    static PathCache cache("Assets/GameMain/Resources_Release/UI/UIForms/", TemplateExtension);
    return cache.Get(assetName);
}
const std::string& GetUISoundAsset(std::string_view assetName) {
    static PathCache cache("Assets/GameMain/Resources_Release/UI/UISounds/", ".wav");
    return cache.Get(assetName);
}
const std::string& GetMaterialAsset(std::string_view assetName) {
    static PathCache cache("Assets/GameMain/Resources_Release/Materials/", ".mat");
    return cache.Get(assetName);
}
const std::string& GetSpriteAtlasAsset(std::string_view assetName) {
    static PathCache cache("Assets/GameMain/Resources_Release/SpriteAtlas/", ".spriteatlas");
    return cache.Get(assetName);
}

}  // namespace frimble::AssetUtility
