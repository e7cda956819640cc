/*
 * Turns names into paths under root_ and does the file work on them. Each call that takes a name
 * goes through PathOf first and stops on nullopt, so the checks on root, name and links sit in one
 * place. Once a name is accepted, ReadFile and WriteFile log what went wrong, while the queries
 * and DeleteFile just answer false or -1.
 */
#include "framework/filesystem/FileSystemComponent.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/assets/AssetPath.h"
#include "engine/io/AtomicFile.h"
#include "framework/core/Log.h"

namespace framework {

namespace fs = std::filesystem;

namespace {
// Whether `path` is `root` or inside it, both already made canonical.
bool Inside(const fs::path& root, const fs::path& path) {
    // Compares whole path parts, not characters: for root /data/save, /data/save/a matches all
    // root parts and passes, while /data/save2/a differs at `save2` and fails. The root itself
    // counts as inside.
    auto [rootEnd, pathIt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}
}  // namespace

std::optional<fs::path> FileSystemComponent::PathOf(const std::string& name) const {
    std::string reason;
    if (root_.empty()) {
        Log::Error("File system: no root folder is set; '{0}' is refused.", engine::PrintableAssetName(name));
        return std::nullopt;
    }
    if (!engine::IsSafeAssetName(name, &reason)) {
        Log::Error("File system: file name '{0}' is refused: {1}", engine::PrintableAssetName(name), reason);
        return std::nullopt;
    }
    fs::path path = root_ / fs::path(name);
    std::error_code error;
    // weakly_canonical resolves links in the part that exists and keeps the rest, so a file not
    // yet written can be checked too. Both sides are resolved, or a root reached through a link
    // would not match its own files.
    fs::path canonicalRoot = fs::weakly_canonical(root_, error);
    fs::path canonicalPath = error ? fs::path() : fs::weakly_canonical(path, error);
    if (error || !Inside(canonicalRoot, canonicalPath)) {
        Log::Error("File system: file name '{0}' leads outside the root folder.", name);
        return std::nullopt;
    }
    return path;
}

bool FileSystemComponent::HasFile(const std::string& name) const {
    auto path = PathOf(name);
    std::error_code error;
    return path && fs::is_regular_file(*path, error);
}

bool FileSystemComponent::ReadFile(const std::string& name, std::string& bytes) const {
    auto path = PathOf(name);
    if (!path)
        return false;
    std::error_code error;
    if (!fs::is_regular_file(*path, error)) {
        Log::Error("File system: there is no file '{0}'.", name);
        return false;
    }
    std::ifstream file(*path, std::ios::binary);
    // Read into a local string, so `bytes` changes only on success.
    std::string read((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad() || !file.is_open()) {
        Log::Error("File system: file '{0}' can not be read.", name);
        return false;
    }
    bytes = std::move(read);
    return true;
}

bool FileSystemComponent::WriteFile(const std::string& name, std::string_view bytes) {
    auto path = PathOf(name);
    if (!path)
        return false;
    std::error_code error;
    // The return value is also false when the folders already exist, so only `error` tells of a
    // failure.
    fs::create_directories(path->parent_path(), error);
    if (error || fs::is_directory(*path)) {
        Log::Error("File system: file '{0}' can not be written: {1}", name,
                   error ? error.message() : std::string("a folder has that name"));
        return false;
    }
    std::string why;
    if (!engine::WriteFileAtomically(*path, bytes, why)) {
        Log::Error("File system: file '{0}' can not be written: {1}", name, why);
        return false;
    }
    return true;
}

bool FileSystemComponent::DeleteFile(const std::string& name) {
    auto path = PathOf(name);
    std::error_code error;
    // The regular file test comes first because fs::remove would also delete an empty folder.
    return path && fs::is_regular_file(*path, error) && fs::remove(*path, error);
}

int64_t FileSystemComponent::GetFileLength(const std::string& name) const {
    auto path = PathOf(name);
    std::error_code error;
    if (!path || !fs::is_regular_file(*path, error))
        return -1;
    auto size = fs::file_size(*path, error);
    // The file may vanish after the test above, so a failed size query also gives -1.
    return error ? -1 : static_cast<int64_t>(size);
}

std::vector<std::string> FileSystemComponent::GetAllFileNames() const {
    std::vector<std::string> names;
    std::error_code error;
    if (root_.empty() || !fs::is_directory(root_, error))
        return names;
    // A failed step ends the walk without throwing, and the names gathered so far are returned.
    for (auto it = fs::recursive_directory_iterator(root_, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file(error))
            names.push_back(fs::relative(it->path(), root_, error).generic_string());
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace framework
