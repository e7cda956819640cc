// A small file store rooted in one folder: files are named by paths relative to the root
// ("Saves/slot1.json"). A name that could leave the root (empty, absolute, "..", a backslash, a NUL,
// an empty or "." part) is refused before any file is touched, and so is one that reaches outside
// through a symbolic link. Writes go to a temporary file renamed over the old one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/FrameworkComponent.h"

namespace framework {

class FileSystemComponent final : public FrameworkComponent {
public:
    // Every operation is refused until a root is set; the folder is made on the first write.
    void SetRoot(std::filesystem::path folder) { root_ = std::move(folder); }
    const std::filesystem::path& Root() const { return root_; }

    bool HasFile(const std::string& name) const;
    // False (reported) for a refused name or a file that can not be read; `bytes` is then untouched.
    bool ReadFile(const std::string& name, std::string& bytes) const;
    // Makes the folders on the way. False (reported) when refused or the write fails; the old file
    // is then intact.
    bool WriteFile(const std::string& name, std::string_view bytes);
    bool DeleteFile(const std::string& name);
    // The length in bytes, or -1 when there is no such file.
    int64_t GetFileLength(const std::string& name) const;
    // Every file under the root, as names relative to it, sorted.
    std::vector<std::string> GetAllFileNames() const;

private:
    // The file of `name`, or nullopt (reported) when the name is refused.
    std::optional<std::filesystem::path> PathOf(const std::string& name) const;

    std::filesystem::path root_;
};

}  // namespace framework
