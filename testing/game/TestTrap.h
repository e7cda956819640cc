// A plain trap for test roads: it goes away when the contact dispatch says so.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/run/ITrapHide.h"

namespace frimble::harness {

class TestTrap final : public engine::Behaviour, public ITrapHide {
public:
    TestTrap() { SetFrameMessages(0); }
    void Hide() override {
        ++hideCount;
        gameObject().SetActive(false);
    }
    int hideCount = 0;
};

}  // namespace frimble::harness
