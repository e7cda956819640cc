/*
 * Builds a game object from JSON template text and checks that the joystick component arrives on
 * it with the field values written there.
 */
#include <gtest/gtest.h>

#include "engine/EngineRegistration.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/gesture/OnScreenJoystick.h"
#include "engine/loop/World.h"

using namespace engine;

TEST(JoystickRegistrationTest, ATemplateCarriesTheJoystickAndItsArea) {
    World world;
    auto& registry = world.Service<ComponentRegistry>();
    // The registry has to be filled before ParseTemplate is handed it, since the template names
    // its component only by the string "OnScreenJoystick".
    RegisterEngineComponents(registry);
    auto t = ParseTemplate(R"({"name": "Stick", "components": [{"type": "OnScreenJoystick",
        "fields": {"area": [0, 0, 360, 640], "radius": 80, "deadZone": 0.1}}]})",
                           "stick.template", registry);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->problems().empty());
    GameObject* stick = Instantiate(world, *t);
    ASSERT_NE(stick, nullptr);
    auto* joystick = stick->GetComponent<OnScreenJoystick>();
    ASSERT_NE(joystick, nullptr);
    EXPECT_EQ(joystick->area, (Rect{0, 0, 360, 640}));
    EXPECT_FLOAT_EQ(joystick->radius, 80);
    EXPECT_FLOAT_EQ(joystick->deadZone, 0.1f);
}
