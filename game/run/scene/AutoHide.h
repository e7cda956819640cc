// Switches its own object off as soon as it is created: content kept in a scene or template for
// code or clips to show later.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace frimble {

class AutoHide final : public engine::Behaviour {
public:
    AutoHide() { SetFrameMessages(0); }

protected:
    void Awake() override { gameObject().SetActive(false); }
};

}  // namespace frimble
