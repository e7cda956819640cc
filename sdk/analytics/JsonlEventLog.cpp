/*
 * Appends records to a file through a raw descriptor that the first Write opens, not the
 * constructor. Write stamps the record, writes its line and rotates once the size passes the
 * limit; Rotate leaves the descriptor closed, so the next Write opens the new file. After a failed
 * open or write, `failed_` stays set and this object drops all later records.
 */
#include "sdk/analytics/JsonlEventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"

namespace sdk {

JsonlEventLog::JsonlEventLog(const std::filesystem::path& dataFolder, const std::string& service,
                             uint64_t rotateBytes)
    : path_(dataFolder / "analytics" / (service + ".jsonl")),
      rotated_(dataFolder / "analytics" / (service + ".1.jsonl")),
      rotateBytes_(rotateBytes) {}

JsonlEventLog::~JsonlEventLog() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::string JsonlEventLog::Timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const size_t n = std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", &utc);
    // The 19 characters of date and time plus ".000Z" make 24, which fits the buffer with its
    // terminator.
    std::snprintf(text + n, sizeof(text) - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

bool JsonlEventLog::Open() {
    if (fd_ >= 0)
        return true;
    if (failed_)
        return false;
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        engine::Log::Warning("Can not write the analytics file '{0}' ({1}); its events are dropped.",
                             path_.string(), std::strerror(errno));
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        failed_ = true;
        return false;
    }
    // Bytes from an earlier run count towards the limit: with the default limit of 5,242,880, a
    // file found at 5,242,800 bytes rotates after a 100-byte line.
    size_ = static_cast<uint64_t>(info.st_size);
    return true;
}

void JsonlEventLog::Rotate() {
    ::close(fd_);
    fd_ = -1;
    std::error_code ec;
    std::filesystem::rename(path_, rotated_, ec);
    if (ec)
        engine::Log::Warning("Can not rotate the analytics file '{0}' ({1}).", path_.string(), ec.message());
}

void JsonlEventLog::Write(nlohmann::json record) {
    if (!Open())
        return;
    record["time"] = Timestamp();
    // Compact output escapes line breaks inside strings, which keeps a record on one line. Invalid
    // UTF-8 is replaced, where the default handler would throw.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line += '\n';
    const char* data = line.data();
    size_t left = line.size();
    // A write may take part of the line or be interrupted by a signal, so the loop carries on from
    // the first unwritten byte.
    while (left > 0) {
        const ssize_t n = ::write(fd_, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            engine::Log::Warning("Can not write the analytics file '{0}' ({1}); its events are dropped.",
                                 path_.string(), std::strerror(errno));
            ::close(fd_);
            fd_ = -1;
            failed_ = true;
            return;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    size_ += line.size();
    bytesWritten_ += line.size();
    // Checked after the whole line is out, so no line is split between two files.
    if (size_ > rotateBytes_)
        Rotate();
}

}  // namespace sdk
