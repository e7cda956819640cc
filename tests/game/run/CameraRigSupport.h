// A camera rig built in code as the framework scene lays it out: the main camera with its brain
// and the interface camera beside a rig object whose children 0..6 are the virtual cameras of the
// camera types, each at its own x (and as far to the side of what it follows) so that the live one can be
// told by the main camera's position.
#pragma once

#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "game/run/CameraRigComponent.h"
#include "game/run/CameraType.h"
#include "game/shell/GameEntry.h"

namespace frimble::runtest {

inline constexpr int kCameraTypeCount = 7;

struct TestRig {
    CameraRigComponent* rig = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::CameraBrain* brain = nullptr;
    engine::Camera* uiCamera = nullptr;

    engine::VirtualCamera* Virtual(CameraType type) const { return rig->GetCamera(type); }
    float MainX() const { return mainCamera->transform().position().x; }

    // Built inactive and woken at once, as a scene is; the entry slots are filled again so that the
    // rig is found through GameEntry.
    static TestRig Build(engine::World& world) {
        TestRig r;
        engine::GameObject& main = world.CreateGameObject("Main Camera");
        main.set_tag("MainCamera");
        r.mainCamera = &main.AddComponent<engine::Camera>();
        r.mainCamera->cullingMask = ~(engine::Layers::Mask(engine::Layers::NameToLayer("UI")) |
                                      engine::Layers::Mask(engine::Layers::NameToLayer("Hide")));
        r.brain = &main.AddComponent<engine::CameraBrain>();
        r.brain->blendStyle = engine::CameraBlendStyle::Linear;
        engine::GameObject& ui = world.CreateGameObject("UI Camera");
        r.uiCamera = &ui.AddComponent<engine::Camera>();
        r.uiCamera->cullingMask = engine::Layers::Mask(engine::Layers::NameToLayer("UI"));

        engine::GameObject& rigObject = world.CreateGameObject("CameraRig");
        rigObject.SetActive(false);
        r.rig = &rigObject.AddComponent<CameraRigComponent>();
        r.rig->mainCamera = r.mainCamera;
        r.rig->uiCamera = r.uiCamera;
        r.rig->cameraBrain = r.brain;
        for (int i = 0; i < kCameraTypeCount; ++i) {
            engine::GameObject& child = rigObject.CreateChild("CM " + std::to_string(i));
            const engine::Vector3 apart{100.0f * static_cast<float>(i), 0, 0};
            child.transform().set_position(apart);
            child.AddComponent<engine::VirtualCamera>().followOffset = apart;
        }
        rigObject.SetActive(true);
        GameEntry::InitCustomComponents();
        return r;
    }
};

}  // namespace frimble::runtest
