#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/assets/AssetPath.h"
#include "testing/engine/TempFolder.h"
#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;

namespace {

TEST(AssetPathTest, NamesThatCouldLeaveTheRootAreRefused) {
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"../x", "'..'"},
        {"Assets/../../etc/passwd", "'..'"},
        {"Assets/..", "'..'"},
        {"/etc/passwd", "absolute"},
        {"a\\b", "backslash"},
        {std::string("Assets/a\0b.json", 15), "NUL"},
        {"", "empty"},
        {"Assets//x.json", "empty path component"},
        {"Assets/", "empty path component"},
        {"./Assets/x.json", "'.'"},
    };
    for (const auto& [name, why] : refused) {
        SCOPED_TRACE(PrintableAssetName(name));
        std::string reason;
        EXPECT_FALSE(IsSafeAssetName(name, &reason));
        EXPECT_NE(reason.find(why), std::string::npos) << reason;
    }
    for (const char* name :
         {"Assets/GameMain/Entities/Hand.json", "Hand.json", "Assets/GameMain/UI/Sprites/a.b.png"})
        EXPECT_TRUE(IsSafeAssetName(name)) << name;
}

TEST(AssetPathTest, ARefusedNameNeverReachesTheFileSystem) {
    // /etc/passwd exists, and from a root of "/" the relative "etc/passwd" would too.
    AssetRoots roots({std::filesystem::path("/")});
    std::string error;
    EXPECT_FALSE(roots.Resolve("/etc/passwd", &error));
    EXPECT_NE(error.find("Refused asset name '/etc/passwd'"), std::string::npos) << error;
    EXPECT_FALSE(roots.Resolve("etc/../etc/passwd", &error));
    EXPECT_NE(error.find("'..'"), std::string::npos) << error;
    EXPECT_FALSE(roots.Resolve(std::string("etc/passwd\0.json", 16), &error));
    EXPECT_NE(error.find("etc/passwd\\x00.json"), std::string::npos) << error;
}

TEST(AssetPathTest, TheFirstRootThatHasTheFileWins) {
    engine::fixture::TempFolder folder("frimble-roots-");
    const std::filesystem::path& base = folder.path();
    std::filesystem::create_directories(base / "gen/Assets/GameMain");
    std::filesystem::create_directories(base / "src/Assets/GameMain");
    std::ofstream(base / "gen/Assets/GameMain/both.txt") << "gen";
    std::ofstream(base / "src/Assets/GameMain/both.txt") << "src";
    std::ofstream(base / "src/Assets/GameMain/only.txt") << "src";

    AssetRoots roots({base / "gen", base / "src"});
    EXPECT_EQ(roots.Resolve("Assets/GameMain/both.txt"), base / "gen/Assets/GameMain/both.txt");
    EXPECT_EQ(roots.Resolve("Assets/GameMain/only.txt"), base / "src/Assets/GameMain/only.txt");
    std::string error;
    EXPECT_FALSE(roots.Resolve("Assets/GameMain/none.txt", &error));
    EXPECT_NE(error.find("Asset 'Assets/GameMain/none.txt' was not found"), std::string::npos) << error;
    // A folder is not an asset.
    EXPECT_FALSE(roots.Resolve("Assets/GameMain"));
}

TEST(AssetPathTest, DefaultRootsComeFromTheEnvironmentOrTheExecutable) {
    ::setenv("FRIMBLE_ASSET_ROOTS", "/tmp/gen::/tmp/src", 1);
    AssetRoots fromEnv = AssetRoots::Default();
    ::unsetenv("FRIMBLE_ASSET_ROOTS");
    EXPECT_EQ(fromEnv.folders(), (std::vector<std::filesystem::path>{"/tmp/gen", "/tmp/src"}));

    // Without the variable: the ancestors of the test executable that hold an "Assets" folder.
    const AssetRoots fromExecutable = AssetRoots::Default();
    for (const auto& folder : fromExecutable.folders())
        EXPECT_TRUE(std::filesystem::is_directory(folder / "Assets")) << folder;
}

}  // namespace
