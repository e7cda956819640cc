// The event system of a world: each frame, after Input has sampled, it turns the frame's pointer
// events into enter, exit, down, up, click and drag messages for the canvas elements under the
// pointer. It treats the pointer as a touch: a release also ends the hover. Several moves in one
// frame count as one, to where the pointer ended.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Backend.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class CanvasSystem;
class GameObject;
class World;

namespace EventOrder {
// In FramePhase::Input, after Input samples (-100).
inline constexpr int Pointer = -90;
}  // namespace EventOrder

class EventSystem {
public:
    explicit EventSystem(World& world);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // Pixels the pointer must travel from the press before a drag begins.
    float pixelDragThreshold = 10.0f;

    // Every hit of every raycaster at `screenPoint` (pixels, origin bottom left), front to back;
    // `out` is emptied first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

    // The pointer as the last event left it.
    const PointerEventData& pointer() const { return pointer_; }
    // The pointer's last raycast hit something.
    bool IsPointerOverGameObject() const { return pointer_.pointerCurrentRaycast.isValid(); }

    // Handles one pointer transition (window pixels, origin top left) now; the frame hook calls
    // this for each of the frame's events.
    void Process(const PointerEvent& event);

private:
    void ProcessFrame();
    void Press(GameObject* over);
    void Move(GameObject* over);
    void Release(GameObject* over, bool cancelled);
    void UpdateHover(GameObject* target);
    void ExitHovered(GameObject* object);

    World& world_;
    CanvasSystem* canvases_ = nullptr;  // the world's, found on the first raycast
    int hook_ = 0;
    bool enabled_ = true;
    bool pressed_ = false;
    PointerEventData pointer_;
    std::vector<RaycastResult> hits_;
};

}  // namespace engine
