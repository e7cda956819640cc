/*
 * Writes files by way of a temporary file, using POSIX calls so that each stage can be flushed and
 * checked. The order carries the guarantee: data is flushed before the rename, so the new name can
 * not reach the disk ahead of its contents, and the folder is flushed after it. Failures up to the
 * rename are reported through the error text and leave the target alone.
 */
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace engine {

namespace {

// Reads errno, so it must be called right after the failing call, before cleanup can overwrite it.
std::string Why(const std::string& what, const fs::path& path) {
    return what + " '" + path.string() + "': " + std::strerror(errno);
}

// A descriptor closed on every path out of a scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and says whether the close itself succeeded (a late write error shows here).
    bool Close() {
        int fd = fd_;
        // Given up before the close, so the destructor does not close the same number again; by
        // then it could belong to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// One write may take just part of the data: if 4096 of 10000 bytes go out, the loop continues with
// the remaining 5904. A call interrupted by a signal is repeated. Empty input succeeds without a
// write.
bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

bool SyncFile(const fs::path& path, std::string& error) {
    // Flushing works on the file, not on the descriptor that wrote it, so opening it again for
    // reading is enough.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        error = Why("Can not open", path);
        return false;
    }
    if (::fsync(fd.get()) != 0) {
        error = Why("Can not flush", path);
        return false;
    }
    return true;
}

// Makes a rename in `folder` itself durable. Some file systems cannot sync a folder; the rename has
// happened all the same, so that is not an error.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

}  // namespace

bool ReplaceFileDurably(const fs::path& written, const fs::path& target, std::string& error) {
    if (!SyncFile(written, error))
        return false;
    if (::rename(written.c_str(), target.c_str()) != 0) {
        error = Why("Can not replace", target);
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool WriteFileAtomically(const fs::path& target, std::string_view bytes, std::string& error,
                         const AtomicWriteOptions& options) {
    fs::path temporary = target;
    temporary += options.temporarySuffix;
    // Callers set the error text first. A failed removal is ignored, so that the first failure is
    // the one reported.
    auto abandon = [&temporary]() {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    };
    {
        // O_TRUNC lets a temporary file left by an interrupted run be overwritten. If the open
        // fails, there is nothing of this call's to remove.
        FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.get() < 0) {
            error = Why("Can not create", temporary);
            return false;
        }
        if (!WriteAll(fd.get(), bytes)) {
            error = Why("Can not write", temporary);
            return abandon();
        }
        if (::fsync(fd.get()) != 0) {
            error = Why("Can not flush", temporary);
            return abandon();
        }
        // Closed by hand because the destructor would drop the result, and before beforeReplace
        // runs, so the callback finds a finished file with no writer.
        if (!fd.Close()) {
            error = Why("Can not close", temporary);
            return abandon();
        }
    }
    // The callback fills in the error itself when it refuses.
    if (options.beforeReplace && !options.beforeReplace(error))
        return abandon();
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = Why("Can not replace", target);
        return abandon();
    }
    SyncFolder(target.parent_path());
    return true;
}

}  // namespace engine
