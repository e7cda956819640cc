#include "engine/core/Log.h"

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
LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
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
    return previous;
}

void SetMinimumLevel(LogLevel level) {
    MinimumLevel() = level;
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

std::string FormatArgs(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{') {
            size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                bool numeric = digits.size() <= 3;
                size_t index = 0;
                for (char d : digits) {
                    if (d < '0' || d > '9') {
                        numeric = false;
                        break;
                    }
                    index = index * 10 + static_cast<size_t>(d - '0');
                }
                if (numeric && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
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
