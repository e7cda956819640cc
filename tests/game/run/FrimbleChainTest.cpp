// The chain on a loaded run: how parts follow the hand and each other, the break cascade and the
// parts it knocks loose, cascades over a part still loading and parts that show without a slot,
// the flow waves that greet new parts, and the chain's coin sum.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ClipState.h"
#include "framework/core/ReferencePool.h"
#include "game/run/entities/Effect.h"
#include "game/run/entities/FrimbleLower.h"
#include "game/shell/Constant.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/events/CustomEventArgs.h"
#include "tests/game/run/RunFixture.h"

using namespace frimble;
using namespace frimble::runtest;
using engine::Vector3;

namespace {

class FrimbleChainTest : public RunFixture {};

TEST_F(FrimbleChainTest, ASidewaysStepOfTheHandTravelsUpTheChainThirtyPercentAFrame) {
    StartWithParts(3);
    for (int i = 0; i < 3; ++i)
        ASSERT_NEAR(run->Chain()[static_cast<size_t>(i)].position.x, 0.0f, 1e-5f);
    const float d = 1.0f;
    engine::Transform& hand = TheHand().CachedTransform();
    hand.set_position(hand.position() + Vector3{d, 0, 0});
    // Each part keeps 70 % of its sideways offset from the one carrying it, placed in index order.
    float x1 = 0, x2 = 0;
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        run->Step();
        const float x0 = HandPosition().x;
        ASSERT_NEAR(x0, d, 1e-5f);  // no touch: the hand holds still sideways
        x1 = x0 + 0.7f * (x1 - x0);
        x2 = x1 + 0.7f * (x2 - x1);
        const std::vector<PartState> chain = run->Chain();
        EXPECT_NEAR(chain[0].position.x, x0, 1e-5f);
        EXPECT_NEAR(chain[1].position.x, x1, 1e-4f);
        EXPECT_NEAR(chain[2].position.x, x2, 1e-4f);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(chain[static_cast<size_t>(i)].position.z,
                        HandPosition().z + 2.23f * static_cast<float>(i), 1e-3f);
    }
    // In the frame of the step: 0.3 d for part 1, 0.09 d for part 2.
    EXPECT_NEAR(0.3f * d, d + 0.7f * (0 - d), 1e-6f);
}

TEST_F(FrimbleChainTest, ATrapOnPartTwoOfFiveBreaksItAndKnocksTheFrontPartsLooseFrontFirst) {
    StartWithParts(5);
    std::vector<int> ids;
    for (const PartState& part : run->Chain())
        ids.push_back(part.entityId);
    const Vector3 brokenAt = run->Chain()[2].position;
    std::map<int, Vector3> knockedAt = {{ids[3], run->Chain()[3].position},
                                        {ids[4], run->Chain()[4].position}};
    // Who tells the chain its worth changed, in order.
    std::vector<int> refreshed;
    GameEntry::Event.Get()->Subscribe(CustomEventArgs<>::EventId(),
                                      [&](const framework::ObjectRef& sender, const framework::EventArgs&) {
                                          if (const Frimble* part = sender.As<Frimble>())
                                              refreshed.push_back(part->Id());
                                      });

    Part(2)->Data()->Trigger().Dispatch(MakeOutput(EntityOutputType::Damage, 1));
    ASSERT_EQ(Control().Count(), 2);
    EXPECT_EQ(Part(0)->Id(), ids[0]);
    EXPECT_EQ(Part(1)->Id(), ids[1]);
    EXPECT_FLOAT_EQ(HandState().moveParam, -1 + 0.02f);
    run->Step();
    EXPECT_EQ(refreshed, (std::vector<int>{ids[4], ids[3], ids[2]}));
    EXPECT_FALSE(Shown(ids[2]));
    const Effect* effect = nullptr;
    for (framework::Entity* entity : GameEntry::Entity.Get()->GetAllLoadedEntities())
        if (auto* logic = dynamic_cast<const Effect*>(entity->Logic()); logic && logic->TypeId() == 50001)
            effect = logic;
    ASSERT_NE(effect, nullptr);
    const Vector3 effectAt = effect->CachedTransform().position();
    EXPECT_NEAR(effectAt.x, brokenAt.x, 1e-4f);
    EXPECT_NEAR(effectAt.y, brokenAt.y + 1, 1e-4f);
    EXPECT_NEAR(effectAt.z, brokenAt.z, 1e-4f);

    run->Step(15);  // the hop has landed
    const std::vector<PartState> loose = run->OffChain();
    ASSERT_EQ(loose.size(), 2u);
    for (const PartState& part : loose) {
        SCOPED_TRACE(::testing::Message() << "part " << part.entityId);
        ASSERT_TRUE(knockedAt.count(part.entityId));
        const Frimble* logic = nullptr;
        for (Frimble* shown : ShownParts())
            if (shown->Id() == part.entityId)
                logic = shown;
        ASSERT_NE(logic, nullptr);
        EXPECT_TRUE(logic->Info()->isFree);
        EXPECT_FALSE(logic->Info()->isDeath);
        EXPECT_EQ(logic->Data()->Output()->OutputType(), EntityOutputType::FreeFrimble);
        EXPECT_LE(std::abs(part.position.x), 2.7f);
        const float ahead = part.position.z - knockedAt[part.entityId].z;
        EXPECT_GE(ahead, 3.0f);
        EXPECT_LE(ahead, 7.0f);
        EXPECT_NEAR(part.position.y, 0.0f, 1e-4f);
    }
    EXPECT_EQ(run->CoinSum(), 2);  // two cones
    EXPECT_EQ(run->CoinTag(), "$2");
}

