// The in-game debugger: windows registered under paths ("Console", "Other/Change Language"), one of
// them selected, and the active-window flag that shows or hides the debugger. While active, the
// selected window gets OnUpdate in every framework update and, when a drawing host is attached,
// OnDraw right after. Showing the debugger enters the selected window; hiding it leaves it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/base/FrameworkComponent.h"
#include "framework/base/FrameworkModule.h"
#include "framework/debugger/IDebuggerWindow.h"

namespace framework {

class DebuggerComponent final : public FrameworkComponent, public IFrameworkModule {
public:
    ~DebuggerComponent() override;

    bool ActiveWindow() const { return activeWindow_; }
    void SetActiveWindow(bool active);

    // Initializes the window with `args`. Refused (reported) for an empty path, an empty path part,
    // a path already taken, or one that would make a window and a group of the same name. The first
    // window registered is the selected one.
    bool RegisterDebuggerWindow(const std::string& path, std::unique_ptr<IDebuggerWindow> window,
                                std::vector<ObjectRef> args = {});
    // Leaves it (when shown) and shuts it down; a selected window hands the selection to the first.
    bool UnregisterDebuggerWindow(const std::string& path);
    IDebuggerWindow* GetDebuggerWindow(const std::string& path) const;
    std::vector<std::string> GetDebuggerWindowPaths() const;
    size_t DebuggerWindowCount() const { return windows_.size(); }

    bool SelectDebuggerWindow(const std::string& path);
    // Empty when no window is registered.
    const std::string& SelectedWindowPath() const;

    // Not owned; null detaches. It must outlive its attachment.
    void SetDrawHost(IDebuggerDrawHost* host) { drawHost_ = host; }
    IDebuggerDrawHost* DrawHost() const { return drawHost_; }

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    void OnAwake() override;

private:
    struct Entry {
        std::string path;
        std::unique_ptr<IDebuggerWindow> window;
    };

    int IndexOf(const std::string& path) const;
    IDebuggerWindow* Selected() const;

    std::vector<Entry> windows_;
    // Unregistered during an update: kept until the update is over, as it may be the caller.
    std::vector<std::unique_ptr<IDebuggerWindow>> retired_;
    int selected_ = -1;
    bool activeWindow_ = false;
    bool updating_ = false;
    IDebuggerDrawHost* drawHost_ = nullptr;
};

}  // namespace framework
