// The data folder of one copy of the game (its settings, downloads and logs). Claiming it makes the
// folder when it is missing, checks that the game can write there (a probe file made and removed:
// a file, a read-only folder or a folder of the kernel's virtual file systems fail here, at the
// start, not at the first save), and locks it for as long as this object lives, so that a second
// copy of the game on the same folder does not overwrite the first one's saves. The lock is a
// flock() on a lock file in the folder; the kernel drops it when the process ends, however it ends.
#pragma once

#include <filesystem>
#include <string>

namespace framework {

class SettingFolder {
public:
    static constexpr const char* kLockFileName = "frimble.lock";

    enum class Claim {
        Mine,      // usable and locked (or usable on a file system without locks, with a warning)
        InUse,     // usable, but another copy of the game holds it
        Unusable,  // `why` says what is wrong
    };

    SettingFolder() = default;
    SettingFolder(const SettingFolder&) = delete;
    SettingFolder& operator=(const SettingFolder&) = delete;
    ~SettingFolder();

    Claim ClaimFolder(const std::filesystem::path& folder, std::string& why);

private:
    int lockFd_ = -1;
};

}  // namespace framework
