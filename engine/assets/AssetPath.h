// Asset names and where they live: a name such as "Assets/GameMain/Entities/Hand.json" is looked up
// in an ordered list of root folders (the build's generated root first, then the source tree's).
// A name that could leave its root is refused before any file is touched.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// True when `name` is a relative asset path that stays inside its root: not empty, no leading '/',
// no backslash, no NUL, no empty, "." or ".." component ("a..b.wav" is a fine name). Otherwise
// `reason` says why.
bool IsSafeAssetName(std::string_view name, std::string* reason = nullptr);

// Asset names shown in messages: control characters such as NUL are written as \xNN.
std::string PrintableAssetName(std::string_view name);

class AssetRoots {
public:
    AssetRoots() = default;
    explicit AssetRoots(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

    // FRIMBLE_ASSET_ROOTS (folders separated by ':') when set; otherwise ForExecutable() for the
    // running executable and the folders this build was configured with.
    static AssetRoots Default();
    // Where an executable at `exe` finds its assets, first match wins:
    // - installed (`<prefix>/bin/frimble` with `<prefix>/share/frimble/Assets`): that folder;
    // - inside the build folder `build.buildFolder`: its generated root, then the source root;
    // - otherwise the executable's own folder and its nearest kMaxAncestorSearch parents that hold
    //   an "Assets" folder (or a "generated/Assets" folder), nearest first.
    struct BuildFolders {
        std::filesystem::path buildFolder;
        std::filesystem::path generatedRoot;
        std::filesystem::path sourceRoot;
    };
    static AssetRoots ForExecutable(const std::filesystem::path& exe, const BuildFolders& build);
    // How far above its own folder a loose executable looks: enough for <tree>/out/bin, not so far
    // that a stray Assets folder higher up (a home folder, /) would serve the game's files.
    static constexpr int kMaxAncestorSearch = 3;
    // The folders of the build that compiled this program.
    static BuildFolders ConfiguredBuild();
    // Parses a ':'-separated list of folders; empty entries are skipped.
    static AssetRoots FromList(std::string_view list);

    void Add(std::filesystem::path folder) { folders_.push_back(std::move(folder)); }
    const std::vector<std::filesystem::path>& folders() const { return folders_; }

    // The file of `name` in the first root that has it. nullopt with `error` set when the name is
    // refused, no root has the file, or the file found is reached through a link that leads out of
    // its root (links that stay inside the root are fine). Touches the file system only for a safe
    // name.
    std::optional<std::filesystem::path> Resolve(std::string_view name, std::string* error = nullptr) const;
    // As Resolve, writing the file's path into `path` (false, `path` unspecified, when there is
    // none): with a buffer the caller keeps, finding a file a second time allocates nothing.
    bool ResolveInto(std::string_view name, std::string& path, std::string* error = nullptr) const;

private:
    std::vector<std::filesystem::path> folders_;
};

}  // namespace engine
