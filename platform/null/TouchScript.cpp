/*
 * Turns script text into a list of timed pointer events and plays it back. Parsing goes line by
 * line, expands a drag into single events and ends with a sort by time, which the player relies
 * on: it walks the list with one cursor and stops at the first event that is not due. The frame
 * time given to the parser spaces the moves of a drag and also orders frame-numbered events
 * against timed ones, so it should match the frame time of the run.
 */
#include "platform/null/TouchScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform::null {

namespace {

// The whole token has to be a number: "1.5x" is refused because stod uses only 3 of its 4
// characters. Text without a number, or a number out of range, makes the conversion throw, which
// counts as a bad time too.
bool ParseWhen(const std::string& token, ScriptedPointer& p) {
    try {
        size_t used = 0;
        if (!token.empty() && token[0] == 'f') {
            long long frame = std::stoll(token.substr(1), &used);
            // `used` counts from behind the "f": for "f90" it is 2, one less than the token's
            // size.
            if (used != token.size() - 1 || frame < 0)
                return false;
            p.byFrame = true;
            p.frame = frame;
            return true;
        }
        double s = std::stod(token, &used);
        if (used != token.size() || !std::isfinite(s) || s < 0)
            return false;
        p.seconds = s;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Wants exactly `count` finite numbers; one word more on the line makes it fail, so surplus
// arguments are not silently dropped.
bool ReadFloats(std::istringstream& in, float* out, int count) {
    for (int i = 0; i < count; ++i) {
        if (!(in >> out[i]) || !std::isfinite(out[i]))
            return false;
    }
    std::string rest;
    return !(in >> rest);
}

// Without a given precision to_chars writes the fewest digits that read back as the same float:
// 2.5 becomes "2.5", where std::to_string would give "2.500000".
std::string Shortest(float value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof(text), value).ptr);
}

}  // namespace

// When this returns false, `out` may hold the events of the lines before the bad one, still
// unsorted, so use it only after true.
bool TouchScript::Parse(const std::string& text, double frameSeconds, TouchScript& out, std::string& error) {
    out.events.clear();
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Cutting the comment first leaves a line of only a comment without a word, so it is
        // skipped like an empty one, yet still counted for messages.
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream in(line);
        std::string when, action;
        if (!(in >> when))
            continue;
        auto fail = [&](const std::string& why) {
            error = "touch script line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        ScriptedPointer base;
        if (!ParseWhen(when, base))
            return fail("bad time '" + when + "'");
        if (!(in >> action))
            return fail("missing action");
        using T = engine::PointerEvent::Type;
        if (action == "drag") {
            float v[5];
            if (!ReadFloats(in, v, 5) || v[4] < 0)
                return fail("drag needs x0 y0 x1 y1 seconds");
            // The moves are placed in seconds from base.seconds, which stays 0 for a time given as
            // a frame.
            if (base.byFrame)
                return fail("drag needs a time in seconds");
            // At least one move, so that a drag of 0 seconds still reaches its end. At 60 frames a
            // second, 0.5 s makes 30 moves, and the down and the up bring it to 32 events. The
            // limit is checked on the double, before a huge length could overflow the int.
            double wanted = std::max(1.0, std::round(v[4] / frameSeconds));
            if (wanted + 2 > static_cast<double>(kMaxEvents - out.events.size()))
                return fail("a drag of " + Shortest(v[4]) + " seconds makes more touch events than a " +
                            "script may hold (" + std::to_string(kMaxEvents) + ")");
            int steps = static_cast<int>(wanted);
            ScriptedPointer p = base;
            p.event = {T::Down, {v[0], v[1]}};
            out.events.push_back(p);
            for (int i = 1; i <= steps; ++i) {
                // Runs from 1 / steps to 1, so the last move lands on the end point: 4 steps from
                // x 0 to 100 give 25, 50, 75 and 100.
                float t = static_cast<float>(i) / static_cast<float>(steps);
                p.seconds = base.seconds + frameSeconds * i;
                p.event = {T::Move, {v[0] + (v[2] - v[0]) * t, v[1] + (v[3] - v[1]) * t}};
                out.events.push_back(p);
            }
            // The up comes one frame after the last move, at the same place.
            p.seconds = base.seconds + frameSeconds * (steps + 1);
            p.event = {T::Up, {v[2], v[3]}};
            out.events.push_back(p);
            continue;
        }
        T type;
        if (action == "down") {
            type = T::Down;
        } else if (action == "move") {
            type = T::Move;
        } else if (action == "up") {
            type = T::Up;
        } else if (action == "cancel") {
            type = T::Cancel;
        } else {
            return fail("unknown action '" + action + "'");
        }
        float v[2];
        if (!ReadFloats(in, v, 2))
            return fail("'" + action + "' needs x y");
        if (out.events.size() >= kMaxEvents)
            return fail("more touch events than a script may hold (" + std::to_string(kMaxEvents) + ")");
        base.event = {type, {v[0], v[1]}};
        out.events.push_back(base);
    }
    // Release order: by time (frames and seconds compare through the frame time), stable.
    std::stable_sort(out.events.begin(), out.events.end(), [frameSeconds](const auto& a, const auto& b) {
        // At 1/60 s a frame, "f90" counts as 1.5 s. Events of equal time keep the order of their
        // lines, so a down stays ahead of its up.
        double ta = a.byFrame ? static_cast<double>(a.frame) * frameSeconds : a.seconds;
        double tb = b.byFrame ? static_cast<double>(b.frame) * frameSeconds : b.seconds;
        return ta < tb;
    });
    return true;
}

bool TouchScript::Load(const std::string& path, double frameSeconds, TouchScript& out, std::string& error) {
    // A folder would read as an empty script, a FIFO would hold the start.
    std::error_code status;
    // With the error code, status does not throw. A missing or unreadable path passes the check
    // below and gets its message from the failed open.
    auto kind = std::filesystem::status(path, status).type();
    if (kind != std::filesystem::file_type::regular && kind != std::filesystem::file_type::not_found &&
        kind != std::filesystem::file_type::none) {
        error = "the touch script '" + path + "' is not a regular file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "can not open touch script '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), frameSeconds, out, error);
}

void TouchScriptPlayer::Release(double realSeconds, int64_t frame, std::vector<engine::PointerEvent>& out) {
    // A tiny tolerance so that an event at 0.5 s is released in the frame that reaches 0.5 s even
    // when the sum of frame times rounds just below it.
    constexpr double kSlack = 1e-6;
    // One frame may release several events. An event that is not due holds back those behind it,
    // which keeps the script's order.
    while (next_ < script_.events.size()) {
        const ScriptedPointer& p = script_.events[next_];
        bool due = p.byFrame ? p.frame <= frame : p.seconds <= realSeconds + kSlack;
        if (!due)
            break;
        out.push_back(p.event);
        ++next_;
    }
}

}  // namespace platform::null
