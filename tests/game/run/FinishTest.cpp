// The finish road and its eater on a run: who gets which frimble, the popup numbers, when the wallet
// is paid, how the eater rates what it ate, and which eater the A/B value chooses.
#include <gtest/gtest.h>

#include "engine/util/Random.h"
#include "framework/entity/EntityEvents.h"
#include "framework/ui/UIFormEvents.h"
#include "game/progress/CoinComponent.h"
#include "game/run/SettleComponent.h"
#include "game/run/entities/RewardCoinEffect.h"
#include "game/run/entities/RewardCoinEffectData.h"
#include "game/run/finish/EmojiMeter.h"
#include "game/run/finish/SuccessBigMan.h"
#include "game/run/finish/SuccessBigManManager.h"
#include "game/run/finish/SuccessRoad.h"
#include "game/run/finish/SuccessRoadData.h"
#include "game/run/finish/SuccessRoadInfo.h"
#include "game/services/AnalyticsServices.h"
#include "game/services/SDKComponent.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/events/CustomEventArgs.h"
#include "game/shell/events/GetRewardCoinEffectData.h"
#include "tests/game/run/RunFixture.h"

namespace frimble::runtest {
namespace {

// Each band starts at its lower bound: 9 is still rating 2 and 10 is rating 3, likewise at 49/50
// and 99/100. Zero and negative scores share rating 1, and scores above 100 stay at 5. The clip
// does not rise with the rating, though in each row the sound is the clip plus 11.
TEST(EaterRating, ScoresFallIntoTheirBands) {
    struct Case {
        int score, rating, clip, sound;
    };
    for (const Case& c : {Case{-3, 1, 6, 17}, Case{0, 1, 6, 17}, Case{1, 2, 5, 16}, Case{9, 2, 5, 16},
                          Case{10, 3, 2, 13}, Case{49, 3, 2, 13}, Case{50, 4, 3, 14}, Case{99, 4, 3, 14},
                          Case{100, 5, 4, 15}, Case{250, 5, 4, 15}}) {
        const SuccessBigManBase::Band band = SuccessBigManBase::BandOf(c.score);
        EXPECT_EQ(band.rating, c.rating) << c.score;
        EXPECT_EQ(band.clip, c.clip) << c.score;
        EXPECT_EQ(band.sound, c.sound) << c.score;
    }
}

// A meter form that only remembers what it was told.
class FakeMeter final : public framework::UIFormLogic, public IEmojiSlider {
public:
    void SetValue(float v) override { values.push_back(v); }
    std::vector<float> values;
};

// Runs a hand with parts into a finish road and records the popup numbers as they show. Call
// ShowFinish before Manager or Eater, which read the road it stores in finishData.
class FinishTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // Requests and sent events are cleared so that a test waiting for the first meter request,
        // or comparing the whole list of ratings, sees only its own.
        EmojiMeter::ClearRequests();
        GameEntry::SDK.Get()->ClearSentEvents();
        // The finish's popups are the ones that stay 2.5 s.
        GameEntry::Event.Get()->Subscribe(
            framework::ShowEntitySuccessEventArgs::EventId(),
            [this](const framework::ObjectRef&, const framework::EventArgs& e) {
                const auto* args = dynamic_cast<const framework::ShowEntitySuccessEventArgs*>(&e);
                const framework::Entity* entity = args ? args->Entity() : nullptr;
                const auto* popup = entity ? dynamic_cast<const RewardCoinEffect*>(entity->Logic()) : nullptr;
                const RewardCoinEffectData* data = popup ? popup->Data() : nullptr;
                // Selects by exact keep time, which leaves out popups of other lengths. The first
                // character of the text is dropped, so "$15" is recorded as 15.
                if (data && data->KeepTime() == SuccessRoadInfo::kPopupSeconds)
                    popups.push_back(std::stoi(data->Text().substr(1)));
            });
    }
    void TearDown() override {
        // The A/B value is not held by the fixture, so a test that changes it would otherwise
        // choose the eater for the tests that follow.
        ProgressAnalyticsEvent::ReplaceAbTest1ValueForTests(1);
        RunFixture::TearDown();
    }

