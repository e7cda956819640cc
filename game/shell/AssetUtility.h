// The path of every kind of asset under "Assets/GameMain/", from the asset name a table row or a
// fixed name gives. The paths of one name are made once and kept: the references returned stay
// valid for as long as the program runs, and asking again builds nothing.
#pragma once

#include <string>
#include <string_view>

namespace frimble::AssetUtility {

// Extensions of the project's own scene and object-template files.
inline constexpr const char* SceneExtension = ".scene";
inline constexpr const char* TemplateExtension = ".template";

const std::string& GetConfigAsset(std::string_view assetName, bool fromBytes);
const std::string& GetDataTableAsset(std::string_view assetName, bool fromBytes);
// {0} is the current language's name, e.g. "ChineseSimplified".
std::string GetDictionaryAsset(std::string_view languageName, std::string_view assetName, bool fromBytes);
const std::string& GetFontAsset(std::string_view assetName);
const std::string& GetSceneAsset(std::string_view assetName);
const std::string& GetLevelSceneAsset(std::string_view name);
const std::string& GetMusicAsset(std::string_view assetName);
const std::string& GetSoundAsset(std::string_view assetName);
const std::string& GetEntityAsset(std::string_view assetName);
const std::string& GetUIFormAsset(std::string_view assetName);
const std::string& GetUISoundAsset(std::string_view assetName);
const std::string& GetMaterialAsset(std::string_view assetName);
const std::string& GetSpriteAtlasAsset(std::string_view assetName);

}  // namespace frimble::AssetUtility
