/*
 * Steps a small entity world at 60 frames a second and checks how long effects stay up, which
 * models they carry and how coin popups move, fade and get reused. Plain effects are requested
 * through the entity extension, while popups begin as a coin event that CoinUiComponent turns into
 * an entity. Both need frames to pass before they can be looked up, so the tests step first and
 * then fetch the logic by id. Serial ids are reset for each world, and the popups are found as -1
 * and then -2.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/WorldText.h"
#include "game/run/CoinUiComponent.h"
#include "game/run/entities/Effect.h"
#include "game/run/entities/RewardCoinEffect.h"
#include "game/shell/events/CustomEventArgs.h"
#include "tests/game/run/EntityTestWorld.h"

namespace frimble {
namespace {

// The effect rows of table Entity, and the component that turns coin events into popups.
struct EffectWorld : entitytest::EntityTestWorld {
    CoinUiComponent* coinUi = nullptr;

    EffectWorld()
        : EntityTestWorld(
              "\t50001\tbroken\tEffect/FrimbleBroken\n"
              "\t50002\tsuccess\tEffect/Success\n"
              "\t50005\tcoin popup\tEffect/RewardCoin\n") {
        coinUi = &world.CreateGameObject("CoinUi").AddComponent<CoinUiComponent>();
        Step();
    }

    int ShowEffect(int type, float keepTime) {
        // The id comes back at once while the effect may still be loading, so callers step or poll
        // Exists before asking for the logic.
        int id = EntityExtension::GenerateSerialId(*entities);
        EntityExtension::ShowEffect(*entities, std::make_shared<EffectData>(id, type, keepTime));
        return id;
    }
    void FireCoins(int value, engine::Vector3 pos, float duration) {
        events->Fire(nullptr, CustomEventArgs<GetRewardCoinEffectData>::Create(
                                  CustomEventId::GetRewardCoin,
                                  GetRewardCoinEffectData::Create(value, pos, duration)));
    }
};

engine::WorldText* TextOf(Entity& entity) {
    for (const auto& child : entity.gameObject().children())
        if (auto* text = child->GetComponent<engine::WorldText>())
            return text;
    return nullptr;
}

}  // namespace

TEST(EffectTest, KeepTimeDecidesWhenAnEffectHidesItself) {
    // A keep time of 0.5 s is 30 frames plus the one that loads the effect, so 31; 3 s gives 181.
    // Values near -1 probe the tolerance: -1.005 still means never, while -0.98 counts as a time
    // already over and hides in the first frame.
    struct Case {
        float keepTime;
        int framesShown;  // -1: never hides by itself
    } cases[] = {{-1.0f, -1}, {-1.005f, -1}, {-0.98f, 1}, {0.0f, 1}, {0.5f, 31}, {3.0f, 181}};
    for (const Case& c : cases) {
        EffectWorld w;
        const int id = w.ShowEffect(50001, c.keepTime);
        // Counted from the request: the asset loads and the effect shows in the first frame.
        int frames = 0;
        // The cap of 400 lies well past the longest timed case, 181, so reaching it means the
        // effect did not hide.
        while (w.Exists(id) && frames < 400) {
            w.Step();
            ++frames;
        }
        if (c.framesShown < 0) {
            EXPECT_EQ(frames, 400) << c.keepTime;
            EXPECT_NE(w.Logic<Effect>(id), nullptr) << c.keepTime;
        } else {
            EXPECT_NEAR(frames, c.framesShown, 1) << c.keepTime;
        }
    }
}

// Data of another kind than an effect's.
class OtherData final : public EntityData {
public:
    OtherData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

TEST(EffectTest, AnEffectWithDataOfAnotherKindSaysSoAndIsNotTimed) {
    EffectWorld w;
    engine::Log::Capture log;
    const int id = EntityExtension::GenerateSerialId(*w.entities);
    EntityExtension::ShowEntity<Effect>(*w.entities, "Effect", 10, std::make_shared<OtherData>(id, 50001));
    w.Step(300);
    EXPECT_TRUE(log.Contains("Effect data is invalid."));
    EXPECT_NE(w.Logic<Effect>(id), nullptr) << "left for the scene change to hide";
}

TEST(EffectTest, EffectTemplatesCarryTheirModels) {
    EffectWorld w;
    engine::Log::Capture log;
    const int broken = w.ShowEffect(50001, -1);
    const int success = w.ShowEffect(50002, -1);
    w.Step();
    for (int id : {broken, success}) {
        Effect* effect = w.Logic<Effect>(id);
        ASSERT_NE(effect, nullptr);
        // Without this an effect with no pieces would pass, as the loop below would have nothing
        // to check.
        ASSERT_FALSE(effect->gameObject().children().empty());
        for (const auto& piece : effect->gameObject().children())
            EXPECT_NE(piece->GetComponent<engine::MeshFilter>()->mesh(), nullptr) << piece->name();
    }
    // The message, and with it front(), is evaluated only on failure, so an empty log is not read.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().second;
}

TEST(EffectTest, ACoinEventShowsAPopupThatRisesAndIsPooledAfterItsTime) {
    EffectWorld w;
    w.FireCoins(12, {1, 2, 3}, 0.5f);
    w.Step(2);  // delivered, then loaded
    auto* popup = w.Logic<RewardCoinEffect>(-1);
    ASSERT_NE(popup, nullptr);
    // Kept because the popup is about to hide, while its game object stays in the pool and is
    // compared with the next one.
    engine::GameObject* instance = &popup->gameObject();
    engine::WorldText* text = TextOf(*popup);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "$12");
    EXPECT_EQ(popup->transform().position(), (engine::Vector3{1, 2, 3}));
    w.Step(25);
    EXPECT_GT(popup->transform().position().y, 2.3f);
    // Makes 37 frames since the event, past the 30 of the keep time and those spent on delivery
    // and loading.
    w.Step(10);
    EXPECT_FALSE(w.entities->HasEntity(-1)) << "hidden after its half second";
    EXPECT_FALSE(instance->activeSelf());

    // The next popup reuses the pooled instance, with a fresh sequence of its own.
    w.FireCoins(3, {0, 0, 0}, 2.5f);
    w.Step(2);
    auto* again = w.Logic<RewardCoinEffect>(-2);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(&again->gameObject(), instance);
    EXPECT_EQ(TextOf(*again)->text, "$3");
    w.Step(60);
    EXPECT_NEAR(again->transform().position().y, 0.5f, 1e-3f);
    EXPECT_LT(TextOf(*again)->alpha(), 0.6f) << "fading";
    int frames = 0;
    while (w.entities->HasEntity(-2) && frames < 200) {
        w.Step();
        ++frames;
    }
    // 62 is the 2 + 60 frames already stepped. The popup must be gone near frame 120, two seconds,
    // well short of the 150 its keep time allows.
    EXPECT_LT(62 + frames, 2.5f * 60) << "the sequence hides it before its keep time";
    EXPECT_NEAR(62 + frames, 2 * 60, 4);
}

TEST(EffectTest, TwoPopupsRunIndependently) {
    EffectWorld w;
    w.FireCoins(1, {0, 0, 0}, 0.5f);
    w.FireCoins(2, {5, 0, 0}, 2.5f);
    w.Step(2);
    auto* first = w.Logic<RewardCoinEffect>(-1);
    auto* second = w.Logic<RewardCoinEffect>(-2);
    ASSERT_TRUE(first && second);
    EXPECT_NE(&first->gameObject(), &second->gameObject());
    // 42 frames in all: beyond the 30 of the first popup, far from the 150 of the second.
    w.Step(40);
    EXPECT_FALSE(w.entities->HasEntity(-1));
    ASSERT_TRUE(w.entities->HasEntity(-2));
    EXPECT_EQ(TextOf(*second)->text, "$2");
}

}  // namespace frimble