    // The finish road right ahead of the hand.
    SuccessRoadInfo& ShowFinish(float z = 8) {
        framework::EntityComponent& entities = *GameEntry::Entity.Get();
        auto data = std::make_shared<SuccessRoadData>(EntityExtension::GenerateSerialId(entities), 70001);
        data->SetPosition({0, 0, z});
        EntityExtension::ShowSuccessRoad(entities, data);
        // The info is null until the road has shown, so the run is stepped until it appears, for
        // up to 60 frames.
        EXPECT_TRUE(run->StepUntil([&] { return data->Info() != nullptr; }, 60));
        finishData = data;
        return *data->Info();
    }
    SuccessBigManManager& Manager() {
        return *finishData->Info()->gameObject().GetComponentInChildren<SuccessBigManManager>(true);
    }
    // Looked up anew on each call, because the manager can switch eaters during a test.
    SuccessBigManBase& Eater() { return *dynamic_cast<SuccessBigManBase*>(Manager().BigMan()); }
    std::vector<std::string> Ratings() const {
        std::vector<std::string> out;
        // rfind with position 0 matches only at the start of the name, so this keeps the events
        // with that prefix and lists each as name, space and level.
        for (const auto& event : GameEntry::SDK.Get()->SentCustomEvents())
            if (event.missionName.rfind("表情等级_", 0) == 0)
                out.push_back(event.missionName + " " + event.parameters.at("Level"));
        return out;
    }
    bool Settled() const { return GameEntry::Settle.Get()->IsSettling(); }

    std::shared_ptr<SuccessRoadData> finishData;
    std::vector<int> popups;
};

TEST_F(FinishTest, ThreePartsGoToTheThreeCustomersAndTheEaterEatsNothing) {
    SuccessRoadInfo& info = ShowFinish();
    StartWithParts(3);
    // Read now, since the hand is hidden by the time the id is checked.
    const int handId = TheHand().Id();
    const int sum = run->CoinSum();
    const int wallet = run->Wallet();
    // The first contact of a text trigger: the customer is paid 250 ms later, not before.
    ASSERT_TRUE(run->StepUntil([&] { return info.TargetId() == 1; }, 200));
    const int firstValue = run->Wallet() - wallet;
    EXPECT_EQ(firstValue, 0);
    run->Step(6);  // 240 ms
    EXPECT_EQ(run->Wallet(), wallet);
    // The seventh 40 ms frame makes 280 ms, the first one past the 250 ms delay.
    run->Step(1);
    EXPECT_GT(run->Wallet(), wallet);

    ASSERT_TRUE(run->StepUntil([&] { return Settled(); }, 600));
    EXPECT_EQ(GameEntry::Coin.Get()->GetLevelBaseCoin(), sum);
    EXPECT_EQ(info.TargetId(), 3);
    // The popup numbers are not the money paid: these add up to 30, while the wallet grows by the
    // chain's coin sum.
    EXPECT_EQ(popups, (std::vector<int>{5, 10, 15}));
    EXPECT_EQ(run->Wallet(), wallet + sum);
    // A score of 0 falls in the lowest band, hence the rating 1 and the crying effect below.
    EXPECT_EQ(Eater().Score(), 0);
    EXPECT_TRUE(EmojiMeter::Requests().empty());
    EXPECT_EQ(Ratings(), std::vector<std::string>{"表情等级_1 00001"});
    auto* first = dynamic_cast<SuccessBigMan*>(&Eater());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->cryEffect->gameObject().activeSelf());
    EXPECT_FALSE(Shown(handId)) << "the end trigger hides the hand";
}

