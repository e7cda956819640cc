/*
 * Turns a target size in pixels into one scale factor, from the ratios of its width and height to
 * the reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(Vector2 pixels) const {
    // Sizes of zero or less would break the division or the logarithm, so they get the fixed
    // factor.
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0 || pixels.x <= 0 || pixels.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    float byWidth = pixels.x / referenceResolution.x;
    float byHeight = pixels.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space makes 0.5 treat a doubling of width like a halving of height.
    float t = Mathf::Clamp01(matchWidthOrHeight);
    // With ratios 2 and 0.5 and t = 0.5, the logs 1 and -1 blend to 0, giving scale 1.
    float logScale = Mathf::LerpUnclamped(std::log2(byWidth), std::log2(byHeight), t);
    return std::exp2(logScale);
}

}  // namespace engine