// Each of the three ways out, on the middle part of three: the part behind stays, the one in front
// is knocked loose, the one hit goes its own way.
struct CascadeCase {
    const char* name;
    EntityOutputType type;
    int hiddenAfterFrames;  // when the part hit has hidden
    int paid;               // what the wallet gets for it
};

void PrintTo(const CascadeCase& c, std::ostream* out) {
    *out << c.name;
}

class CascadeTest : public FrimbleChainTest, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(CascadeTest, TheMiddlePartLeavesTheFrontOneIsKnockedLooseTheBackOneStays) {
    const CascadeCase c = GetParam();
    StartWithParts(3);
    Control().Stop();  // the chain stays where it is and does not run into the loose part
    const int back = Part(0)->Id(), hit = Part(1)->Id(), front = Part(2)->Id();
    Frimble* frontPart = Part(2);
    const int wallet = run->Wallet();
    Part(1)->Data()->Trigger().Dispatch(MakeOutput(c.type, 1, {0, 0, 1}));
    ASSERT_EQ(Control().Count(), 1);
    EXPECT_EQ(Part(0)->Id(), back);
    EXPECT_TRUE(frontPart->Info()->isFree);
    run->Step(c.hiddenAfterFrames);
    EXPECT_FALSE(Shown(hit));
    EXPECT_TRUE(Shown(front));
    EXPECT_TRUE(frontPart->Info()->isFree);
    EXPECT_EQ(run->Wallet(), wallet + c.paid);
    EXPECT_EQ(run->CoinSum(), 1);
    EXPECT_EQ(run->CoinTag(), "$1");
}

// Frames of 40 ms: a break hides at once, a drop 2 s after the next frame, a sale 3 s after it.
const CascadeCase kWaysOut[] = {{"Trap", EntityOutputType::Damage, 1, 0},
                                {"Hole", EntityOutputType::Hole, 52, 0},
                                {"SellGate", EntityOutputType::Sell, 77, 1}};

std::string WayName(const ::testing::TestParamInfo<CascadeCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Ways, CascadeTest, ::testing::ValuesIn(kWaysOut), WayName);

