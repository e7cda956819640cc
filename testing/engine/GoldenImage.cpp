/*
 * Measures how far two RGBA pictures are apart and turns that into a pass or a failure message.
 * MatchesGolden loads the reference PNG, hands both buffers to CompareImages and judges the
 * fraction it gets back against the tolerance. CompareImages only measures: its true result means
 * that the pictures could be compared, not that they match. In update mode MatchesGolden returns
 * before any comparison.
 */
#include "testing/engine/GoldenImage.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/render/Image.h"

namespace engine::fixture {

bool CompareImages(const std::vector<uint8_t>& expected, int expectedWidth, int expectedHeight,
                   const std::vector<uint8_t>& actual, int width, int height, int channelTolerance,
                   ImageDifference& out) {
    // Clears what an earlier comparison left in `out`, since the early return below sets nothing
    // but the fraction.
    out = ImageDifference{};
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The loop reads four bytes per pixel from both buffers, so a buffer that is too short is
    // handled like a size mismatch.
    if (width != expectedWidth || height != expectedHeight || expected.size() < pixels * 4 ||
        actual.size() < pixels * 4) {
        out.differingFraction = 1.0f;
        return false;
    }
    out.diffRgba.resize(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        // A pixel is judged by its worst channel, alpha included. With a tolerance of 24, channels
        // off by 3, 24, 0 and 0 still count as equal; a 25 among them does not.
        int worst = 0;
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int(expected[i * 4 + c]) - int(actual[i * 4 + c])));
        out.largestChannelDifference = std::max(out.largestChannelDifference, worst);
        uint8_t* d = &out.diffRgba[i * 4];
        if (worst > channelTolerance) {
            ++out.differingPixels;
            d[0] = 255, d[1] = 0, d[2] = 255;
        } else {
            // A quarter of the brightness (255 becomes 63) keeps the picture recognisable while
            // the magenta stands out.
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(actual[i * 4 + c] / 4);
        }
        d[3] = 255;
    }
    // An empty picture gives 0 here, not 0 / 0, whose NaN would fail the check in MatchesGolden.
    out.differingFraction =
        pixels ? static_cast<float>(out.differingPixels) / static_cast<float>(pixels) : 0.0f;
    return true;
}

bool MatchesGolden(const std::string& referencePath, const std::string& outputDir, const std::string& name,
                   const std::vector<uint8_t>& rgba, int width, int height, const GoldenTolerance& tolerance,
                   std::string& message) {
    std::string error;
    // Unset, empty, or any value starting with 0 means compare.
    if (const char* update = std::getenv("FRIMBLE_UPDATE_GOLDEN"); update && *update && *update != '0') {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(referencePath).parent_path(), ec);
        if (!SavePng(referencePath, rgba.data(), width, height, error)) {
            message = "cannot write the reference: " + error;
            return false;
        }
        message = "reference written: " + referencePath;
        return true;
    }
    TextureData reference;
    if (!LoadPng(referencePath, reference, error)) {
        message = "no reference picture (" + error + "); run with FRIMBLE_UPDATE_GOLDEN=1 to make it";
        return false;
    }
    ImageDifference diff;
    bool sameSize = CompareImages(reference.rgba, reference.width, reference.height, rgba, width, height,
                                  tolerance.channel, diff);
    // At the default 0.01, a 100 x 100 picture passes with 100 differing pixels and fails with
    // 101.
    if (sameSize && diff.differingFraction <= tolerance.pixelFraction)
        return true;
    std::error_code ec;
    std::filesystem::create_directories(outputDir, ec);
    std::string actualPath = outputDir + "/" + name + ".actual.png";
    std::string diffPath = outputDir + "/" + name + ".diff.png";
    SavePng(actualPath, rgba.data(), width, height, error);
    if (sameSize) {
        SavePng(diffPath, diff.diffRgba.data(), width, height, error);
        message = std::to_string(diff.differingPixels) + " pixels (" +
                  std::to_string(diff.differingFraction * 100.0f) + " %) differ by more than " +
                  std::to_string(tolerance.channel) + " (largest " +
                  std::to_string(diff.largestChannelDifference) + "); see " + actualPath + " and " + diffPath;
    } else {
        message = "size " + std::to_string(width) + " x " + std::to_string(height) + " instead of " +
                  std::to_string(reference.width) + " x " + std::to_string(reference.height) + "; see " +
                  actualPath;
    }
    return false;
}

}  // namespace engine::fixture
