// Command-line options of the game executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<double> seconds;  // game time
    double frameTime = 1.0 / 60.0;
    std::string scriptPath;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    bool summary = false;
    std::string screenshotPath;
    bool help = false;
};

// Parses argv; false with a message in `error` on a bad option or value.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string UsageText();
// XDG_DATA_HOME/frimble, else ~/.local/share/frimble, else ./frimble-data.
std::string DefaultDataDir();

}  // namespace app