// Each way out, on a part whose front neighbour is still loading: that load is called off and the
// state it was lent goes back to the pool at once; nothing shows for the slot later.
class LoadingSlotTest : public FrimbleChainTest, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(LoadingSlotTest, ACascadeThatReachesASlotStillLoadingCallsTheLoadOffAndGivesItsStateBack) {
    StartWithParts(2);
    Control().Stop();
    Game().CreateFrimbleWithProp(HandPosition() + Vector3{0, 0, 2.23f * 2});
    ASSERT_EQ(Control().Count(), 3);
    const FrimbleControl::Slot loading = Control().FrimbleGroup()[2];
    framework::EntityComponent& entities = *GameEntry::Entity.Get();
    ASSERT_EQ(loading.part.Get(), nullptr);
    ASSERT_TRUE(entities.IsLoadingEntity(loading.loadingEntityId));
    ASSERT_TRUE(framework::ReferencePool::IsInUse(loading.loadingInfo));
    const int hit = Part(1)->Id();

    Part(1)->Data()->Trigger().Dispatch(MakeOutput(GetParam().type, 1, {0, 0, 1}));
    ASSERT_EQ(Control().Count(), 1);
    EXPECT_FALSE(entities.IsLoadingEntity(loading.loadingEntityId));
    EXPECT_FALSE(framework::ReferencePool::IsInUse(loading.loadingInfo));
    run->Step(5);
    EXPECT_FALSE(Shown(loading.loadingEntityId));
    EXPECT_EQ(Control().Count(), 1);
    // Only the part behind and, until it has gone its way, the one hit.
    for (const Frimble* part : ShownParts())
        EXPECT_TRUE(part->Id() == Part(0)->Id() || part->Id() == hit) << part->Id();
    EXPECT_EQ(run->CoinSum(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, LoadingSlotTest, ::testing::ValuesIn(kWaysOut), WayName);

TEST_F(FrimbleChainTest, APartThatShowsWithoutItsSlotHidesItselfAndGivesItsStateBack) {
    StartWithParts(1);
    Control().Stop();
    framework::EntityComponent& entities = *GameEntry::Entity.Get();
    struct Stray {
        const char* what;
        int slot;
        int entityId = 0;
        const FrimbleInfo* info = nullptr;
    };
    // Asked for before the pickup's own part, so they arrive first: one for a slot beyond the
    // chain, one for the slot the pickup's part is loading into.
    Stray strays[] = {{"beyond the chain", 4}, {"held for another part", 1}};
    for (Stray& stray : strays) {
        FrimbleInfo* info = FrimbleInfo::Create();
        info->partId = stray.slot;
        stray.info = info;
        stray.entityId = EntityExtension::GenerateSerialId(entities);
        auto data = std::make_shared<FrimbleData>(stray.entityId, Constant::EntityId::FrimbleBase, info);
        data->SetPosition(HandPosition() + Vector3{0, 0, 8});
        EntityExtension::ShowFrimble(entities, std::move(data));
    }
    Game().CreateFrimbleWithProp(HandPosition() + Vector3{0, 0, 2.23f});
    const int own = Control().FrimbleGroup()[1].loadingEntityId;
    run->Step(3);
    for (const Stray& stray : strays) {
        SCOPED_TRACE(stray.what);
        EXPECT_FALSE(Shown(stray.entityId));
        EXPECT_FALSE(entities.IsLoadingEntity(stray.entityId));
        EXPECT_FALSE(framework::ReferencePool::IsInUse(stray.info));
    }
    ASSERT_EQ(Control().Count(), 2);
    ASSERT_NE(Part(1), nullptr);
    EXPECT_EQ(Part(1)->Id(), own);
    EXPECT_EQ(ShownParts().size(), 2u);
    int cones = 0;
    for (framework::Entity* entity : entities.GetAllLoadedEntities())
        cones += dynamic_cast<FrimbleLower*>(entity->Logic()) ? 1 : 0;
    EXPECT_EQ(cones, 2);
    EXPECT_EQ(run->CoinSum(), 2);
}

// The flow clip plays on a part: a play is seen as the clip starting over or taking over.
class FlowWatch {
public:
    // Parts (by chain index) whose flow started in the frame just stepped.
    std::vector<int> Started(FrimbleControl& control) {
        std::vector<int> started;
        for (int i = control.Count() - 1; i >= 0; --i) {
            const Frimble* part = control.PartAt(i);
            const engine::ClipPlayer* player = part ? part->Data()->ModelClipPlayer() : nullptr;
            const ClipCollection* clips = part ? part->Info()->baseClipCollection.Get() : nullptr;
            if (!player || !clips)
                continue;
            const engine::ClipState* state = player->currentState();
            const bool flow = state && state->clip() == clips->GetWithId(1).clip.get();
            const float time = state ? state->time() : 0;
            auto& [wasFlow, wasTime] = last_[part->Id()];
            if (flow && (!wasFlow || time < wasTime))
                started.push_back(i);
            wasFlow = flow;
            wasTime = time;
        }
        return started;
    }

private:
    std::map<int, std::pair<bool, float>> last_;
};

TEST_F(FrimbleChainTest, PickupsLessThanHalfASecondApartShareOneFlowWave) {
    StartWithParts(2);
    run->Step(20);  // the waves of the set-up are over
    FlowWatch watch;
    watch.Started(Control());
    std::vector<std::pair<int, int>> plays;  // (frame, part index)
    const auto pickup = [&] { Game().CreateFrimbleWithProp(HandPosition() + Vector3{0, 0, 2.23f * 3}); };
    pickup();  // wave 1: parts 2, 1, 0
    for (int frame = 1; frame <= 40; ++frame) {
        if (frame == 8)
            pickup();  // 0.32 s later: no wave of its own
        if (frame == 16)
            pickup();  // 0.64 s after wave 1 began: wave 2, parts 4 down to 0
        run->Step();
        for (int index : watch.Started(Control()))
            plays.push_back({frame, index});
    }
    std::vector<int> order;
    for (const auto& [frame, index] : plays)
        order.push_back(index);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0, 4, 3, 2, 1, 0}));
    // One part every 100 ms: two or three frames of 40 ms apart.
    for (size_t i = 1; i < plays.size(); ++i)
        if (i != 3) {
            const int gap = plays[i].first - plays[i - 1].first;
            EXPECT_TRUE(gap == 2 || gap == 3)
                << "play " << i << " came " << gap << " frames after the one before";
        }
    EXPECT_EQ(Control().Count(), 5);
}

