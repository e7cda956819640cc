/*
 * Keeps the debugger windows in registration order and tracks the selected one by its index, which
 * is -1 only while no window is registered. Showing or hiding the debugger, changing the selection
 * and unregistering all pair OnEnter with OnLeave, so a window is entered only while it is both
 * selected and shown. Each framework update runs the selected window's OnUpdate and then, if a
 * host accepts the frame, its OnDraw. A window unregistered in the middle of that is shut down at
 * once but destroyed only when the update ends.
 */
#include "framework/debugger/DebuggerComponent.h"

#include "framework/base/FrameworkRegistry.h"
#include "framework/core/Log.h"

namespace framework {

namespace {
// Gives SelectedWindowPath() something lasting to refer to when nothing is selected.
const std::string kNoPath;

bool ValidPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/')
        return false;
    return path.find("//") == std::string::npos;
}

// Whether one path names a group that holds the other ("Info" and "Info/System").
bool Nests(const std::string& a, const std::string& b) {
    // "Info" and "Info/System" nest because longer[4] is '/', while "Info" and "Information" do
    // not, as longer[4] is 'r'. Equal paths do not count as nested; the caller tests for those
    // first.
    const std::string& shorter = a.size() < b.size() ? a : b;
    const std::string& longer = a.size() < b.size() ? b : a;
    return longer.size() > shorter.size() && longer.compare(0, shorter.size(), shorter) == 0 &&
           longer[shorter.size()] == '/';
}
}  // namespace

DebuggerComponent::~DebuggerComponent() {
    FrameworkRegistry::UnregisterModule(*this);
    // The shown window is left before any window is shut down, so OnLeave still runs on a window
    // that is set up.
    if (activeWindow_)
        if (IDebuggerWindow* window = Selected())
            window->OnLeave();
    for (Entry& entry : windows_)
        entry.window->Shutdown();
}

void DebuggerComponent::OnAwake() {
    FrameworkRegistry::RegisterModule(*this, ModuleOrder::Debugger);
}

void DebuggerComponent::SetActiveWindow(bool active) {
    // Setting the same state twice must not enter or leave the window a second time.
    if (active == activeWindow_)
        return;
    activeWindow_ = active;
    if (IDebuggerWindow* window = Selected()) {
        if (active)
            window->OnEnter();
        else
            window->OnLeave();
    }
}

int DebuggerComponent::IndexOf(const std::string& path) const {
    for (size_t i = 0; i < windows_.size(); ++i)
        if (windows_[i].path == path)
            return static_cast<int>(i);
    return -1;
}

IDebuggerWindow* DebuggerComponent::Selected() const {
    return selected_ >= 0 ? windows_[static_cast<size_t>(selected_)].window.get() : nullptr;
}

bool DebuggerComponent::RegisterDebuggerWindow(const std::string& path,
                                               std::unique_ptr<IDebuggerWindow> window,
                                               std::vector<ObjectRef> args) {
    if (!window) {
        Log::Error("Debugger window '{0}' is invalid.", path);
        return false;
    }
    if (!ValidPath(path)) {
        Log::Error("Debugger window path '{0}' is invalid.", path);
        return false;
    }
    for (const Entry& entry : windows_) {
        if (entry.path == path) {
            Log::Error("Debugger window '{0}' has been registered.", path);
            return false;
        }
        if (Nests(entry.path, path)) {
            Log::Error("Debugger window '{0}' clashes with '{1}': one would be a group of the other.", path,
                       entry.path);
            return false;
        }
    }
    // The window itself stays where it is on the heap, so this reference outlives both the move of
    // the pointer below and any regrowth of windows_.
    IDebuggerWindow& added = *window;
    windows_.push_back({path, std::move(window)});
    added.Initialize(args);
    if (selected_ < 0) {
        selected_ = static_cast<int>(windows_.size()) - 1;
        if (activeWindow_)
            added.OnEnter();
    }
    return true;
}

bool DebuggerComponent::UnregisterDebuggerWindow(const std::string& path) {
    int index = IndexOf(path);
    if (index < 0)
        return false;
    const bool wasSelected = index == selected_;
    if (wasSelected && activeWindow_)
        windows_[static_cast<size_t>(index)].window->OnLeave();
    // Taken out of the list before Shutdown(), so that call already runs with the path free and
    // the window no longer found. Ownership stays here until it is retired or destroyed on return.
    std::unique_ptr<IDebuggerWindow> window = std::move(windows_[static_cast<size_t>(index)].window);
    windows_.erase(windows_.begin() + index);
    window->Shutdown();
    if (updating_)
        retired_.push_back(std::move(window));
    if (wasSelected) {
        selected_ = windows_.empty() ? -1 : 0;
        if (activeWindow_ && selected_ >= 0)
            Selected()->OnEnter();
    } else if (index < selected_) {
        // The entries behind the erased one moved down by one: with C selected in A, B, C (index
        // 2), removing A leaves C at index 1. It stays the same window, so it is neither left nor
        // entered.
        --selected_;
    }
    return true;
}

IDebuggerWindow* DebuggerComponent::GetDebuggerWindow(const std::string& path) const {
    int index = IndexOf(path);
    return index < 0 ? nullptr : windows_[static_cast<size_t>(index)].window.get();
}

std::vector<std::string> DebuggerComponent::GetDebuggerWindowPaths() const {
    std::vector<std::string> paths;
    for (const Entry& entry : windows_)
        paths.push_back(entry.path);
    return paths;
}

bool DebuggerComponent::SelectDebuggerWindow(const std::string& path) {
    int index = IndexOf(path);
    if (index < 0)
        return false;
    if (index == selected_)
        return true;
    // Selected() is not null here: the path was found, so a window is registered and therefore one
    // is selected.
    if (activeWindow_)
        Selected()->OnLeave();
    selected_ = index;
    if (activeWindow_)
        Selected()->OnEnter();
    return true;
}

const std::string& DebuggerComponent::SelectedWindowPath() const {
    return selected_ >= 0 ? windows_[static_cast<size_t>(selected_)].path : kNoPath;
}

void DebuggerComponent::FrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
    if (!activeWindow_ || selected_ < 0)
        return;
    // From here to the end of the drawing, UnregisterDebuggerWindow() puts windows into retired_
    // instead of destroying them, as the window being called may remove itself.
    updating_ = true;
    Selected()->OnUpdate(elapseSeconds, realElapseSeconds);
    // The update may have hidden the debugger or changed the selection.
    if (activeWindow_ && selected_ >= 0 && drawHost_) {
        // A copy, so the host's path stays valid even if the list of windows changes during the
        // call.
        const std::string path = SelectedWindowPath();
        IDebuggerWindow* window = Selected();
        if (drawHost_->BeginDraw(path)) {
            window->OnDraw();
            drawHost_->EndDraw();
        }
    }
    updating_ = false;
    retired_.clear();
}

}  // namespace framework
