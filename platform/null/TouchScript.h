// A script of timed touches for headless runs. One event per line; '#' starts a comment.
//
//   <when> down <x> <y>
//   <when> move <x> <y>
//   <when> up <x> <y>
//   <when> cancel <x> <y>
//   <when> drag <x0> <y0> <x1> <y1> <seconds>   (down, a move every frame-time, up)
//
// <when> is seconds of real (unscaled) time since the start, e.g. "1.5", or a frame number
// prefixed with "f", e.g. "f90". Positions are window pixels, origin top left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"

namespace platform::null {

struct ScriptedPointer {
    bool byFrame = false;
    double seconds = 0;
    int64_t frame = 0;
    engine::PointerEvent event;
};

struct TouchScript {
    // A bound on the events of one script (a drag makes one a frame): an hour of dragging at 60
    // frames a second is a fifth of it; a line asking for more is a mistake, not a test.
    static constexpr size_t kMaxEvents = 1'000'000;

    std::vector<ScriptedPointer> events;  // in release order

    // Parses a script; on a malformed line returns false with `error` naming the line.
    static bool Parse(const std::string& text, double frameSeconds, TouchScript& out, std::string& error);
    static bool Load(const std::string& path, double frameSeconds, TouchScript& out, std::string& error);
};

// Releases a script's events as the frames reach their time.
class TouchScriptPlayer {
public:
    void SetScript(TouchScript script) {
        script_ = std::move(script);
        next_ = 0;
    }
    // Appends every event due at `realSeconds` / `frame` to `out`.
    void Release(double realSeconds, int64_t frame, std::vector<engine::PointerEvent>& out);
    bool finished() const { return next_ >= script_.events.size(); }

private:
    TouchScript script_;
    size_t next_ = 0;
};

}  // namespace platform::null