TEST_F(FrimbleChainTest, AFlowWaveStopsAtASlotWhosePartIsStillLoading) {
    StartWithParts(2);
    run->Step(20);
    FlowWatch watch;
    watch.Started(Control());
    // Two pickups in one frame: one wave, for the first. The second part never arrives, so its
    // slot at the front stays empty, and the wave setting out from the front ends there at once.
    Game().CreateFrimbleWithProp(HandPosition() + Vector3{0, 0, 2.23f * 3});
    Game().CreateFrimbleWithProp(HandPosition() + Vector3{0, 0, 2.23f * 4});
    ASSERT_EQ(Control().Count(), 4);
    const int loadingId = Control().FrimbleGroup()[3].loadingEntityId;
    ASSERT_NE(loadingId, 0);
    GameEntry::Entity.Get()->HideEntity(loadingId);
    std::vector<int> plays;
    for (int frame = 0; frame < 30; ++frame) {
        run->Step();
        for (int index : watch.Started(Control()))
            plays.push_back(index);
    }
    EXPECT_EQ(plays, std::vector<int>{});
}

TEST_F(FrimbleChainTest, TheCoinSumCountsEveryShownPartAndAnEmptyChainIsWorthNothing) {
    StartWithParts(3);
    EXPECT_EQ(run->CoinSum(), 3);
    EXPECT_EQ(run->CoinTag(), "$3");
    Part(1)->Data()->Trigger().Dispatch(MakeOutput(EntityOutputType::Cream, 1));
    run->Step(3);
    EXPECT_EQ(run->CoinSum(), 5);  // three cones and a top
    EXPECT_EQ(run->CoinTag(), "$5");
    Control().Init();
    EXPECT_EQ(Control().Count(), 0);
    EXPECT_EQ(Control().GetCurrentCoinValue(), 0);
}

}  // namespace
