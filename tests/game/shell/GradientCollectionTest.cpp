// Gradients as files write them and as code reads them: key blending and holding, the ends, keys
// out of order, and files that ask for what a gradient can not be.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/loop/World.h"
#include "game/root/RegisterGameShellComponents.h"
#include "game/shell/collections/GradientCollection.h"

namespace frimble {
namespace {

engine::TemplatePtr Compile(engine::ComponentRegistry& registry, const std::string& gradients,
                            std::string& error) {
    const std::string text =
        R"({"name": "Sky", "components": [{"type": "GradientCollection", "fields": {"gradientGroup": )" +
        gradients + "}}]}";
    return engine::CompileTemplateText(text, "Sky.template", registry, &error);
}

TEST(GradientCollectionTest, FilesFillGradientsThatBlendOrHoldBetweenKeys) {
    engine::World world;
    engine::ComponentRegistry registry;
    RegisterGameShellComponents(registry);
    std::string error;
    // Keys written out of order; the second gradient holds, the third has no keys at all.
    engine::TemplatePtr t = Compile(registry, R"([
        {"colorKeys": [{"color": "#0000FF", "time": 1}, {"color": "#FF0000", "time": 0.5}],
         "alphaKeys": [{"alpha": 0, "time": 0}, {"alpha": 1, "time": 1}]},
        {"mode": "Fixed", "colorKeys": [{"color": "#000000", "time": 0}, {"color": "#FFFFFF", "time": 0.5}]},
        {}])",
                                    error);
    ASSERT_TRUE(t) << error;
    ASSERT_TRUE(t->problems().empty()) << t->problems().front();
    engine::GameObject* object = engine::Instantiate(world, *t);
    ASSERT_NE(object, nullptr);
    const auto& gradients = *object->GetComponent<GradientCollection>();
    ASSERT_EQ(gradients.AllCount(), 3);

    struct Case {
        int gradient;
        float time;
        engine::Color want;
    } cases[] = {
        {0, 0.0f, {1, 0, 0, 0}},  // before the first colour key: its colour holds
        {0, 0.75f, {0.5f, 0, 0.5f, 0.75f}},
        {0, 2.0f, {0, 0, 1, 1}},  // past the end: clamped to 1
        {0, -1.0f, {1, 0, 0, 0}},
        {1, 0.49f, {0, 0, 0, 1}},  // fixed: the last key passed
        {1, 0.5f, {1, 1, 1, 1}},
        {2, 0.3f, {1, 1, 1, 1}},  // no keys: white, opaque
    };
    for (const Case& c : cases) {
        const engine::Color got = gradients.GetWithId(c.gradient).Evaluate(c.time);
        const std::string what = "gradient " + std::to_string(c.gradient) + " at " + std::to_string(c.time);
        EXPECT_NEAR(got.r, c.want.r, 1e-4f) << what;
        EXPECT_NEAR(got.g, c.want.g, 1e-4f) << what;
        EXPECT_NEAR(got.b, c.want.b, 1e-4f) << what;
        EXPECT_NEAR(got.a, c.want.a, 1e-4f) << what;
    }
}

TEST(GradientCollectionTest, AGradientFileAskingTooMuchIsAProblemOfItsField) {
    engine::ComponentRegistry registry;
    RegisterGameShellComponents(registry);
    const char* bad[] = {
        R"([{"colorKeys": [{"color": "#FF0000", "time": 1.5}]}])",
        R"([{"alphaKeys": [{"alpha": 1, "when": 0}]}])",
        R"([{"mode": "Smooth"}])",
        R"([{"colorKeys": {"color": "#FF0000"}}])",
        R"([7])",
    };
    for (const char* gradients : bad) {
        std::string error;
        engine::TemplatePtr t = Compile(registry, gradients, error);
        ASSERT_TRUE(t) << gradients << ": " << error;
        ASSERT_EQ(t->problems().size(), 1u) << gradients;
        EXPECT_NE(t->problems().front().find("gradientGroup"), std::string::npos) << t->problems().front();
    }
}

}  // namespace
}  // namespace frimble
