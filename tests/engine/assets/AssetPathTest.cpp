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
    // Only a whole ".." component climbs; dots inside a name are just part of it.
    for (const char* name : {"Assets/GameMain/Entities/Hand.json", "Hand.json",
                             "Assets/GameMain/UI/Sprites/a.b.png", "Assets/GameMain/Sounds/a..b.wav",
                             "Assets/GameMain/..hidden", "Assets/GameMain/x../y", "Assets/.../z"})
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

TEST(AssetPathTest, ResolvingIntoAKeptBufferGivesWhatResolveGives) {
    engine::fixture::TempFolder folder("frimble-roots-");
    const std::filesystem::path& base = folder.path();
    std::filesystem::create_directories(base / "gen/Assets/GameMain/Sounds");
    std::filesystem::create_directories(base / "src/Assets/GameMain");
    std::ofstream(base / "gen/Assets/GameMain/Sounds/a_rather_long_sound_name.wav") << "gen";
    std::ofstream(base / "src/Assets/GameMain/b.wav") << "src";

    AssetRoots roots({base / "gen", base / "src"});
    std::string path;
    for (const char* name :
         {"Assets/GameMain/Sounds/a_rather_long_sound_name.wav", "Assets/GameMain/b.wav"}) {
        // The buffer still holds the longer path of the last call: nothing of it may be left.
        ASSERT_TRUE(roots.ResolveInto(name, path)) << name;
        EXPECT_EQ(std::filesystem::path(path), roots.Resolve(name));
    }
    std::string error;
    EXPECT_FALSE(roots.ResolveInto("Assets/GameMain/none.wav", path, &error));
    EXPECT_NE(error.find("was not found"), std::string::npos) << error;
    EXPECT_FALSE(roots.ResolveInto("../b.wav", path, &error));
    EXPECT_NE(error.find("Refused asset name"), std::string::npos) << error;
}

TEST(AssetPathTest, ALinkMayNotLeadOutOfItsRoot) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("frimble_links_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "root/Assets/GameMain");
    fs::create_directories(base / "root/Assets/Shared");
    fs::create_directories(base / "outside");
    std::ofstream(base / "outside/secret.txt") << "secret";
    std::ofstream(base / "root/Assets/Shared/common.txt") << "common";
    // Out of the root: a folder link, a file link, and a link to a system folder.
    fs::create_directory_symlink(base / "outside", base / "root/Assets/GameMain/Away");
    fs::create_symlink(base / "outside/secret.txt", base / "root/Assets/GameMain/secret.txt");
    fs::create_directory_symlink("/etc", base / "root/Assets/GameMain/System");
    // Inside the root: a relative folder link to a sibling.
    fs::create_directory_symlink("../Shared", base / "root/Assets/GameMain/Shared");
    // The root itself may be reached through a link.
    fs::create_directory_symlink(base / "root", base / "rootLink");

    for (const fs::path& root : {base / "root", base / "rootLink"}) {
        SCOPED_TRACE(root.string());
        AssetRoots roots({root});
        for (const char* name : {"Assets/GameMain/Away/secret.txt", "Assets/GameMain/secret.txt",
                                 "Assets/GameMain/System/passwd"}) {
            SCOPED_TRACE(name);
            std::string error;
            EXPECT_FALSE(roots.Resolve(name, &error));
            EXPECT_NE(
                error.find("Refused asset '" + std::string(name) + "': a link leads it out of its root"),
                std::string::npos)
                << error;
        }
        EXPECT_EQ(roots.Resolve("Assets/GameMain/Shared/common.txt"),
                  root / "Assets/GameMain/Shared/common.txt");
    }
    fs::remove_all(base);
}

