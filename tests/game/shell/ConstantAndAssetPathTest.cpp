#include <gtest/gtest.h>

#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"

using namespace frimble;

TEST(AssetUtilityTest, PathsFollowTheirPatterns) {
    EXPECT_EQ(AssetUtility::GetDictionaryAsset("ChineseSimplified", "Default", false),
              "Assets/GameMain/Localization/ChineseSimplified/Dictionaries/Default.xml");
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

TEST(ConstantTest, LayersResolveByNameAndColoursByIdOrTransparent) {
    EXPECT_EQ(Constant::Layer::DefaultLayerId(), 0);
    EXPECT_EQ(Constant::Layer::UILayerId(), 5);
    EXPECT_GE(Constant::Layer::HideLayerId(), 0);
    EXPECT_EQ(Constant::Color::Get(5), engine::Color(1, 0.674f, 0, 1));
    EXPECT_EQ(Constant::Color::Get(0), engine::Color(0, 0, 0, 0));
    EXPECT_EQ(Constant::Color::Get(7), engine::Color(0, 0, 0, 0));
}
