#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine::Log {

namespace {
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
std::atomic<LogLevel>& MinimumLevel() {
    static std::atomic<LogLevel> level{LogLevel::Info};
    return level;
}
// Whether a sink is set, readable without the sink's lock.
std::atomic<bool>& SinkSet() {
    static std::atomic<bool> set{false};
    return set;
}
// Where placeholder `i` of `format` ends, when it is a "{N}" of at most three digits; npos if not.
size_t PlaceholderEnd(std::string_view format, size_t i, size_t& index) {
    const size_t close = format.find('}', i + 1);
    if (close == std::string_view::npos || close == i + 1 || close - i - 1 > 3)
        return std::string_view::npos;
    index = 0;
    for (size_t d = i + 1; d < close; ++d) {
        if (format[d] < '0' || format[d] > '9')
            return std::string_view::npos;
        index = index * 10 + static_cast<size_t>(format[d] - '0');
    }
    return close;
}
// Hands `emit` the text in order: each placeholder with an argument as that argument, every other
// character as it stands.
template <class Emit>
void ForEachPiece(std::string_view format, std::span<const std::string> args, Emit emit) {
    for (size_t i = 0; i < format.size(); ++i) {
        size_t index = 0;
        if (format[i] == '{') {
            const size_t close = PlaceholderEnd(format, i, index);
            if (close != std::string_view::npos && index < args.size()) {
                emit(std::string_view(args[index]));
                i = close;
                continue;
            }
        }
        emit(format.substr(i, 1));
    }
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "DEBUG";
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARNING";
        case LogLevel::Error:
            return "ERROR";
    }
    return "?";
}
}  // namespace

Sink SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    SinkSet() = static_cast<bool>(CurrentSink());
    return previous;
}

void SetMinimumLevel(LogLevel level) {
    MinimumLevel() = level;
}

bool Enabled(LogLevel level) {
    return SinkSet() || level >= MinimumLevel();
}

void Write(LogLevel level, const std::string& message) {
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    if (level < MinimumLevel())
        return;
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
}

std::string FormatArgs(std::string_view format, std::span<const std::string> args) {
    // Measured first, so that the text is made in one go (and a short one in no allocation).
    size_t length = 0;
    ForEachPiece(format, args, [&length](std::string_view piece) { length += piece.size(); });
    std::string out;
    out.reserve(length);
    ForEachPiece(format, args, [&out](std::string_view piece) { out += piece; });
    return out;
}

Capture::Capture() {
    previous_ =
        SetSink([this](LogLevel level, const std::string& message) { lines_.emplace_back(level, message); });
}

Capture::~Capture() {
    SetSink(std::move(previous_));
}

bool Capture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& [l, m] : lines_)
        if (l == level && m.find(text) != std::string::npos)
            return true;
    return false;
}

bool Capture::Contains(std::string_view text) const {
    for (const auto& line : lines_)
        if (line.second.find(text) != std::string::npos)
            return true;
    return false;
}

}  // namespace engine::Log
