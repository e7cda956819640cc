// The pickup and trap templates load cleanly and carry what the run's code looks for: the tags the
// contact dispatch reads (owned by the root, on trigger colliders), a way to sink for every trap
// that is told to, clips that drive children that exist, attach points that exist, and few
// renderers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/EngineRegistration.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateCache.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/root/RegisterGameShellComponents.h"
#include "game/run/ITrapHide.h"
#include "game/run/road/ClipAutoPlay.h"
#include "game/run/road/ITrapShow.h"
#include "game/run/road/RoadMarkers.h"
#include "game/run/road/TrapHammer.h"
#include "game/run/road/TrapHole.h"
#include "game/run/road/TrapWall.h"
#include "game/run/road/TrapWheel.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/collections/StringCollection.h"
#include "game/shell/entity/EntityOutput.h"
#include "game/shell/extensions/StringExtension.h"
#include "tests/game/run/TemplateWorld.h"

namespace frimble {
namespace {

using engine::GameObject;

constexpr size_t kMostRenderers = 8;

class PropTemplates : public ::testing::Test, public templatetest::TemplateWorld {
protected:
    // An instance of the entity asset `name`, made as the entity manager makes one; its template
    // may report no problems.
    GameObject* Load(const std::string& name) {
        engine::TemplatePtr loaded = LoadTemplate(name);
        if (!loaded)
            return nullptr;
        for (const std::string& problem : loaded->problems())
            ADD_FAILURE() << name << ": " << problem;
        return engine::Instantiate(world, *loaded);
    }
};

template <class T>
bool Has(const GameObject& object) {
    for (const auto& c : object.components())
        if (dynamic_cast<T*>(c.get()))
            return true;
    return false;
}

// Every tag below the root: owned by the root, of the given type and id, on a trigger.
void ExpectOutputs(GameObject& root, EntityOutputType type, int id, const std::string& name) {
    std::vector<EntityOutput*> outputs = root.GetComponentsInChildren<EntityOutput>(true);
    ASSERT_FALSE(outputs.empty()) << name;
    for (EntityOutput* output : outputs) {
        EXPECT_EQ(output->Owner(), &root.transform()) << name;
        EXPECT_EQ(output->OutputType(), type) << name;
        EXPECT_EQ(output->Id(), id) << name;
        const auto* collider = output->gameObject().GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr) << name << ": a tag without a collider is never met";
        EXPECT_TRUE(collider->isTrigger()) << name;
    }
}

// Every clip that a player here can be asked to play drives children of that player that exist.
void ExpectClipTargets(const engine::ClipTransition& transition, const GameObject& player,
                       const std::string& name) {
    ASSERT_TRUE(transition.HasClip()) << name;
    for (const auto& binding : transition.clip->curves())
        EXPECT_TRUE(binding.path.empty() || player.transform().Find(binding.path))
            << name << ": " << binding.path;
}

struct TrapCase {
    const char* name;
    EntityOutputType type;
    int id;
    std::function<bool(const GameObject&)> hasBehaviour;
};

void PrintTo(const TrapCase& c, std::ostream* out) {
    *out << c.name;
}

class TrapTemplates : public PropTemplates, public ::testing::WithParamInterface<TrapCase> {};

TEST_P(TrapTemplates, LoadWithTheirTagsBehaviourAndFewRenderers) {
    const TrapCase c = GetParam();
    const std::string name = std::string("Road/Traps/") + c.name;
    GameObject* root = Load(name);
    ASSERT_NE(root, nullptr);
    ExpectOutputs(*root, c.type, c.id, name);
    EXPECT_TRUE(c.hasBehaviour(*root)) << name;
    // The dispatch sinks a trap whose tag says 2; such a trap must know how, and stand up again.
    EXPECT_EQ(Has<ITrapHide>(*root), c.type == EntityOutputType::Damage && c.id == 2) << name;
    EXPECT_EQ(Has<ITrapShow>(*root), Has<ITrapHide>(*root)) << name;
    EXPECT_LE(root->GetComponentsInChildren<engine::MeshRenderer>(true).size(), kMostRenderers) << name;
    for (ClipAutoPlay* autoPlay : root->GetComponentsInChildren<ClipAutoPlay>(true)) {
        EXPECT_NE(autoPlay->gameObject().GetComponent<engine::ClipPlayer>(), nullptr) << name;
        ExpectClipTargets(autoPlay->clip, autoPlay->gameObject(), name);
    }
    ExpectQuiet(name);
}

INSTANTIATE_TEST_SUITE_P(
    Traps, TrapTemplates,
    ::testing::Values(TrapCase{"TrapWall", EntityOutputType::Damage, 2, Has<TrapWall>},
                      TrapCase{"TrapWheel", EntityOutputType::Damage, 2, Has<TrapWheel>},
                      TrapCase{"TrapHole", EntityOutputType::Hole, 1, Has<TrapHole>},
                      TrapCase{"TrapHammer", EntityOutputType::Damage, 1, Has<TrapHammer>},
                      TrapCase{"TrapSawtooth", EntityOutputType::Damage, 1, Has<TrapSawtooth>},
                      TrapCase{"TrapSpiked", EntityOutputType::Damage, 1, Has<TrapSpiked>}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropTemplates, TheWheelSpinsAChildOfItsWheelAndItsTagSinksWithIt) {
    GameObject* root = Load("Road/Traps/TrapWheel");
    ASSERT_NE(root, nullptr);
    const auto* trap = root->GetComponent<TrapWheel>();
    ASSERT_NE(trap, nullptr);
    ASSERT_NE(trap->wheel.Get(), nullptr);
    ASSERT_NE(trap->animator.Get(), nullptr);
    ExpectClipTargets(trap->clip, trap->animator->gameObject(), "wheel");
    EXPECT_FLOAT_EQ(trap->wheel->localPosition().y, 0) << "the wheel's show puts it at local y 0";
    for (EntityOutput* output : root->GetComponentsInChildren<EntityOutput>(true)) {
        bool below = false;
        for (const engine::Transform* t = &output->transform(); t; t = t->parent())
            below = below || t == trap->wheel.Get();
        EXPECT_TRUE(below) << "a sunk wheel would still break frimbles";
    }
}

TEST_F(PropTemplates, TheHammerNamesItsSwingingPlayer) {
    GameObject* root = Load("Road/Traps/TrapHammer");
    ASSERT_NE(root, nullptr);
    const auto* trap = root->GetComponent<TrapHammer>();
    ASSERT_NE(trap, nullptr);
    ASSERT_NE(trap->hammerAnimator.Get(), nullptr);
    // The head, which carries the tag, swings with the player.
    for (EntityOutput* output : root->GetComponentsInChildren<EntityOutput>(true))
        EXPECT_NE(output->transform().parent(), &root->transform());
}

TEST_F(PropTemplates, ThePickupIsAPropTagWithAConePointNamedByItsFirstString) {
    GameObject* root = Load("Prop/PropFrimble");
    ASSERT_NE(root, nullptr);
    ExpectOutputs(*root, EntityOutputType::Prop, 1, "pickup");
    const auto* names = root->GetComponentInChildren<StringCollection>(true);
    ASSERT_NE(names, nullptr);
    ASSERT_GE(names->AllCount(), 1);
    engine::Transform* point = StringExtension::ToChildTransform(names->GetWithId(0), &root->transform());
    ASSERT_NE(point, nullptr);
    EXPECT_NE(point, &root->transform());
    // The cone is the model the game attaches; the pickup itself draws little.
    EXPECT_LE(root->GetComponentsInChildren<engine::MeshRenderer>(true).size(), 2u);
    ExpectQuiet("pickup");
}

}  // namespace
}  // namespace frimble
