// Compares a rendered picture with a committed reference PNG within a tolerance, so that small
// differences between GL drivers (edge pixels, rounding) pass while real changes fail. Used by the
// golden-picture tests; FRIMBLE_UPDATE_GOLDEN=1 rewrites the references instead of comparing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::fixture {

struct ImageDifference {
    int differingPixels = 0;  // pixels with any channel further off than the tolerance
    float differingFraction = 0;
    int largestChannelDifference = 0;
    std::vector<uint8_t> diffRgba;  // the actual picture dimmed, differing pixels in magenta
};

struct GoldenTolerance {
    int channel = 24;             // per-channel difference (0..255) that still counts as equal
    float pixelFraction = 0.01f;  // share of pixels allowed to differ
};

// False when the sizes differ (then only `differingFraction` = 1 is set).
bool CompareImages(const std::vector<uint8_t>& expected, int expectedWidth, int expectedHeight,
                   const std::vector<uint8_t>& actual, int width, int height, int channelTolerance,
                   ImageDifference& out);

// Checks `rgba` against `referencePath`. On a mismatch writes "<name>.actual.png" and
// "<name>.diff.png" into `outputDir` and explains in `message`. With FRIMBLE_UPDATE_GOLDEN set,
// writes the reference and passes.
bool MatchesGolden(const std::string& referencePath, const std::string& outputDir, const std::string& name,
                   const std::vector<uint8_t>& rgba, int width, int height, const GoldenTolerance& tolerance,
                   std::string& message);

}  // namespace engine::fixture
