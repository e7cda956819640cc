#include "game/shell/AssetUtility.h"

#include "engine/core/Log.h"

namespace frimble::AssetUtility {

namespace {
std::string Ext(bool fromBytes, const char* text) {
    return fromBytes ? "bytes" : text;
}
}  // namespace

using engine::Log::Format;

std::string GetConfigAsset(std::string_view assetName, bool fromBytes) {
    return Format("Assets/GameMain/Configs/{0}.{1}", assetName, Ext(fromBytes, "txt"));
}
std::string GetDataTableAsset(std::string_view assetName, bool fromBytes) {
    return Format("Assets/GameMain/DataTables/{0}.{1}", assetName, Ext(fromBytes, "txt"));
}
std::string GetDictionaryAsset(std::string_view languageName, std::string_view assetName, bool fromBytes) {
    return Format("Assets/GameMain/Localization/{0}/Dictionaries/{1}.{2}", languageName, assetName,
                  Ext(fromBytes, "xml"));
}
std::string GetFontAsset(std::string_view assetName) {
    return Format("Assets/GameMain/Fonts/{0}.ttf", assetName);
}
std::string GetSceneAsset(std::string_view assetName) {
    return Format("Assets/GameMain/Scenes/Release/{0}{1}", assetName, SceneExtension);
}
std::string GetLevelSceneAsset(std::string_view name) {
    return Format("Assets/GameMain/Scenes/Level/{0}{1}", name, SceneExtension);
}
std::string GetMusicAsset(std::string_view assetName) {
    return Format("Assets/GameMain/Resources_Release/Music/{0}.mp3", assetName);
}
std::string GetSoundAsset(std::string_view assetName) {
    return Format("Assets/GameMain/Resources_Release/Sounds/{0}.wav", assetName);
}
std::string GetEntityAsset(std::string_view assetName) {
    return Format("Assets/GameMain/Resources_Release/Entities/{0}{1}", assetName, TemplateExtension);
}
std::string GetUIFormAsset(std::string_view assetName) {
    return Format("Assets/GameMain/Resources_Release/UI/UIForms/{0}{1}", assetName, TemplateExtension);
}
std::string GetUISoundAsset(std::string_view assetName) {
    return Format("Assets/GameMain/Resources_Release/UI/UISounds/{0}.wav", assetName);
}
std::string GetMaterialAsset(std::string_view assetName) {
    return Format("Assets/GameMain/Resources_Release/Materials/{0}.mat", assetName);
}
std::string GetSpriteAtlasAsset(std::string_view assetName) {
    return Format("Assets/GameMain/Resources_Release/SpriteAtlas/{0}.spriteatlas", assetName);
}

}  // namespace frimble::AssetUtility
