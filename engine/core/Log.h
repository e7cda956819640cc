// The engine's log: four levels, "{0}"-style placeholders filled from the arguments, and a
// replaceable sink so that tests can read what was written. A line nobody would see (below the
// minimum level, with no sink set) is not formatted at all.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

namespace Log {

using Sink = std::function<void(LogLevel, const std::string&)>;

// Replaces the sink (the default writes to stderr); returns the previous one.
Sink SetSink(Sink sink);
void SetMinimumLevel(LogLevel level);
void Write(LogLevel level, const std::string& message);
// Whether a line of `level` would reach anyone: a sink takes every level, stderr those at or above
// the minimum.
bool Enabled(LogLevel level);

// Fills "{0}", "{1}"... with the given texts; unknown or malformed placeholders stay as written.
std::string FormatArgs(std::string_view format, std::span<const std::string> args);

template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<T, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else {
        std::ostringstream s;
        s << value;
        return s.str();
    }
}

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    const std::array<std::string, sizeof...(A)> texts{ToText(args)...};
    return FormatArgs(format, texts);
}

template <class... A>
void Debug(std::string_view format, const A&... args) {
    if (Enabled(LogLevel::Debug))
        Write(LogLevel::Debug, Format(format, args...));
}
template <class... A>
void Info(std::string_view format, const A&... args) {
    if (Enabled(LogLevel::Info))
        Write(LogLevel::Info, Format(format, args...));
}
template <class... A>
void Warning(std::string_view format, const A&... args) {
    if (Enabled(LogLevel::Warning))
        Write(LogLevel::Warning, Format(format, args...));
}
template <class... A>
void Error(std::string_view format, const A&... args) {
    if (Enabled(LogLevel::Error))
        Write(LogLevel::Error, Format(format, args...));
}

// Collects every line written while it lives (tests).
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<std::pair<LogLevel, std::string>>& lines() const { return lines_; }
    bool Contains(LogLevel level, std::string_view text) const;
    bool Contains(std::string_view text) const;

private:
    std::vector<std::pair<LogLevel, std::string>> lines_;
    Sink previous_;
};

}  // namespace Log
}  // namespace engine
