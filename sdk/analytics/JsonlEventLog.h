// One analytics service's event file: `<dataFolder>/analytics/<service>.jsonl`, one JSON object a
// line, each with the wall-clock time it was written ("time", UTC, milliseconds). Every line is
// appended and reaches the file at once (one write per event, so a crash loses nothing written).
// Past 5 MB the file becomes `<service>.1.jsonl` (replacing the older one) and a new one starts.
// A folder or file that can not be written is reported once as a warning; events are then dropped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace sdk {

class JsonlEventLog {
public:
    static constexpr uint64_t kRotateBytes = 5ull * 1024 * 1024;

    JsonlEventLog(const std::filesystem::path& dataFolder, const std::string& service,
                  uint64_t rotateBytes = kRotateBytes);
    ~JsonlEventLog();
    JsonlEventLog(const JsonlEventLog&) = delete;
    JsonlEventLog& operator=(const JsonlEventLog&) = delete;

    // Adds "time" to `record` and writes it as one line.
    void Write(nlohmann::json record);

    const std::filesystem::path& path() const { return path_; }
    // Bytes this log has written since it was made.
    uint64_t bytesWritten() const { return bytesWritten_; }

    // The wall-clock time as the lines carry it: 2024-05-01T12:00:00.000Z.
    static std::string Timestamp();

private:
    bool Open();
    void Rotate();

    std::filesystem::path path_;
    std::filesystem::path rotated_;
    uint64_t rotateBytes_;
    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t bytesWritten_ = 0;
    bool failed_ = false;
};

}  // namespace sdk
