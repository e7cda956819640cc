/*
 * Holds the targets' shared helpers: a log sink that discards, a line splitter that copies
 * nothing, and a scratch folder with a file writer that throws on failure.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "engine/core/Log.h"

namespace fuzz {

void QuietLogs() {
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
}

// Both results are views into `input`, so its bytes must outlive them. "Sound\n12" gives the head
// "Sound" and returns "12"; "Sound" alone gives the same head and an empty rest.
std::string_view SplitFirstLine(std::string_view input, std::string_view& head) {
    const size_t end = input.find('\n');
    head = input.substr(0, end);
    return end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
}

namespace {

struct Scratch {
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "frimble-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the buffer must be writable and afterwards holds
        // the real folder name.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("can not make a scratch folder from " + pattern);
        path = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        // The overload with an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
    static const Scratch scratch;
    return scratch.path;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("can not write " + path.string());
}

}  // namespace fuzz
