// A window of the in-game debugger: set up once when registered, entered and left as it is shown
// and hidden, updated every framework update while shown, and drawn when a drawing host is there.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "framework/core/ObjectRef.h"

namespace framework {

class IDebuggerWindow {
public:
    virtual ~IDebuggerWindow() = default;
    // The arguments given at registration.
    virtual void Initialize(const std::vector<ObjectRef>& args) = 0;
    virtual void Shutdown() = 0;
    virtual void OnEnter() = 0;
    virtual void OnLeave() = 0;
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
    // Draws the window's contents through the host's immediate-mode interface.
    virtual void OnDraw() = 0;
};

// Whatever draws the debugger (an immediate-mode interface over the renderer). This build has none
// of its own: without a host, windows are updated but never drawn. A window reaches the host of
// its debugger (DebuggerComponent::DrawHost) in OnDraw and lays its contents out with the calls
// below, in drawing order; a host that lacks a kind of control draws nothing for it.
class IDebuggerDrawHost {
public:
    virtual ~IDebuggerDrawHost() = default;
    // Opens a frame for the window at `path`; false skips its drawing this time.
    virtual bool BeginDraw(const std::string& path) = 0;
    virtual void EndDraw() = 0;

    // A scrolling area at `position`; answers the position after this frame's scrolling.
    virtual engine::Vector2 BeginScrollView(engine::Vector2 position) { return position; }
    virtual void EndScrollView() {}
    // `richText`: <b>, <i> and <color> tags are drawn rather than shown.
    virtual void Label(const std::string& text, bool richText) {
        (void)text;
        (void)richText;
    }
    // Controls side by side, on a background of the named style ("box").
    virtual void BeginHorizontal(const std::string& style) { (void)style; }
    virtual void EndHorizontal() {}
    // True in the frame the button was pressed.
    virtual bool Button(const std::string& text, float height) {
        (void)text;
        (void)height;
        return false;
    }
};

}  // namespace framework