TEST_F(FinishTest, PartsAfterTheLastCustomerFlyIntoTheMouthAndPayWhenTheyAreEaten) {
    SuccessRoadInfo& info = ShowFinish(30);
    StartWithParts(6);
    const int wallet = run->Wallet();
    const int sum = run->CoinSum();
    // Each part's value, read while it stands in the chain (index order).
    std::vector<int> values;
    for (const PartState& p : run->Chain())
        values.push_back(p.coinValue);
    FakeMeter* meter = nullptr;
    ASSERT_TRUE(run->StepUntil([&] { return !EmojiMeter::Requests().empty(); }, 400));
    EXPECT_EQ(EmojiMeter::Requests().front().As<SuccessBigManBase>(), &Eater());
    // The forms would answer the request like this.
    engine::GameObject& formObject = run->World().CreateGameObject("Meter");
    meter = &formObject.AddComponent<FakeMeter>();
    // Names the eater that made the request, so that the opened meter can be matched to it.
    GameEntry::Event.Get()->Fire(
        nullptr, framework::OpenUIFormSuccessEventArgs::Create(*meter, 0, framework::ObjectRef(&Eater())));
    ASSERT_TRUE(run->StepUntil([&] { return Settled(); }, 600));
    // The index stops at the last target, the mouth, although three parts go there.
    EXPECT_EQ(info.TargetId(), info.TargetCount() - 1);
    // Customers 0, 1, 2 took the three front parts; the mouth the other three.
    EXPECT_EQ(popups, (std::vector<int>{5, 10, 15, 20, 20, 20}));
    EXPECT_EQ(run->Wallet(), wallet + sum);
    // Index 0 is nearest the hand, so parts 5, 4 and 3 reach the customers first and 0, 1 and 2
    // are left for the mouth.
    EXPECT_EQ(Eater().Score(), values[0] + values[1] + values[2]);
    ASSERT_FALSE(meter->values.empty());
    // The meter takes the score as a fraction of 100 points: a score of 50 would arrive as 0.5.
    EXPECT_FLOAT_EQ(meter->values.back(), static_cast<float>(Eater().Score()) / 100.0f);
    const int rating = SuccessBigManBase::BandOf(Eater().Score()).rating;
    EXPECT_EQ(Ratings(), std::vector<std::string>{"表情等级_" + std::to_string(rating) + " 00001"});
    // Eaten parts are gone; served ones stay with their customers.
    EXPECT_EQ(ShownParts().size(), 3u);
}

TEST_F(FinishTest, TheAbValueTwoMakesTheSecondChildTheEaterAndItsMouthTheLastTarget) {
    // Set before ShowFinish, so that the value is in place when the road's manager chooses its
    // eater.
    ProgressAnalyticsEvent::ReplaceAbTest1ValueForTests(2);
    SuccessRoadInfo& info = ShowFinish();
    SuccessBigManManager& manager = Manager();
    auto* second = dynamic_cast<SuccessBigMan2*>(manager.BigMan());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_FALSE(manager.transform().GetChild(0)->gameObject().activeSelf());
    // The road's last target has to follow the chosen eater, or parts would fly to the mouth of
    // the inactive one.
    EXPECT_EQ(info.frimbleTargetGroup.back().Get(), second->MouthPoint());

    // The remote value changes back: the next announcement chooses again.
    ProgressAnalyticsEvent::ReplaceAbTest1ValueForTests(1);
    GameEntry::Event.Get()->Fire(nullptr, CustomEventArgs<>::Create(CustomEventId::AbTestComplete));
    run->Step(2);
    auto* first = dynamic_cast<SuccessBigMan*>(manager.BigMan());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(info.frimbleTargetGroup.back().Get(), first->MouthPoint());
    // The replaced eater is switched off, not destroyed, so the earlier pointer can still be used
    // here.
    EXPECT_FALSE(second->gameObject().activeSelf());

    // A value that names no eater keeps the first one.
    ProgressAnalyticsEvent::ReplaceAbTest1ValueForTests(7);
    GameEntry::Event.Get()->Fire(nullptr, CustomEventArgs<>::Create(CustomEventId::AbTestComplete));
    run->Step(2);
    EXPECT_EQ(dynamic_cast<SuccessBigMan*>(manager.BigMan()), first);
}

}  // namespace
}  // namespace frimble::runtest
