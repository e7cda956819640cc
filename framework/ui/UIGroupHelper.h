// A form group's helper: the behaviour on the group's object that puts the group at its depth.
// The default one gives the group object a canvas of its own, sorting at depth x 1000 so that a
// deeper group draws above (and takes touches before) a shallower one, a raycaster for that canvas,
// and a layout that fills the form instance root. A game installs its own through
// UIComponent::SetUIGroupHelperFactory.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
}  // namespace engine

namespace framework {

class IUIGroupHelper {
public:
    virtual ~IUIGroupHelper() = default;
    // Called as the group is made and whenever its depth changes.
    virtual void SetDepth(int depth) = 0;
};

class UIGroupHelper : public engine::Behaviour, public IUIGroupHelper {
public:
    // Sorting steps between two group depths; the forms of a group sort inside one step.
    static constexpr int DepthFactor = 1000;

    UIGroupHelper() { SetFrameMessages(0); }

    void SetDepth(int depth) override;
    int Depth() const { return depth_; }
    // The group's canvas (found or added as the helper wakes or first sets the depth).
    engine::Canvas* CachedCanvas() const { return canvas_.Get(); }

protected:
    void Awake() override;

private:
    engine::Canvas& EnsureCanvas();

    engine::WeakRef<engine::Canvas> canvas_;
    int depth_ = 0;
};

}  // namespace framework
