#include "engine/assets/AssetPath.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <system_error>

#include <sys/stat.h>

#include "engine/BuildAssetRoots.h"

namespace engine {

namespace {
bool Refuse(std::string* reason, const char* why) {
    if (reason)
        *reason = why;
    return false;
}
}  // namespace

bool IsSafeAssetName(std::string_view name, std::string* reason) {
    if (name.empty())
        return Refuse(reason, "the name is empty");
    if (name.find('\0') != std::string_view::npos)
        return Refuse(reason, "it contains a NUL character");
    if (name.find('\\') != std::string_view::npos)
        return Refuse(reason, "it contains a backslash");
    if (name.front() == '/')
        return Refuse(reason, "it is an absolute path");
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view part =
            name.substr(start, slash == std::string_view::npos ? name.size() - start : slash - start);
        if (part.empty())
            return Refuse(reason, "it has an empty path component");
        if (part == ".")
            return Refuse(reason, "it has a '.' path component");
        if (part == "..")
            return Refuse(reason, "it contains '..' as a path component");
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return true;
}

std::string PrintableAssetName(std::string_view name) {
    std::string out;
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", u);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out;
}

AssetRoots AssetRoots::FromList(std::string_view list) {
    AssetRoots roots;
    size_t start = 0;
    while (start <= list.size()) {
        size_t colon = list.find(':', start);
        std::string_view part =
            list.substr(start, colon == std::string_view::npos ? list.size() - start : colon - start);
        if (!part.empty())
            roots.Add(std::filesystem::path(part));
        if (colon == std::string_view::npos)
            break;
        start = colon + 1;
    }
    return roots;
}

AssetRoots::BuildFolders AssetRoots::ConfiguredBuild() {
    return {build::kBuildFolder, build::kGeneratedAssetRoot, build::kSourceAssetRoot};
}

namespace {
bool IsLexicallyInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    if (folder.empty())
        return false;
    auto [folderEnd, pathAt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    // A trailing separator shows as one empty element.
    return folderEnd == folder.end() || (std::next(folderEnd) == folder.end() && folderEnd->empty());
}

// True when `path` lies inside `folder` once every link in either is resolved.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
    if (ec)
        return false;
    std::filesystem::path f = std::filesystem::weakly_canonical(folder, ec);
    return !ec && IsLexicallyInside(p, f);
}

// IsInside for a `path` and `folder` that both exist (an asset file found in its root), resolved
// into buffers on the stack: finding an asset makes no more than the path it answers.
bool ExistingIsInside(const char* path, const char* folder) {
    char resolvedPath[PATH_MAX];
    char resolvedFolder[PATH_MAX];
    if (!::realpath(path, resolvedPath) || !::realpath(folder, resolvedFolder))
        return false;
    const size_t length = std::strlen(resolvedFolder);
    if (std::strncmp(resolvedPath, resolvedFolder, length) != 0)
        return false;
    // Both are canonical: inside means equal, or going on past a separator.
    const char next = resolvedPath[length];
    return next == '\0' || next == '/' || (length > 0 && resolvedFolder[length - 1] == '/');
}

// Writes the asset `name` under `folder` into `out`, as `folder / name` writes it.
void UnderFolder(const std::filesystem::path& folder, std::string_view name, std::string& out) {
    out.assign(folder.native());
    if (folder.has_filename())
        out += '/';
    out.append(name);
}

// A regular file, links followed (std::filesystem::is_regular_file without making a path).
bool IsRegularFile(const char* path) {
    struct stat status;
    return ::stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

// True when an executable lies inside the build folder: as written, or once links are resolved. The
// resolved form may be out of reach (a folder above the build that this user may not search), so
// the written form counts on its own.
bool IsInBuildFolder(const std::filesystem::path& exe, const std::filesystem::path& buildFolder) {
    return IsLexicallyInside(exe.lexically_normal(), buildFolder.lexically_normal()) ||
           IsInside(exe, buildFolder);
}
}  // namespace

AssetRoots AssetRoots::ForExecutable(const std::filesystem::path& exe, const BuildFolders& build) {
    AssetRoots roots;
    std::error_code ec;
    const std::filesystem::path exeFolder = exe.parent_path();
    const std::filesystem::path installed = exeFolder.parent_path() / "share" / "frimble";
    if (exeFolder.filename() == "bin" && std::filesystem::is_directory(installed / "Assets", ec)) {
        roots.Add(installed);
        return roots;
    }
    if (IsInBuildFolder(exe, build.buildFolder)) {
        roots.Add(build.generatedRoot);
        roots.Add(build.sourceRoot);
        return roots;
    }
    std::filesystem::path dir = exeFolder;
    for (int up = 0; up <= kMaxAncestorSearch && !dir.empty(); ++up, dir = dir.parent_path()) {
        // A build folder holds the generated assets (sprites, sounds, music) under generated/.
        if (std::filesystem::is_directory(dir / "generated" / "Assets", ec))
            roots.Add(dir / "generated");
        if (std::filesystem::is_directory(dir / "Assets", ec))
            roots.Add(dir);
        if (dir == dir.root_path())
            break;
    }
    return roots;
}

AssetRoots AssetRoots::Default() {
    if (const char* list = std::getenv("FRIMBLE_ASSET_ROOTS"); list && *list)
        return FromList(list);
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return AssetRoots();
    return ForExecutable(exe, ConfiguredBuild());
}

std::optional<std::filesystem::path> AssetRoots::Resolve(std::string_view name, std::string* error) const {
    std::string path;
    if (!ResolveInto(name, path, error))
        return std::nullopt;
    return std::filesystem::path(std::move(path));
}

bool AssetRoots::ResolveInto(std::string_view name, std::string& path, std::string* error) const {
    std::string reason;
    if (!IsSafeAssetName(name, &reason)) {
        if (error)
            *error = "Refused asset name '" + PrintableAssetName(name) + "': " + reason + ".";
        return false;
    }
    for (const auto& folder : folders_) {
        UnderFolder(folder, name, path);
        if (!IsRegularFile(path.c_str()))
            continue;
        // The name is safe, but a link on the way may still lead elsewhere: what it resolves to
        // must lie in the root (itself resolved, so a root that is a link is fine).
        if (!ExistingIsInside(path.c_str(), folder.c_str())) {
            if (error)
                *error = "Refused asset '" + std::string(name) + "': a link leads it out of its root '" +
                         folder.string() + "'.";
            return false;
        }
        return true;
    }
    if (error) {
        std::string where;
        for (const auto& folder : folders_)
            where += (where.empty() ? "" : ", ") + folder.string();
        *error = "Asset '" + std::string(name) +
                 "' was not found (roots: " + (where.empty() ? std::string("none") : where) + ").";
    }
    return false;
}

}  // namespace engine
