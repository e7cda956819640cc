/*
 * Gives a group's object a canvas whose sorting order follows the group's depth.
 */
#include "framework/ui/UIGroupHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace framework {

// Whichever of Awake and SetDepth runs first sets up the components; later calls return the
// remembered canvas while it exists.
engine::Canvas& UIGroupHelper::EnsureCanvas() {
    if (engine::Canvas* canvas = canvas_.Get())
        return *canvas;
    engine::Canvas& canvas = gameObject().GetOrAddComponent<engine::Canvas>();
    gameObject().GetOrAddComponent<engine::GraphicRaycaster>();
    canvas.rectTransform()->SetFullStretch();
    canvas_ = &canvas;
    return canvas;
}

void UIGroupHelper::Awake() {
    EnsureCanvas();
}

void UIGroupHelper::SetDepth(int depth) {
    depth_ = depth;
    engine::Canvas& canvas = EnsureCanvas();
    canvas.overrideSorting = true;
    // Depth 3 sorts at 3000, below depth 4 at 4000.
    canvas.sortingOrder = DepthFactor * depth;
}

}  // namespace framework
