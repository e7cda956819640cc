// Finds the graphics of a canvas under a screen point. It sees the graphics of its canvas and of
// the canvases nested in it that have no raycaster of their own; hits come front to back.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class GraphicRaycaster final : public UiBehaviour {
public:
    // Appends the hits at `screenPoint` (pixels, origin bottom left), front to back.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out);
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

protected:
    void OnAttachedToObject() override;
    void OnEnable() override;
};

}  // namespace engine
