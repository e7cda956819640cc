/*
 * Checks the game's event classes on the framework's event queue. An event is taken from the
 * reference pool by Create, queued by Fire, and delivered during the next Step to the listeners of
 * its class id; afterwards it is cleared and goes back to the pool. Each closed form of
 * CustomEventArgs has a class id of its own, while CustomId tells apart the events within one
 * form. Listeners therefore copy out what they need, and a pooled payload carried by pointer has
 * to be released separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/shell/events/CustomEventArgs.h"
#include "game/shell/events/GameEndEventArgs.h"
#include "game/shell/events/GameStartEventArgs.h"
#include "game/shell/events/GetRewardCoinEffectData.h"
#include "tests/framework/FrameworkFixture.h"

using namespace frimble;
using framework::EventArgs;
using framework::ObjectRef;

namespace {

// A copy of what a listener saw. The event object itself is cleared after dispatch, so keeping a
// pointer to it would lose the values.
struct Heard {
    int id;
    CustomEventId customId;
    int value;
};

class GameEventsTest : public ::testing::Test {
protected:
    // Records every event of class id `id` that reaches a listener.
    template <class Args>
    void Listen(std::vector<Heard>& into) {
        // The listener holds the vector by reference, so the vector must stay alive through each
        // Step that dispatches to it.
        fw.events.Subscribe(Args::EventId(), [&into](const ObjectRef&, const EventArgs& e) {
            Heard heard{e.Id(), CustomEventId::Null, 0};
            // Classes without a CustomId member skip this copy at compile time and keep Null. The
            // cast is sound because the subscription is for the id of Args.
            if constexpr (requires { static_cast<const Args&>(e).CustomId; })
                heard.customId = static_cast<const Args&>(e).CustomId;
            // Value has a different type in each closed form, so it is read for the int form
            // alone; the other forms leave it at 0.
            if constexpr (std::is_same_v<Args, CustomEventArgs<int>>)
                heard.value = static_cast<const Args&>(e).Value;
            into.push_back(heard);
        });
    }

    framework::testing::TestFramework fw;
};

}  // namespace

TEST_F(GameEventsTest, EveryClassAndEveryClosedFormRoutesOnItsOwnId) {
    std::vector<int> ids = {GameStartEventArgs::EventId(),
                            GameEndEventArgs::EventId(),
                            CustomEventArgs<>::EventId(),
                            CustomEventArgs<int>::EventId(),
                            CustomEventArgs<GetRewardCoinEffectData>::EventId(),
                            CustomEventArgs<float>::EventId()};
    // A set drops duplicates, so equal sizes mean that no two of the ids are the same.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());

    // The id comes from the object's own class, whatever it is seen as.
    auto* custom = CustomEventArgs<int>::Create(CustomEventId::Coin, 3);
    // The conversion compiles because the custom event derives from the end event. Id() must still
    // answer for the real class, or custom events would reach listeners of the game's end.
    const GameEndEventArgs& asEnd = *custom;
    EXPECT_EQ(asEnd.Id(), CustomEventArgs<int>::EventId());
    // This event was not fired, so no dispatch returns it to the pool and the test does so itself.
    framework::ReferencePool::Release(custom);
}

TEST_F(GameEventsTest, ACustomEventReachesOnlyTheListenersOfItsOwnClass) {
    std::vector<Heard> ofEnd, ofCustom, ofInt, ofPopup;
    Listen<GameEndEventArgs>(ofEnd);
    Listen<CustomEventArgs<>>(ofCustom);
    Listen<CustomEventArgs<int>>(ofInt);
    Listen<CustomEventArgs<GetRewardCoinEffectData>>(ofPopup);

    fw.events.Fire(nullptr, CustomEventArgs<int>::Create(CustomEventId::ChangeSkinFrimbleLower, 4));
    fw.events.Fire(nullptr, GameEndEventArgs::Create());
    fw.events.Fire(nullptr, CustomEventArgs<>::Create(CustomEventId::RefreshTempCoin));
    EXPECT_TRUE(ofInt.empty());  // queued until the next framework update
    fw.Step();

    ASSERT_EQ(ofInt.size(), 1u);
    EXPECT_EQ(ofInt[0].customId, CustomEventId::ChangeSkinFrimbleLower);
    EXPECT_EQ(ofInt[0].value, 4);
    ASSERT_EQ(ofEnd.size(), 1u);
    EXPECT_EQ(ofEnd[0].id, GameEndEventArgs::EventId());
    ASSERT_EQ(ofCustom.size(), 1u);
    EXPECT_EQ(ofCustom[0].customId, CustomEventId::RefreshTempCoin);
    // The popup form comes from the same template as the int form, yet its listener hears nothing,
    // because the two differ in class id.
    EXPECT_TRUE(ofPopup.empty());
}

TEST_F(GameEventsTest, TwoCoinEventsInOneFrameArriveInOrderEachWithItsValue) {
    std::vector<Heard> heard;
    Listen<CustomEventArgs<int>>(heard);
    fw.events.Fire(nullptr, CustomEventArgs<int>::Create(CustomEventId::Coin, 120));
    fw.events.Fire(nullptr, CustomEventArgs<int>::Create(CustomEventId::Coin, 95));
    fw.Step();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].value, 120);
    EXPECT_EQ(heard[1].value, 95);
}

TEST_F(GameEventsTest, AfterDispatchTheArgumentIsClearedForReuse) {
    // Keeps the address past the dispatch so that the object can be recognised in the pool later.
    const CustomEventArgs<int>* delivered = nullptr;
    fw.events.Subscribe(CustomEventArgs<int>::EventId(), [&](const ObjectRef&, const EventArgs& e) {
        delivered = &static_cast<const CustomEventArgs<int>&>(e);
    });
    fw.events.Fire(nullptr, CustomEventArgs<int>::Create(CustomEventId::Coin, 77));
    fw.Step();
    ASSERT_NE(delivered, nullptr);
    EXPECT_FALSE(framework::ReferencePool::IsInUse(delivered));

    // Every kept object, the delivered one among them, reads as new until it is filled again.
    std::vector<CustomEventArgs<int>*> kept;
    // The unused count is read once, before the first Acquire lowers it. Taking out that many
    // objects empties the pool's kept stock, so the delivered one is found whatever order the pool
    // hands them out in.
    for (size_t n = framework::ReferencePool::GetInfo<CustomEventArgs<int>>().unusedCount; n > 0; --n)
        kept.push_back(framework::ReferencePool::Acquire<CustomEventArgs<int>>());
    EXPECT_NE(std::find(kept.begin(), kept.end(), delivered), kept.end());
    for (auto* reused : kept) {
        EXPECT_EQ(reused->CustomId, CustomEventId::Null);
        EXPECT_EQ(reused->Value, 0);
        framework::ReferencePool::Release(reused);
    }
}

TEST_F(GameEventsTest, ThePopupPayloadOutlivesItsEventUntilItsListenerReleasesIt) {
    GetRewardCoinEffectData* received = nullptr;
    fw.events.Subscribe(
        CustomEventArgs<GetRewardCoinEffectData>::EventId(), [&](const ObjectRef&, const EventArgs& e) {
            const auto& args = static_cast<const CustomEventArgs<GetRewardCoinEffectData>&>(e);
            // The class id says just which payload type is carried. The custom id must be checked
            // too before the payload is taken as a coin reward.
            if (args.CustomId == CustomEventId::GetRewardCoin)
                received = args.Value;
        });
    auto* payload = GetRewardCoinEffectData::Create(10, {-1.5f, 1.5f, 20}, 2.5f);
    fw.events.Fire(nullptr,
                   CustomEventArgs<GetRewardCoinEffectData>::Create(CustomEventId::GetRewardCoin, payload));
    fw.Step();

    // The same pointer arrives, not a copy. Clearing the event after dispatch leaves the payload
    // in use with its values intact.
    ASSERT_EQ(received, payload);
    EXPECT_TRUE(framework::ReferencePool::IsInUse(payload));
    EXPECT_EQ(payload->value, 10);
    EXPECT_EQ(payload->pos, engine::Vector3(-1.5f, 1.5f, 20));
    EXPECT_FLOAT_EQ(payload->duration, 2.5f);

    framework::ReferencePool::Release(payload);
    EXPECT_FALSE(framework::ReferencePool::IsInUse(payload));
    // Releasing clears the payload: its value goes from 10 back to 0.
    EXPECT_EQ(payload->value, 0);
}
