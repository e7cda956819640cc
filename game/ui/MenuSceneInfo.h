// The marker of the menu scene: as the scene arrives it publishes itself in the data node
// "Scene.MenuInfo".
#pragma once

#include "engine/scene/Behaviour.h"

namespace frimble {

class MenuSceneInfo final : public engine::Behaviour {
public:
    MenuSceneInfo() { SetFrameMessages(0); }
    void SetDataNode();

protected:
    void Awake() override { SetDataNode(); }
};

}  // namespace frimble
