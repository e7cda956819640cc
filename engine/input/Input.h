// Touch 0 of the frame and the mouse, sampled at the start of every frame from the window backend
// (or from events injected by a test). Touch positions are pixels with the origin at the bottom
// left, as phones report them; pointer events for the canvas keep the backend's top-left origin.
// A pause change that the backend reports (focus lost or regained, minimised or restored) becomes
// the world's application pause, which every active behaviour hears as OnApplicationPause.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Backend.h"

namespace engine {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;
};

class Input {
public:
    explicit Input(World& world);
    ~Input();

    int touchCount() const { return touchActive_ ? 1 : 0; }
    // Touch 0; only meaningful while touchCount() is 1.
    const Touch& GetTouch(int index) const;

    bool GetMouseButton(int button) const { return button == 0 && pointerDown_; }
    bool GetMouseButtonDown(int button) const { return button == 0 && downThisFrame_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && upThisFrame_; }
    Vector2 mousePosition() const { return ToTouchSpace(pointerPosition_); }

    // This frame's pointer transitions, window pixels, top-left origin (the canvas reads these).
    const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }
    const WindowEvents& windowEvents() const { return windowEvents_; }

    // Queues an event for the next frame's sampling (tests, tools).
    void Inject(const PointerEvent& event) { injected_.push_back(event); }

private:
    void Sample();
    void Apply(const PointerEvent& e);
    Vector2 ToTouchSpace(Vector2 windowPixels) const;

    World& world_;
    int hook_ = 0;
    WindowEvents windowEvents_;
    std::vector<PointerEvent> injected_;
    std::vector<PointerEvent> frameEvents_;
    std::vector<PointerEvent> deferred_;  // an up that arrived in the frame its touch began
    Touch touch_;
    bool touchActive_ = false;
    bool endPending_ = false;  // touch ended or was cancelled last frame: drop it now
    bool pointerDown_ = false;
    bool downThisFrame_ = false;
    bool upThisFrame_ = false;
    Vector2 pointerPosition_;
    Vector2 lastFramePosition_;
};

}  // namespace engine
