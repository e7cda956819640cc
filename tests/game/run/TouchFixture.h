// A 540 x 960 phone screen with the framework object of the game (event hub, entry slots, the input,
// joystick and gesture components), fed with scripted touches one frame at a time.
#pragma once

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/run/GestureComponent.h"
#include "game/run/InputComponent.h"
#include "game/run/JoystickComponent.h"
#include "testing/game/GameFrameworkWorld.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace frimble::runtest {

using Type = engine::PointerEvent::Type;

class TouchFixture : public ::testing::Test {
protected:
    TouchFixture() {
        scene.Wake();
        Frame();  // the entry object fills its slots
    }

    // One frame after queueing a touch event at window pixels (origin top left).
    void Touch(Type type, float x, float y) {
        world.Service<engine::Input>().Inject({type, {x, y}});
        Frame();
    }
    void Frame(int frames = 1) { scene.Step(frames); }

    // An overlay canvas scaled from 720 x 1280 (0.75 on this screen) with one raycast target: a
    // `size` square (canvas units) centred at `pos`, every object on `layer`.
    engine::Image& MakeButton(int layer, engine::Vector2 pos, float size) {
        engine::GameObject& canvas = world.CreateGameObject("Canvas");
        canvas.set_layer(layer);
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::CanvasScaler>();
        canvas.AddComponent<engine::GraphicRaycaster>();
        engine::GameObject& button = canvas.CreateChild("Button");
        button.set_layer(layer);
        engine::Image& image = button.AddComponent<engine::Image>();
        image.rectTransform()->set_sizeDelta({size, size});
        image.rectTransform()->set_anchoredPosition(pos);
        return image;
    }

    uitest::FakeWindow window{540, 960};
    harness::GameFrameworkWorld scene{{.window = &window}};
    engine::World& world = scene.world;
    engine::GameObject& root = scene.root;
    framework::BaseComponent& base = scene.base;
    framework::EventComponent& events = scene.events;
    InputComponent& input = scene.Add<InputComponent>();
    JoystickComponent& joystick = scene.Add<JoystickComponent>();
    GestureComponent& gesture = scene.Add<GestureComponent>();
};

}  // namespace frimble::runtest
