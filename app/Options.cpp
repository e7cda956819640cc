/*
 * Turns the command line into an Options struct, reading the arguments from left to right and
 * stopping at the first bad one. Numbers go through two strict parsers that accept a text only if
 * it is used up to its end, and the range checks follow at each option. Checks that involve more
 * than one option, and the choice of a default data folder, are left to the caller.
 */
#include "app/Options.h"

#include <cmath>
#include <cstdlib>

namespace app {

namespace {

// Returns false for an empty text or one without digits, and for a value that does not fit,
// because std::stoll throws on these. `out` changes only on success.
bool ParseInt(const std::string& text, int64_t& out) {
    try {
        size_t used = 0;
        long long v = std::stoll(text, &used);
        // stoll stops quietly at the first character it can not use: "12x" gives 12 with used = 2,
        // but the size is 3, so the text is refused.
        if (used != text.size())
            return false;
        out = v;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ParseDouble(const std::string& text, double& out) {
    try {
        size_t used = 0;
        double v = std::stod(text, &used);
        // stod also reads "inf" and "nan". NaN has to be stopped here, since comparisons such as s
        // < 0 are false for it and the callers' range checks would let it through.
        if (used != text.size() || !std::isfinite(v))
            return false;
        out = v;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::string UsageText() {
    return "Usage: frimble [options]\n"
           "  --headless           run without a window (also when no display can be opened)\n"
           "  --frames N           stop after N frames\n"
           "  --seconds S          stop after S seconds of game time\n"
           "  --frame-time S       length of a headless frame in seconds (default 1/60)\n"
           "  --script FILE        timed touches for a headless run\n"
           "  --seed N             seed of the random source\n"
           "  --data-dir DIR       folder of the settings and logs\n"
           "  --summary            print one JSON line at exit\n"
           "  --screenshot FILE    write the last frame (see --frames) to a PNG, no display needed\n"
           "  --help               this text\n";
}

// Fields of options that were read before the bad one keep their new values on failure, so `out`
// is only meaningful after a true return. When an option is repeated, the last value wins.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves the loop's own index, so the loop does
        // not read it again as an option. `a` was bound before the move and still names the option
        // in messages. The value is taken as it stands: after --script, even "--headless" is a
        // file name.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        // A path option given as '' would silently mean "not given".
        auto path = [&](std::string& v, const char* what) {
            if (!value(v))
                return false;
            if (v.empty()) {
                error = a + " needs " + what + ", not an empty value";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--summary") {
            out.summary = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--frames") {
            int64_t n = 0;
            if (!value(v))
                return false;
            // Zero is allowed and differs from an absent option because the field is an optional:
            // --frames 0 stops before the first step.
            if (!ParseInt(v, n) || n < 0) {
                error = "--frames needs a whole number >= 0, not '" + v + "'";
                return false;
            }
            out.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v))
                return false;
            if (!ParseDouble(v, s) || s < 0) {
                error = "--seconds needs a number >= 0, not '" + v + "'";
                return false;
            }
            out.seconds = s;
        } else if (a == "--frame-time") {
            double s = 0;
            if (!value(v))
                return false;
            // Zero is refused because game time would never advance, and the upper bound of one
            // second is itself allowed.
            if (!ParseDouble(v, s) || s <= 0 || s > 1) {
                error = "--frame-time needs seconds in (0, 1], not '" + v + "'";
                return false;
            }
            out.frameTime = s;
        } else if (a == "--seed") {
            int64_t n = 0;
            if (!value(v))
                return false;
            if (!ParseInt(v, n) || n < 0) {
                error = "--seed needs a whole number >= 0, not '" + v + "'";
                return false;
            }
            // The value is known to be non-negative here, so the cast keeps it. Seeds reach up to
            // the largest int64_t, not the full unsigned range.
            out.seed = static_cast<uint64_t>(n);
            // Lets the caller tell an explicit --seed 0 from the default of 0.
            out.seedGiven = true;
        } else if (a == "--script") {
            if (!path(out.scriptPath, "a file"))
                return false;
        } else if (a == "--data-dir") {
            if (!path(out.dataDir, "a folder"))
                return false;
        } else if (a == "--screenshot") {
            if (!path(out.screenshotPath, "a file"))
                return false;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

std::string DefaultDataDir() {
    // A variable counts only if it holds an absolute path. XDG_DATA_HOME=/data gives
    // /data/frimble, while "data" or an empty value falls through to HOME, and then to a folder
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/frimble";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::string(home) + "/.local/share/frimble";
    return "frimble-data";
}

}  // namespace app
