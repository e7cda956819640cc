// Scales a root canvas to the screen. The game is authored for a 720 x 1280 portrait canvas; the
// default, Expand, keeps all of that reference area on screen: on a phone taller than 9:16 the
// width governs (the canvas stays 720 wide and grows taller, so top and bottom bars reach the
// edges), on a wider tablet the height governs (1280 tall, wider). At 9:16 both agree.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class CanvasScaler final : public UiBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720.0f, 1280.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    // MatchWidthOrHeight: 0 follows the width, 1 the height, between blends them logarithmically.
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize

    // Canvas units to pixels for a target of this many pixels.
    float ScaleFactorFor(Vector2 pixels) const;
};

}  // namespace engine
