// The model behaviours: a renderer's visibility reaches the nearest IVisible (its own object first,
// then its ancestors, none when there is none), and the reflection-probe switch reaches the mesh
// renderers of the active part of its object only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/RenderService.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/scene/GameObject.h"
#include "game/run/ModelVisibility.h"

using namespace frimble;

namespace {

// Writes the name of the object it sits on in front of each message, so one shared log shows which
// receiver in a hierarchy was called, and in what order.
class Receiver : public engine::Behaviour, public IVisible {
public:
    explicit Receiver(std::vector<std::string>& log) : log_(log) {}
    void RendererVisible() override { log_.push_back(gameObject().name() + " visible"); }
    void RendererInvisible() override { log_.push_back(gameObject().name() + " invisible"); }

private:
    std::vector<std::string>& log_;
};

class ModelVisibilityTest : public ::testing::Test {
protected:
    ModelVisibilityTest() {
        world.Service<engine::RenderService>();
        world.Service<engine::RenderFrameBuilder>();
        world.CreateGameObject("Camera").AddComponent<engine::Camera>();  // at the origin, looking along +z
    }
    // The position is set after parenting and the parents used here stay at the origin, so the box
    // stands at z 5, in front of the camera. A null parent leaves the object without ancestors,
    // which the test for a missing receiver needs.
    engine::GameObject& Model(const char* name, engine::GameObject* parent) {
        engine::GameObject& go = world.CreateGameObject(name);
        if (parent)
            go.transform().SetParent(&parent->transform(), false);
        go.transform().set_position({0, 0, 5});
        go.AddComponent<engine::MeshFilter>(engine::mesh::Box());
        go.AddComponent<engine::MeshRenderer>().set_sharedMaterial(engine::Material::Create());
        go.AddComponent<RendererVisibleCheck>();
        return go;
    }
    void Frame() { world.Step(1.0f / 60.0f); }

    engine::World world;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(ModelVisibilityTest, TheNearestReceiverUpTheHierarchyHearsTheRenderersVisibility) {
    engine::GameObject& root = world.CreateGameObject("Root");
    root.AddComponent<Receiver>(log);
    engine::GameObject& middle = world.CreateGameObject("Middle");
    middle.transform().SetParent(&root.transform(), false);
    engine::GameObject& model = Model("Model", &middle);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Root visible"}));

    // A receiver nearer the renderer takes the messages from then on.
    middle.AddComponent<Receiver>(log);
    // Root has already heard this renderer become visible, so a receiver looked up once and kept
    // would send the second message to Root. Expecting Middle proves that the lookup is made again
    // for a later message.
    model.transform().set_position({0, 0, -5});  // behind the camera
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Root visible", "Middle invisible"}));
}

TEST_F(ModelVisibilityTest, ARendererWithNoReceiverAboveItCallsNothing) {
    engine::GameObject& model = Model("Lonely", nullptr);
    // Asked before the frame, so the null comes from the hierarchy alone; the frame that follows
    // then checks that a visibility change with no receiver to call passes quietly.
    EXPECT_EQ(model.GetComponent<RendererVisibleCheck>()->FindReceiver(), nullptr);
    Frame();
    EXPECT_TRUE(log.empty());
}

TEST(AutoOpenReflectionProbe, SwitchesTheMeshRenderersOfTheActivePartOfItsObject) {
    engine::World world;
    engine::GameObject& root = world.CreateGameObject("Root");
    // Each renderer starts at Off, so BlendProbes can only have come from the component under
    // test. SetActive comes before that component is added, because the active state at that
    // moment decides which renderers are switched.
    auto add = [&](const char* name, bool active) {
        engine::GameObject& go = world.CreateGameObject(name);
        go.transform().SetParent(&root.transform(), false);
        auto& renderer = go.AddComponent<engine::MeshRenderer>();
        renderer.reflectionProbeUsage = engine::ReflectionProbeUsage::Off;
        go.SetActive(active);
        return &renderer;
    };
    engine::MeshRenderer* shown = add("Shown", true);
    engine::MeshRenderer* hidden = add("Hidden", false);
    // Added last, once both children hang under the root. The world is not stepped before the
    // checks, so the switch must happen within AddComponent itself.
    root.AddComponent<AutoOpenReflectionProbe>();
    EXPECT_EQ(shown->reflectionProbeUsage, engine::ReflectionProbeUsage::BlendProbes);
    EXPECT_EQ(hidden->reflectionProbeUsage, engine::ReflectionProbeUsage::Off);
}