// However a root is written, a found asset's path is the root joined with its name, and a link to
// a folder whose name merely starts like the root's is still out of the root.
TEST(AssetPathTest, RootsWrittenAnyWayJoinTheNameAndKeepToTheirOwnFolder) {
    namespace fs = std::filesystem;
    engine::fixture::TempFolder folder("frimble-root-forms-");
    const fs::path& base = folder.path();
    fs::create_directories(base / "root/Assets/GameMain");
    fs::create_directories(base / "rootTwin");
    fs::create_directories(base / "sub");
    std::ofstream(base / "root/Assets/GameMain/a.txt") << "a";
    std::ofstream(base / "rootTwin/secret.txt") << "secret";
    fs::create_symlink(base / "rootTwin/secret.txt", base / "root/Assets/GameMain/twin.txt");

    for (const fs::path& root : {base / "root", base / "root/", base / "sub/../root", base / "./root"}) {
        SCOPED_TRACE(root.string());
        AssetRoots roots({root});
        EXPECT_EQ(roots.Resolve("Assets/GameMain/a.txt"), root / "Assets/GameMain/a.txt");
        std::string error;
        EXPECT_FALSE(roots.Resolve("Assets/GameMain/twin.txt", &error));
        EXPECT_NE(error.find("a link leads it out of its root"), std::string::npos) << error;
    }
}

TEST(AssetPathTest, DefaultRootsComeFromTheEnvironmentOrThisBuild) {
    ::setenv("FRIMBLE_ASSET_ROOTS", "/tmp/gen::/tmp/src", 1);
    AssetRoots fromEnv = AssetRoots::Default();
    ::unsetenv("FRIMBLE_ASSET_ROOTS");
    EXPECT_EQ(fromEnv.folders(), (std::vector<std::filesystem::path>{"/tmp/gen", "/tmp/src"}));

    // Without the variable, a test inside the build folder uses the folders it was configured with,
    // wherever the build folder is.
    const AssetRoots::BuildFolders build = AssetRoots::ConfiguredBuild();
    EXPECT_EQ(AssetRoots::Default().folders(),
              (std::vector<std::filesystem::path>{build.generatedRoot, build.sourceRoot}));
    EXPECT_TRUE(std::filesystem::is_directory(build.sourceRoot / "Assets" / "GameMain")) << build.sourceRoot;
}

TEST(AssetPathTest, AnExecutableFindsItsAssetsWhereverItLives) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("frimble_exe_roots_" + std::to_string(::getpid()));
    fs::remove_all(base);
    for (const char* folder :
         {"prefix/bin", "prefix/share/frimble/Assets", "build/app", "source/Assets", "tree/Assets",
          "tree/out/generated/Assets", "tree/out/bin", "deep/Assets", "deep/a/b/c/d"})
        fs::create_directories(base / folder);
    const AssetRoots::BuildFolders build{base / "build", base / "build/generated", base / "source"};

    struct Case {
        const char* exe;
        std::vector<fs::path> roots;
    };
    const Case cases[] = {
        // Installed: only its own share folder, never the build's source tree.
        {"prefix/bin/frimble", {base / "prefix/share/frimble"}},
        // Inside the build folder: the build's generated root, then its source root.
        {"build/app/frimble", {base / "build/generated", base / "source"}},
        {"build/tests/engine_tests", {base / "build/generated", base / "source"}},
        // Anywhere else (a "bin" folder with no share folder beside it too): the nearest ancestors.
        {"tree/out/bin/frimble", {base / "tree/out/generated", base / "tree"}},
        // ... no further up than kMaxAncestorSearch parents of the executable's folder.
        {"deep/a/b/c/frimble", {base / "deep"}},
        {"deep/a/b/c/d/frimble", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssetRoots::ForExecutable(base / c.exe, build).folders(), c.roots) << c.exe;

    // A folder whose name merely starts like the build folder's is not inside it.
    fs::create_directories(base / "build-other/app");
    const AssetRoots elsewhere = AssetRoots::ForExecutable(base / "build-other/app/frimble", build);
    for (const auto& root : elsewhere.folders())
        EXPECT_NE(root, base / "build/generated");
    fs::remove_all(base);
}

}  // namespace
