/*
 * Claims a data folder in a fixed order: make the folder, prove with a probe file that a write
 * works, then take an exclusive flock() on the lock file. A failure before the lock fills `why`
 * and ends the claim as Unusable; a lock held elsewhere answers InUse and leaves `why` alone. The
 * locked descriptor stays in lockFd_, and closing it, at the latest in the destructor, gives the
 * lock up.
 */
#include "framework/data/SettingFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "framework/core/Log.h"

namespace fs = std::filesystem;

namespace framework {

namespace {

bool ProbeWrite(const fs::path& folder, std::string& why) {
    fs::path probe = folder / (".frimble-probe-" + std::to_string(::getpid()));
    // O_EXCL makes the open fail on a name that exists, so the probe never writes into a file
    // already there. The process id in the name keeps two running copies from probing with the
    // same file.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = "the data folder '" + folder.string() + "' can not be written: " + std::strerror(errno);
        return false;
    }
    bool written = ::write(fd, "\n", 1) == 1;
    // Kept now, since close() and unlink() may overwrite errno before the message is built.
    int writeErrno = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) {
        why = "the data folder '" + folder.string() + "' can not be written: " + std::strerror(writeErrno);
        return false;
    }
    return true;
}

}  // namespace

SettingFolder::~SettingFolder() {
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

SettingFolder::Claim SettingFolder::ClaimFolder(const fs::path& folder, std::string& why) {
    std::error_code error;
    if (fs::exists(folder, error) && !fs::is_directory(folder, error)) {
        why = "the data folder '" + folder.string() + "' is not a folder";
        return Claim::Unusable;
    }
    fs::create_directories(folder, error);
    if (error) {
        why = "can not make the data folder '" + folder.string() + "': " + error.message();
        return Claim::Unusable;
    }
    if (!ProbeWrite(folder, why))
        return Claim::Unusable;

    fs::path lockPath = folder / kLockFileName;
    // Read-only is enough for flock(), and works on a lock file left read-only.
    int fd = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "can not open the lock file '" + lockPath.string() + "': " + std::strerror(errno);
        return Claim::Unusable;
    }
    // Locks belong to the open file: a second open and flock, even in this process, conflicts.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        int lockErrno = errno;
        ::close(fd);
        if (lockErrno == EWOULDBLOCK)
            return Claim::InUse;
        Log::Warning(
            "Can not lock the data folder '{0}' ({1}); a second copy of the game on it would "
            "overwrite this one's saves.",
            folder.string(), std::strerror(lockErrno));
        return Claim::Mine;
    }
    // The earlier lock is dropped only once the new one is held, so a claim that ends in InUse or
    // Unusable leaves the earlier folder locked.
    if (lockFd_ >= 0)
        ::close(lockFd_);
    lockFd_ = fd;
    return Claim::Mine;
}

}  // namespace framework
