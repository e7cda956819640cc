// A fresh folder under the system's temporary folder, removed with the object.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

namespace sdktest {

class TempFolder {
public:
    explicit TempFolder(const std::string& name) {
        static std::atomic<int> counter{0};
        // The process id separates test programs running together, the counter the folders within
        // one.
        path_ = std::filesystem::temp_directory_path() /
                ("frimble-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // Process ids recur, so an earlier run may have left this folder behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // This overload reports through ec; throwing from a destructor would end the program.
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes here, so the text is readable on return.
        std::ofstream(path_ / name, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

}  // namespace sdktest
