// Base of the canvas components (canvas, group, graphics, controls, layout): each sits on an
// object with a RectTransform, added when the component is, and is known to that RectTransform
// so the canvas walk finds it without a type search.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RectTransform;

class UiBehaviour : public Behaviour {
public:
    UiBehaviour() { SetFrameMessages(0); }
    ~UiBehaviour() override;

    // Null only when the RectTransform was destroyed on its own.
    RectTransform* rectTransform() const { return rect_.Get(); }

protected:
    void OnAttachedToObject() override;
    // Enabled, disabled, activated or destroyed: the canvas lays out again.
    void RefreshState(bool destroying) override;

private:
    WeakRef<RectTransform> rect_;
};

}  // namespace engine
