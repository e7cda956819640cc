// The road's example dispensers and gates load without a complaint, as the road builder will load
// them, and carry what the contact dispatch and the gears look for: the trigger collider across a
// half of the road on the object with the tag and the coin popup source, the gear with every
// reference it needs, and only a few renderers drawn at once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/EngineRegistration.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/root/RegisterGameShellComponents.h"
#include "game/run/gears/GearCandy.h"
#include "game/run/gears/GearCream.h"
#include "game/run/gears/GearSell.h"
#include "game/run/gears/GearUpgradeLower.h"
#include "game/run/gears/GearUpgradeUpper.h"
#include "game/run/reward/GetRewardCoinTrigger.h"
#include "game/shell/entity/EntityOutput.h"

namespace frimble {
namespace {

constexpr float kHalfRoad = 2.7f;
// Renderers drawn at once: an arch, its sign or nozzle, the one model it offers.
constexpr size_t kMostRenderers = 12;

struct GearCase {
    const char* name;
    EntityOutputType type;
    bool popup;
};

class GearTemplateTest : public ::testing::TestWithParam<GearCase> {
protected:
    void SetUp() override {
        auto& registry = world.Service<engine::ComponentRegistry>();
        engine::RegisterEngineComponents(registry);
        RegisterGameShellComponents(registry);
        const std::string path = std::string(FRIMBLE_SOURCE_DIR) +
                                 "/Assets/GameMain/Resources_Release/Entities/Road/Gears/" + GetParam().name +
                                 ".template";
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        std::stringstream text;
        text << in.rdbuf();
        engine::TemplatePtr t = engine::ParseTemplate(text.str(), path, registry);
        ASSERT_TRUE(t) << path;
        root = engine::Instantiate(world, *t);
        ASSERT_NE(root, nullptr);
        world.Step(1.0f / 60.0f);
    }

    engine::Log::Capture log;
    engine::World world;
    engine::GameObject* root = nullptr;
};

TEST_P(GearTemplateTest, LoadsQuietlyWithItsTagTriggerAndPopupOnOneObject) {
    for (const auto& [level, line] : log.lines())
        EXPECT_LT(level, engine::LogLevel::Warning) << line;
    const auto* collider = root->GetComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger());
    EXPECT_FLOAT_EQ(collider->size().x, kHalfRoad);
    const auto* output = root->GetComponent<EntityOutput>();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->OutputType(), GetParam().type);
    EXPECT_EQ(output->Owner(), &root->transform());
    const auto* popup = root->GetComponent<GetRewardCoinTrigger>();
    EXPECT_EQ(popup != nullptr, GetParam().popup);
    if (popup) {
        EXPECT_NE(popup->createCoinPoint.Get(), nullptr);
    }
    size_t drawn = 0;
    for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>())
        drawn += r->enabled() ? 1 : 0;
    EXPECT_LE(drawn, kMostRenderers);
}

TEST_P(GearTemplateTest, TheGearHasEveryReferenceItNeeds) {
    Gear* gear = nullptr;
    for (const auto& c : root->components())
        if (auto* g = dynamic_cast<Gear*>(c.get()))
            gear = g;
    if (GetParam().type == EntityOutputType::Sell) {
        EXPECT_NE(root->GetComponent<GearSell>(), nullptr);
        return;
    }
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->output.Get(), root->GetComponent<EntityOutput>());
    // The road chooses the id of every example.
    EXPECT_TRUE(gear->isRandom);
    auto allSet = [](const auto& group, size_t count) {
        EXPECT_EQ(group.size(), count);
        for (const auto& ref : group)
            EXPECT_NE(ref.Get(), nullptr);
    };
    if (auto* choice = dynamic_cast<GearChildChoice*>(gear)) {
        // Three candies, four fruits, as the tops carry them.
        allSet(choice->typeGroup, GetParam().type == EntityOutputType::Candy ? 3u : 4u);
    } else if (auto* cream = dynamic_cast<GearCream*>(gear)) {
        allSet(cream->rendererGroup1, 3u);
        ASSERT_NE(cream->rendererGroup2.Get(), nullptr);
        EXPECT_EQ(cream->rendererGroup2->materialCount(), 3);
        // One material per cream colour number of the table.
        ASSERT_NE(cream->renderer1MaterialCollection.Get(), nullptr);
        ASSERT_NE(cream->renderer2MaterialCollection.Get(), nullptr);
        EXPECT_EQ(cream->renderer1MaterialCollection->AllCount(), 6);
        EXPECT_EQ(cream->renderer2MaterialCollection->AllCount(), 6);
    } else if (auto* lower = dynamic_cast<GearUpgradeLower*>(gear)) {
        // The gate's own piece, then cones 2 to 9.
        allSet(lower->typeGroup, 9u);
        ASSERT_NE(lower->clipPlayer.Get(), nullptr);
        ASSERT_NE(lower->clipCollection.Get(), nullptr);
        ASSERT_EQ(lower->clipCollection->AllCount(), 3);
        const char* names[] = {"Idle", "OpenLeft", "OpenRight"};
        for (int i = 0; i < 3; ++i) {
            const engine::ClipTransition& clip = lower->clipCollection->GetWithId(i);
            ASSERT_TRUE(clip.HasClip()) << i;
            EXPECT_EQ(clip.clip->name(), names[i]);
        }
    } else if (auto* upper = dynamic_cast<GearUpgradeUpper*>(gear)) {
        EXPECT_NE(upper->textureRenderer.Get(), nullptr);
        // Tops 1 to 7.
        EXPECT_EQ(upper->typeGroup.size(), 7u);
        for (const auto& m : upper->typeGroup)
            EXPECT_NE(m, nullptr);
    } else {
        ADD_FAILURE() << "an unknown gear";
    }
}

INSTANTIATE_TEST_SUITE_P(Road, GearTemplateTest,
                         ::testing::Values(GearCase{"GearCream", EntityOutputType::Cream, true},
                                           GearCase{"GearCandy", EntityOutputType::Candy, true},
                                           GearCase{"GearFruit", EntityOutputType::Fruit, true},
                                           GearCase{"GearUpgradeLower", EntityOutputType::UpgradeLower, true},
                                           GearCase{"GearUpgradeUpper", EntityOutputType::UpgradeUpper, true},
                                           GearCase{"GearSell", EntityOutputType::Sell, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frimble
