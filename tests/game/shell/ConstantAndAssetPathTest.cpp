/*
 * Pins the exact asset paths built from short names, and what the layer and colour lookups return
 * for known and unknown keys. The path functions return references to strings they keep, so
 * addresses are compared as well as text.
 */
#include <gtest/gtest.h>

#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"

using namespace frimble;

TEST(AssetUtilityTest, PathsFollowTheirPatterns) {
    EXPECT_EQ(AssetUtility::GetDictionaryAsset("ChineseSimplified", "Default", false),
              "Assets/GameMain/Localization/ChineseSimplified/Dictionaries/Default.xml");
    // The flag chooses the extension: .bytes when true, .txt when false.
    EXPECT_EQ(AssetUtility::GetDataTableAsset("Road", true), "Assets/GameMain/DataTables/Road.bytes");
    EXPECT_EQ(AssetUtility::GetDataTableAsset("Road", false), "Assets/GameMain/DataTables/Road.txt");
    EXPECT_EQ(AssetUtility::GetConfigAsset("DefaultConfig", false),
              "Assets/GameMain/Configs/DefaultConfig.txt");
    EXPECT_EQ(AssetUtility::GetSoundAsset("cream"), "Assets/GameMain/Resources_Release/Sounds/cream.wav");
    EXPECT_EQ(AssetUtility::GetMusicAsset("bgm_main"),
              "Assets/GameMain/Resources_Release/Music/bgm_main.mp3");
    EXPECT_EQ(AssetUtility::GetSpriteAtlasAsset("SpriteAtlas_NormalUI"),
              "Assets/GameMain/Resources_Release/SpriteAtlas/SpriteAtlas_NormalUI.spriteatlas");
}

TEST(AssetUtilityTest, APathIsMadeOnceAndKeptForEveryLaterAsk) {
    const std::string& first = AssetUtility::GetEntityAsset("Frimble/Cream_1");
    // The argument is a separately built string with equal text, so the shared address shows that
    // the kept path is found by content.
    const std::string& again = AssetUtility::GetEntityAsset(std::string("Frimble/") + "Cream_1");
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first, "Assets/GameMain/Resources_Release/Entities/Frimble/Cream_1.template");
    // Other names and kinds have paths of their own; the kept ones stay as they were.
    EXPECT_EQ(AssetUtility::GetEntityAsset("Frimble/Cream_3"),
              "Assets/GameMain/Resources_Release/Entities/Frimble/Cream_3.template");
    EXPECT_EQ(AssetUtility::GetUIFormAsset("Frimble/Cream_1"),
              "Assets/GameMain/Resources_Release/UI/UIForms/Frimble/Cream_1.template");
    // The flag is part of what identifies a kept path, so the same name has two entries.
    EXPECT_NE(&AssetUtility::GetConfigAsset("Cream", true), &AssetUtility::GetConfigAsset("Cream", false));
    // The reference taken at the start must stay valid after more paths have been added.
    EXPECT_EQ(first, "Assets/GameMain/Resources_Release/Entities/Frimble/Cream_1.template");
}

TEST(ConstantTest, LayersResolveByNameAndColoursByIdOrTransparent) {
    EXPECT_EQ(Constant::Layer::DefaultLayerId(), 0);
    EXPECT_EQ(Constant::Layer::UILayerId(), 5);
    // Only requires that the layer's name resolves; its number is left open.
    EXPECT_GE(Constant::Layer::HideLayerId(), 0);
    EXPECT_EQ(Constant::Color::Get(5), engine::Color(1, 0.674f, 0, 1));
    // Ids without a colour, here 0 and 7, give transparent black.
    EXPECT_EQ(Constant::Color::Get(0), engine::Color(0, 0, 0, 0));
    EXPECT_EQ(Constant::Color::Get(7), engine::Color(0, 0, 0, 0));
}
