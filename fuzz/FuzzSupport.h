// What the fuzz targets share: a quiet log (a damaged input is expected to be reported, and
// printing every report would slow the fuzzer down to the speed of the terminal), a scratch folder
// for readers that take a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// Drops every log line from now on.
void QuietLogs();

// The input as text (a reader of text gets exactly the bytes, embedded zeros included).
inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Splits off the first line: `head` is the text before the first '\n' (all of it when there is
// none), the result what follows it.
std::string_view SplitFirstLine(std::string_view input, std::string_view& head);

// A fresh folder of the process, removed at exit.
const std::filesystem::path& ScratchFolder();
// Writes the bytes to `path`, replacing what was there.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace fuzz
