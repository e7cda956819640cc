// A window of the in-game debugger: set up once when registered, entered and left as it is shown
// and hidden, updated every framework update while shown, and drawn when a drawing host is there.
#pragma once

#include <string>
#include <vector>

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
// of its own: without a host, windows are updated but never drawn.
class IDebuggerDrawHost {
public:
    virtual ~IDebuggerDrawHost() = default;
    // Opens a frame for the window at `path`; false skips its drawing this time.
    virtual bool BeginDraw(const std::string& path) = 0;
    virtual void EndDraw() = 0;
};

}  // namespace framework
