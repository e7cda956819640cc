// A fresh folder under the system's temporary folder for a test or a benchmark, removed with
// everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace engine::fixture {

class TempFolder {
public:
    // The folder is named `prefix` followed by six random characters; throws when it cannot be made.
    explicit TempFolder(const std::string& prefix = "frimble-");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

    // Writes `bytes` to `relative` below the folder, making the folders on the way; the file's path.
    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;
    // The bytes of `relative` below the folder; empty when it cannot be read.
    std::string Read(const std::string& relative) const;

private:
    std::filesystem::path path_;
};

}  // namespace engine::fixture
