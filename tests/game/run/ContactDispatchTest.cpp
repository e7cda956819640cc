// What each kind of road object does to the part that meets it, fed to the part's dispatch with a
// hand-made tag: the change, its worth, the popup, the pulse and the sound, and the silent refusals;
// tops and cones that are still loading when the next contact or a skin change comes.
#include <gtest/gtest.h>

#include <array>

#include "engine/render/Renderer.h"
#include "game/progress/CoinComponent.h"
#include "game/progress/SkinComponent.h"
#include "game/run/chain/FrimbleTrigger.h"
#include "game/run/entities/FrimbleLower.h"
#include "game/run/entities/FrimbleUpper.h"
#include "game/shell/collections/RendererCollection.h"
#include "game/shell/collections/TransformCollection.h"
#include "testing/game/TestTrap.h"
#include "tests/game/run/RunFixture.h"

using namespace frimble;
using namespace frimble::runtest;
using engine::Vector3;

namespace {

// Each test hands a tag from MakeOutput to a part and reads the result from the chain, the part's
// info, the popups, pulses and sounds. Meet is the usual way in. Tests that must see the state
// before another frame runs call the trigger's Dispatch themselves.
class ContactDispatchTest : public RunFixture {
protected:
    // Gives null while the top is still loading, and Lower does the same for the cone; the loading
    // tests use this to tell that nothing has arrived yet. The part itself must exist.
    FrimbleUpper* Upper(int id = 0) { return Part(id)->Data()->Upper(); }
    FrimbleLower* Lower(int id = 0) { return Part(id)->Data()->Lower(); }

    // Which objects of a top's collection are shown, by index.
    static std::vector<int> ShownItems(const TransformCollection* items) {
        // A null collection gives an empty list, and entries without an object are skipped. The
        // object's own active flag is read, so a hidden parent makes no difference.
        std::vector<int> shown;
        for (int i = 0; items && i < items->AllCount(); ++i)
            if (const engine::Transform* t = items->GetWithId(i).Get(); t && t->gameObject().activeSelf())
                shown.push_back(i);
        return shown;
    }

    // Whether part 0's top sits on the rim of its cone.
    ::testing::AssertionResult TopOnTheConesRim() {
        if (!Upper() || !Lower())
            return ::testing::AssertionFailure() << "the part has no top or no cone";
        // Checks two levels: the top's parent must be the rim, and the rim must belong to the cone
        // the part has now. The second check catches a top left on the rim of a replaced cone.
        const engine::Transform* rim = Upper()->CachedTransform().parent();
        if (!rim || rim->gameObject().name() != "UpperPoint" || rim->parent() != &Lower()->CachedTransform())
            return ::testing::AssertionFailure()
                   << "the top hangs under '" << (rim ? rim->gameObject().name() : std::string("nothing"))
                   << "'";
        return ::testing::AssertionSuccess();
    }

    // Gives part `id` the cream layers of the given colour rows.
    void AddCream(std::initializer_list<int> rows, int id = 0) {
        // One contact per row, in the order given, so the number of rows is the number of layers:
        // {1, 3} makes two.
        for (int row : rows)
            Meet(id, MakeOutput(EntityOutputType::Cream, row));
    }

    // Nothing changed, nothing felt or heard.
    void ExpectIgnored(const EntityOutput& output, int id = 0) {
        // A copy, not a reference, so it still holds the old state after the contact.
        const PartState before = run->Chain()[static_cast<size_t>(id)];
        const int pulses = Pulses();
        const size_t heard = sounds.size();
        Meet(id, output);
        // The sounds are settled before they are counted, so one that would start a little late is
        // caught as well.
        SettleSounds();
        EXPECT_EQ(run->Chain()[static_cast<size_t>(id)], before);
        EXPECT_EQ(Pulses(), pulses);
        EXPECT_EQ(sounds.size(), heard);
        EXPECT_EQ(PopupTotal(output), 0);
    }
};

// A bare cone is worth 1 and each layer adds 2, so the part goes through 3, 5 and 7. Each layer
// also brings another top, of type 20501, 20502 and 20503 in turn.
TEST_F(ContactDispatchTest, CreamDispensersGiveOneTwoThreeLayersAndAFourthIsSilent) {
    // Colour rows 2, 4 and 5; the layer renderers take materials by the rows' first colour.
    const std::array<int, 3> rows = {2, 4, 5};
    const std::array<int, 3> color1 = {2, 4, 5};
    // Which layer's colour each of the three renderers shows, with 1, 2 and 3 layers.
    const std::array<std::array<int, 3>, 3> rendererLayer = {{{0, 0, 0}, {0, 1, 1}, {0, 1, 2}}};
    for (int layers = 1; layers <= 3; ++layers) {
        SCOPED_TRACE(::testing::Message() << layers << " layer(s)");
        const EntityOutput& dispenser =
            MakeOutput(EntityOutputType::Cream, rows[static_cast<size_t>(layers - 1)]);
        Meet(0, dispenser);
        const PartState part = run->Chain()[0];
        EXPECT_EQ(part.creamCount, layers);
        EXPECT_EQ(part.upperTypeId, 20500 + layers);
        EXPECT_EQ(part.coinValue, 1 + 2 * layers);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(part.creamIds[i], i < layers ? color1[static_cast<size_t>(i)] : 0) << "layer " << i;
        EXPECT_TRUE(InfoOf(0).isHaveCream);
        EXPECT_EQ(PopupTotal(dispenser), 1);
        EXPECT_EQ(Pulses(), layers);
        EXPECT_EQ(run->CoinTag(), "$" + std::to_string(1 + 2 * layers));

        const FrimbleInfo& info = InfoOf(0);
        const MaterialCollection* materials = info.upperMaterialCollection.Get();
        const RendererCollection* renderers = info.upperRendererCollection.Get();
        ASSERT_TRUE(materials && renderers);
        ASSERT_EQ(renderers->AllCount(), 3);
        // Entries are set in order, so a renderer listed twice shows what its last entry got.
        for (int r = 0; r < 3; ++r) {
            const engine::Renderer* renderer = renderers->GetWithId(r).Get();
            ASSERT_NE(renderer, nullptr);
            // Looks for the last entry that names the same renderer. If entries 1 and 2 shared
            // one, entry 1 would be checked against entry 2's colour, which with three layers is
            // layer 2 and not layer 1.
            int last = r;
            for (int later = r + 1; later < 3; ++later)
                if (renderers->GetWithId(later).Get() == renderer)
                    last = later;
            // With two layers and last at 2, the table gives layer 1, whose colour is 4, so the
            // renderer must carry the material at index 3.
            const int layer = rendererLayer[static_cast<size_t>(layers - 1)][static_cast<size_t>(last)];
            EXPECT_EQ(renderer->sharedMaterial(),
                      materials->GetWithId(color1[static_cast<size_t>(layer)] - 1))
                << "renderer " << r;
        }
    }
    // Row 1 has not been used on this part, so the refusal comes from the full count of three and
    // not from a repeated colour.
    ExpectIgnored(MakeOutput(EntityOutputType::Cream, 1));
    EXPECT_EQ(sounds, (std::vector<std::string>{"cream", "cream", "cream"}));
}

// Both fruits are tried because they go to different slots, an even id to slot 0 and an odd one to
// slot 1; neither slot may open without cream.
TEST_F(ContactDispatchTest, CandyAndFruitNeedCream) {
    ExpectIgnored(MakeOutput(EntityOutputType::Candy, 1));
    ExpectIgnored(MakeOutput(EntityOutputType::Fruit, 1));
    ExpectIgnored(MakeOutput(EntityOutputType::Fruit, 2));
}

TEST_F(ContactDispatchTest, FruitsTakeTheSlotOfTheirIdModTwoAndASecondOddFruitIsRefused) {
    AddCream({1});
    // The cone's 1 and the layer's 2, the base for the values in the table.
    ASSERT_EQ(run->Chain()[0].coinValue, 3);
    struct Case {
        int fruitId;
        bool taken;
        int slot0, slot1, value;
    };
    // The rows build on each other. Fruit 1 goes to slot 1 (1 mod 2), so fruit 3 finds it full;
    // fruit 2 goes to slot 0, so fruit 4 is refused there. A fruit in place is never swapped, and
    // a refused one leaves the worth as it was.
    const Case cases[] = {
        {1, true, 0, 1, 4},
        {3, false, 0, 1, 4},  // slot 1 is taken by fruit 1
        {2, true, 2, 1, 5},
        {4, false, 2, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fruit " << c.fruitId);
        // Compared as a difference, since the cream and the earlier fruits have already pulsed.
        const int pulses = Pulses();
        const EntityOutput& dispenser = MakeOutput(EntityOutputType::Fruit, c.fruitId);
        Meet(0, dispenser);
        const PartState part = run->Chain()[0];
        EXPECT_EQ(part.fruitIds[0], c.slot0);
        EXPECT_EQ(part.fruitIds[1], c.slot1);
        EXPECT_EQ(part.coinValue, c.value);
        EXPECT_EQ(Pulses() - pulses, c.taken ? 1 : 0);
        EXPECT_EQ(PopupTotal(dispenser), c.taken ? 1 : 0);
    }
    // Fruit objects are found by id - 1: fruits 1 and 2.
    EXPECT_EQ(ShownItems(InfoOf(0).upperFruitCollection.Get()), (std::vector<int>{0, 1}));
    SettleSounds();
    // Four dispensers were met but only two fruits sound: the refused ones are silent.
    EXPECT_EQ(sounds, (std::vector<std::string>{"cream", "fruit", "fruit"}));
}

TEST_F(ContactDispatchTest, ACandyOfAnotherIdReplacesTheCandyAndTheSameIdIsRefused) {
    AddCream({1});
    Meet(0, MakeOutput(EntityOutputType::Candy, 1));
    EXPECT_EQ(run->Chain()[0].candyId, 1);
    EXPECT_EQ(run->Chain()[0].coinValue, 4);
    EXPECT_EQ(ShownItems(InfoOf(0).upperCandyCollection.Get()), (std::vector<int>{0}));

    // Refused only because the id is the same; the candy below, with another id, gets in although
    // the place is taken.
    ExpectIgnored(MakeOutput(EntityOutputType::Candy, 1));

    Meet(0, MakeOutput(EntityOutputType::Candy, 2));
    EXPECT_EQ(run->Chain()[0].candyId, 2);
    // The replaced candy's worth stays: 1 for the cone, 2 for the layer and 1 for each of the two
    // candies taken, though only one is shown.
    EXPECT_EQ(run->Chain()[0].coinValue, 5);
    // Only index 1 is left, so the first candy's object has been hidden again.
    EXPECT_EQ(ShownItems(InfoOf(0).upperCandyCollection.Get()), (std::vector<int>{1}));
    SettleSounds();
    EXPECT_EQ(sounds, (std::vector<std::string>{"cream", "candy", "candy"}));
}

TEST_F(ContactDispatchTest, CreamCreamCandyFruitMakesSeven) {
    AddCream({1, 3});
    Meet(0, MakeOutput(EntityOutputType::Candy, 2));
    Meet(0, MakeOutput(EntityOutputType::Fruit, 1));
    const PartState part = run->Chain()[0];
    EXPECT_EQ(part.creamCount, 2);
    EXPECT_EQ(part.candyId, 2);
    EXPECT_EQ(part.fruitIds[1], 1);
    // The cone, two layers of 2 each, the candy and the fruit.
    EXPECT_EQ(part.coinValue, 1 + 2 + 2 + 1 + 1);
    EXPECT_EQ(run->CoinSum(), 7);
    EXPECT_EQ(run->CoinTag(), "$7");
    // The top of two layers shows both additions.
    EXPECT_EQ(ShownItems(InfoOf(0).upperCandyCollection.Get()), (std::vector<int>{1}));
    EXPECT_EQ(ShownItems(InfoOf(0).upperFruitCollection.Get()), (std::vector<int>{0}));
}

TEST_F(ContactDispatchTest, ATopUpgradeGivesAFullUpgradedTopThatTakesCandyAndFruitButNoCream) {
    const EntityOutput& gate = MakeOutput(EntityOutputType::UpgradeUpper, 3);
    Meet(0, gate);
    PartState part = run->Chain()[0];
    // The upgraded top counts as three layers at once. That is why the cream below is refused as
    // if the part were full, while candy and fruit, which need cream, are let in.
    EXPECT_EQ(part.creamCount, 3);
    EXPECT_FALSE(part.isBaseCream);
    EXPECT_TRUE(InfoOf(0).isHaveCream);
    EXPECT_EQ(part.upperTypeId, 20403);
    // The cone's 1 and 2 for the new top; the three layers it counts as are not paid for one by
    // one.
    EXPECT_EQ(part.coinValue, 3);
    EXPECT_EQ(PopupTotal(gate), 1);

    ExpectIgnored(MakeOutput(EntityOutputType::UpgradeUpper, 3));  // it already has this top
    ExpectIgnored(MakeOutput(EntityOutputType::Cream, 1));

    Meet(0, MakeOutput(EntityOutputType::Candy, 1));
    Meet(0, MakeOutput(EntityOutputType::Fruit, 2));
    part = run->Chain()[0];
    EXPECT_EQ(part.candyId, 1);
    EXPECT_EQ(part.fruitIds[0], 2);
    // 3 from before, and 1 each for the candy and the fruit.
    EXPECT_EQ(part.coinValue, 5);

    // Another top replaces it.
    Meet(0, MakeOutput(EntityOutputType::UpgradeUpper, 5));
    EXPECT_EQ(run->Chain()[0].upperTypeId, 20405);
    // The second upgrade adds its 2 to the 5 already there, so what the candy and fruit were worth
    // is not lost with the old top.
    EXPECT_EQ(run->Chain()[0].coinValue, 7);
    SettleSounds();
    EXPECT_EQ(sounds, (std::vector<std::string>{"upgrade_upper", "candy", "fruit", "upgrade_upper"}));
}

TEST_F(ContactDispatchTest, AConeUpgradeReplacesTheConeAndTheTopMovesOntoTheNewCone) {
    AddCream({1, 2, 3});
    // Kept to prove later that the cone upgrade moved this very top and did not show a new one of
    // the same type.
    const FrimbleUpper* top = Upper();
    ASSERT_NE(top, nullptr);
    const EntityOutput& gate = MakeOutput(EntityOutputType::UpgradeLower, 5);
    Meet(0, gate);
    const PartState part = run->Chain()[0];
    EXPECT_EQ(part.lowerTypeId, 20305);
    EXPECT_EQ(part.upperTypeId, 20503);
    // Three layers made the part worth 1 + 3 * 2 = 7, and the new cone adds 1.
    EXPECT_EQ(part.coinValue, 8);
    EXPECT_EQ(PopupTotal(gate), 1);
    // The same top, now on the new cone's rim.
    ASSERT_EQ(Upper(), top);
    const engine::Transform* rim = Upper()->CachedTransform().parent();
    ASSERT_NE(rim, nullptr);
    EXPECT_EQ(rim->gameObject().name(), "UpperPoint");
    EXPECT_EQ(rim->parent(), &Lower()->CachedTransform());

    ExpectIgnored(MakeOutput(EntityOutputType::UpgradeLower, 5));
    SettleSounds();
    EXPECT_EQ(sounds.back(), "upgrade_lower");
}

// The three contacts come in a row with no frame between them. Candy and fruit need cream, so the
// part has to count as creamed from the contact itself and not from the arrival of the top.
TEST_F(ContactDispatchTest, CandyAndFruitTakenWhileTheTopLoadsCountAtOnceAndTheTopShowsThem) {
    FrimbleTrigger& trigger = Part(0)->Data()->Trigger();
    trigger.Dispatch(MakeOutput(EntityOutputType::Cream, 1));
    trigger.Dispatch(MakeOutput(EntityOutputType::Candy, 2));
    trigger.Dispatch(MakeOutput(EntityOutputType::Fruit, 1));
    // Makes sure the case is real: had the top arrived already, the rest would test nothing about
    // loading.
    ASSERT_EQ(Upper(), nullptr);
    // The cone, the candy and the fruit; the top brings its own worth when it arrives.
    EXPECT_EQ(InfoOf(0).coinValue, 3);
    EXPECT_EQ(run->CoinSum(), 3);
    ASSERT_TRUE(run->StepUntil([&] { return Upper() != nullptr; }, 10));
    run->Step(2);
    const PartState part = run->Chain()[0];
    // The 3 counted at the contacts and the 2 the top brings with it. Additions counted a second
    // time on arrival would give 7.
    EXPECT_EQ(part.coinValue, 5);
    EXPECT_EQ(part.candyId, 2);
    EXPECT_EQ(part.fruitIds[1], 1);
    EXPECT_EQ(run->CoinTag(), "$5");
    EXPECT_EQ(ShownItems(InfoOf(0).upperCandyCollection.Get()), (std::vector<int>{1}));
    EXPECT_EQ(ShownItems(InfoOf(0).upperFruitCollection.Get()), (std::vector<int>{0}));
}

// A top and a new cone asked for in one frame, in either order: the top may arrive while the part
// has no cone, and then waits on the part until the cone takes it up.
class TopWhileTheConeLoadsTest : public ContactDispatchTest, public ::testing::WithParamInterface<bool> {};

// Both orders must end in the same state, so one body serves the two cases and only the order of
// the two dispatches differs.
TEST_P(TopWhileTheConeLoadsTest, TheTopEndsOnTheNewConesRim) {
    const bool topFirst = GetParam();
    FrimbleTrigger& trigger = Part(0)->Data()->Trigger();
    const EntityOutput& cream = MakeOutput(EntityOutputType::Cream, 1);
    const EntityOutput& gate = MakeOutput(EntityOutputType::UpgradeLower, 5);
    trigger.Dispatch(topFirst ? cream : gate);
    trigger.Dispatch(topFirst ? gate : cream);
    ASSERT_EQ(Lower(), nullptr);  // the old cone has gone, the new one loads
    run->Step(3);
    const PartState part = run->Chain()[0];
    EXPECT_EQ(part.lowerTypeId, 20305);
    EXPECT_EQ(part.upperTypeId, 20501);
    // The old cone's 1, the layer's 2 and the upgrade's 1, whichever was asked for first.
    EXPECT_EQ(part.coinValue, 4);
    EXPECT_TRUE(TopOnTheConesRim());
    // Counts tops among all loaded entities and not just on the part, since a second top left
    // behind elsewhere would not show in the part's own state.
    int tops = 0;
    for (framework::Entity* entity : GameEntry::Entity.Get()->GetAllLoadedEntities())
        tops += dynamic_cast<FrimbleUpper*>(entity->Logic()) ? 1 : 0;
    EXPECT_EQ(tops, 1);
}

INSTANTIATE_TEST_SUITE_P(Order, TopWhileTheConeLoadsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Gives the two cases readable names in place of the bare parameter
                             // index.
                             return info.param ? "TopAskedFirst" : "ConeAskedFirst";
                         });

// Changing the skin shows each cone anew, which must not count as an upgrade. If the cone's 1 were
// added again, the two parts would be worth 4 and 2 and the sum would be 6, not 4.
TEST_F(ContactDispatchTest, AConeReShownForASkinChangeKeepsTheFrimblesWorthAndItsTop) {
    StartWithParts(2);
    Meet(0, MakeOutput(EntityOutputType::Cream, 1));
    ASSERT_EQ(run->CoinSum(), 4);
    SkinComponent& skin = *GameEntry::Skin.Get();
    skin.SetFrimbleLowerCurrentIndex(2);
    skin.UpdateSkin();
    const int newCone = skin.GetFrimbleLowerCurrentEntityId();
    ASSERT_EQ(newCone, 20302);
    // Waits for both parts, as each gets its own new cone. The size is tested first so that the
    // indexing after it stays in range.
    ASSERT_TRUE(run->StepUntil(
        [&] {
            const std::vector<PartState> chain = run->Chain();
            return chain.size() == 2 && chain[0].lowerTypeId == newCone && chain[1].lowerTypeId == newCone;
        },
        10));
    run->Step(2);
    const std::vector<PartState> chain = run->Chain();
    EXPECT_EQ(chain[0].coinValue, 3);
    EXPECT_EQ(chain[1].coinValue, 1);
    EXPECT_EQ(chain[0].upperTypeId, 20501);
    EXPECT_EQ(run->CoinSum(), 4);
    EXPECT_EQ(run->CoinTag(), "$4");
    EXPECT_TRUE(TopOnTheConesRim());
}

TEST_F(ContactDispatchTest, OtherKindsOfTagDoNothing) {
    // These kinds are known to the enum but have no effect on a part, so even the popup, pulse and
    // sound stay away.
    for (EntityOutputType type : {EntityOutputType::Jam, EntityOutputType::Frimble, EntityOutputType::Hand}) {
        SCOPED_TRACE(static_cast<int>(type));
        ExpectIgnored(MakeOutput(type, 1));
    }
}

// A trap with id 1 stays on the road; one with id 2 goes away after its hit.
class TrapKindTest : public ContactDispatchTest, public ::testing::WithParamInterface<int> {};

TEST_P(TrapKindTest, ATrapBreaksThePartRecoilsTheHandAndGoesAwayOnlyWithIdTwo) {
    // The hit goes to the last of two parts, so nothing behind it is knocked loose and exactly one
    // part remains in the chain.
    StartWithParts(2);
    EntityOutput& trap = MakeOutput(EntityOutputType::Damage, GetParam());
    auto& hide = trap.gameObject().AddComponent<harness::TestTrap>();
    Part(1)->Data()->Trigger().Dispatch(trap);
    // Read before the next step: the recoil is set by the contact itself and does not wait for a
    // frame.
    EXPECT_FLOAT_EQ(HandState().moveParam, -1 + 0.02f);
    run->Step();
    ASSERT_EQ(run->Chain().size(), 1u);
    // With id 2 the trap is told to hide once and its object ends inactive; with id 1 neither
    // happens.
    EXPECT_EQ(hide.hideCount, GetParam() == 2 ? 1 : 0);
    EXPECT_EQ(trap.gameObject().activeSelf(), GetParam() != 2);
    SettleSounds();
    EXPECT_EQ(sounds, (std::vector<std::string>{"trap"}));
    EXPECT_EQ(Pulses(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ids, TrapKindTest, ::testing::Values(1, 2));

// A sell gate sends the part away from the road's middle: to the left when it stands at x <= 0.
class SellSideTest : public ContactDispatchTest, public ::testing::WithParamInterface<float> {};

TEST_P(SellSideTest, ASoldPartFliesToTheGatesSide) {
    const float gateX = GetParam();
    // A gate at exactly 0 counts as left, so the value 0.0 in the list tests the boundary.
    const float side = gateX > 0 ? 1.0f : -1.0f;
    // Taken before the sale, because a sold part leaves the chain and can no longer be found by
    // its place there.
    Frimble* part = Part(0);
    const Vector3 start = part->CachedTransform().position();
    Meet(0, MakeOutput(EntityOutputType::Sell, 1, {gateX, 0, 1}), 1);
    run->Step(25);  // about a second of the 3 s flight over 20 units
    const Vector3 at = part->CachedTransform().position();
    // Multiplying by the side turns a flight to the left into a positive distance, so one check
    // serves both directions. At 20 / 3 units a second a frame of 0.04 s covers about 0.27, so the
    // tolerance allows for roughly one frame.
    EXPECT_NEAR((at.x - start.x) * side, 20.0f / 3.0f, 0.35f);
    EXPECT_NEAR(at.z, start.z, 1e-4f);
    EXPECT_TRUE(run->Chain().empty());
}

INSTANTIATE_TEST_SUITE_P(GateX, SellSideTest, ::testing::Values(0.0f, 1.5f, -1.5f));

TEST_F(ContactDispatchTest, ASoldPartPaysOneFramePlusHalfASecondLaterAndHidesTwoAndAHalfSecondsAfterThat) {
    AddCream({1});
    const int wallet = run->Wallet();
    // The id and the pointer are taken now, since the part leaves the chain inside the dispatch
    // below.
    const int entityId = Part(0)->Id();
    Frimble* part = Part(0);
    part->Data()->Trigger().Dispatch(MakeOutput(EntityOutputType::Sell, 1, {0, 0, 1}));
    EXPECT_TRUE(run->Chain().empty());
    // Paid at 0.04 + 0.5 s, hidden at 3.04 s (frames of 0.04 s).
    run->Step(13);
    // 13 frames are 0.52 s, just short of the payment at 0.54 s; the next frame reaches 0.56 s.
    EXPECT_EQ(run->Wallet(), wallet);
    run->Step(1);
    // The part's full worth: 1 for the cone and 2 for its layer.
    EXPECT_EQ(run->Wallet(), wallet + 3);
    run->Step(61);  // 3.00 s
    EXPECT_EQ(Frimble::ShownPart(entityId, part->Info()), part);
    run->Step(2);  // 3.08 s
    EXPECT_FALSE(Shown(entityId));
    // Looked at again after the hide, so a second payment at that moment would be noticed.
    EXPECT_EQ(run->Wallet(), wallet + 3);
    EXPECT_EQ(run->CoinSum(), 0);
    EXPECT_EQ(run->CoinTag(), "$0");
    SettleSounds();
    EXPECT_EQ(sounds.back(), "sell");
}

TEST_F(ContactDispatchTest, ALoosePartDropsAloneIntoAHoleAndIsNeverPaid) {
    StartWithParts(3);
    const int wallet = run->Wallet();
    // A trap on part 1 breaks it and knocks part 2 loose.
    Part(1)->Data()->Trigger().Dispatch(MakeOutput(EntityOutputType::Damage, 1));
    ASSERT_EQ(run->Chain().size(), 1u);
    ASSERT_EQ(run->OffChain().size(), 1u);
    Frimble* loose = nullptr;
    // The loose part has no place in the chain, so it is searched for among the shown parts by its
    // flag.
    for (Frimble* part : ShownParts())
        if (part->Info()->isFree)
            loose = part;
    ASSERT_NE(loose, nullptr);
    // The id and info are kept because the later checks ask whether the part is still shown,
    // including after it has been hidden.
    const int looseId = loose->Id();
    const FrimbleInfo* looseInfo = loose->Info();
    // 15 frames of 0.04 s are 0.6 s, by which time the hop is over. The fall during the hop is a
    // case of its own further down.
    run->Step(15);  // landed

    const PartState chainBefore = run->Chain()[0];
    const int pulses = Pulses();
    loose->Data()->Trigger().Dispatch(MakeOutput(EntityOutputType::Hole, 1));
    EXPECT_TRUE(looseInfo->isDeath);
    // The part no longer carries the FreeFrimble tag by which a loose part is met.
    EXPECT_EQ(loose->Data()->Output()->OutputType(), EntityOutputType::Frimble);
    EXPECT_EQ(Pulses(), pulses + 1);
    // Hidden 2 s after the frame that follows the contact.
    run->Step(50);
    // 50 frames are 2.00 s and the hide is due at 2.04 s, so the part is still there; two more
    // frames make 2.08 s.
    EXPECT_EQ(Frimble::ShownPart(looseId, looseInfo), loose);
    run->Step(2);
    EXPECT_FALSE(Shown(looseId));
    ASSERT_EQ(run->Chain().size(), 1u);
    // The part left in the chain is the same one at the same place, so the loose part's drop took
    // nothing from it.
    EXPECT_EQ(run->Chain()[0].entityId, chainBefore.entityId);
    EXPECT_EQ(run->Chain()[0].partId, 0);
    EXPECT_EQ(run->Wallet(), wallet);
    SettleSounds();
    EXPECT_EQ(sounds, (std::vector<std::string>{"trap", "hole"}));
}

TEST_F(ContactDispatchTest, LooseAndDeadPartsIgnoreEveryOtherContact) {
    StartWithParts(2);
    // The hit is on the first of two parts: it breaks, and the one behind it is knocked loose.
    Part(0)->Data()->Trigger().Dispatch(MakeOutput(EntityOutputType::Damage, 1));  // both leave the chain
    run->Step(15);
    const std::vector<Frimble*> left = ShownParts();
    ASSERT_EQ(left.size(), 1u);  // the loose one; the broken one has hidden
    Frimble& loose = *left[0];
    const int value = loose.GetCoinValue();
    const int pulses = Pulses();
    // Hole is left out of the list because it is the one contact of the road that a loose part
    // does answer.
    for (EntityOutputType type :
         {EntityOutputType::Cream, EntityOutputType::Prop, EntityOutputType::Damage, EntityOutputType::Sell,
          EntityOutputType::UpgradeUpper, EntityOutputType::UpgradeLower}) {
        loose.Data()->Trigger().Dispatch(MakeOutput(type, 1));
        EXPECT_TRUE(loose.Info()->isFree) << static_cast<int>(type);
    }
    // The contacts above came without a frame between them; these steps give anything they might
    // have started the time to show.
    run->Step(3);
    EXPECT_EQ(loose.GetCoinValue(), value);
    EXPECT_EQ(Pulses(), pulses);
    EXPECT_EQ(Control().Count(), 0);
}

// A part knocked loose that falls into a hole before its hop lands stays in the hole: the hop's
// landing never lifts a dead part back onto the road.
TEST_F(ContactDispatchTest, APartThatFallsIntoAHoleWhileKnockedLooseNeverComesBackUp) {
    StartWithParts(2);
    Part(0)->Data()->Trigger().Dispatch(MakeOutput(EntityOutputType::Damage, 1));
    Frimble* loose = nullptr;
    for (Frimble* part : ShownParts())
        if (part->Info()->isFree)
            loose = part;
    ASSERT_NE(loose, nullptr);
    const int looseId = loose->Id();
    const FrimbleInfo* looseInfo = loose->Info();
    run->Step(2);  // 80 ms: the hop is rising
    loose->Data()->Trigger().Dispatch(MakeOutput(EntityOutputType::Hole, 1));
    // Starts from the height at the moment of the contact, so the very first frame of the fall is
    // checked too.
    float last = loose->CachedTransform().position().y;
    // 40 frames are 1.6 s, less than the 2 s after which a dropped part hides. The second
    // condition ends the loop early if the part has gone, so a hidden part's height is never read.
    for (int frame = 0; frame < 40 && Frimble::ShownPart(looseId, looseInfo); ++frame) {
        run->Step();
        // The fall is one smooth tween: it never rises, and never jumps as a landing lets go.
        const float y = loose->CachedTransform().position().y;
        // The small margin is for rounding only; a hop that went on rising would exceed it.
        EXPECT_LE(y, last + 1e-4f) << "frame " << frame;
        EXPECT_LT(last - y, 0.3f) << "frame " << frame;
        last = y;
    }
    // Without this a part that simply stood still would pass both checks in the loop.
    EXPECT_LT(last, -1.0f);
}

// A part on its way out (sold, dropping) takes nothing from any contact, candy, fruit and loose
// parts included: no change to it or the chain, no popup, pulse, sound, recoil, trap or pickup.
struct DeadWay {
    const char* name;
    EntityOutputType type;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of DeadWay. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const DeadWay& way, std::ostream* out) {
    *out << way.name;
}

class DeadPartTest : public ContactDispatchTest, public ::testing::WithParamInterface<DeadWay> {};

// The setup order matters. Part 0 gets its cream while it can still take it, then the hit on part
// 1 makes part 2 loose, and only then is part 0 sold or dropped. That leaves a dead part and a
// loose one with an empty chain.
TEST_P(DeadPartTest, ADeadPartIgnoresEveryContact) {
    StartWithParts(3);
    Meet(0, MakeOutput(EntityOutputType::Cream, 1));
    Part(1)->Data()->Trigger().Dispatch(MakeOutput(EntityOutputType::Damage, 1));  // breaks 1, 2 goes loose
    // Taken while part 0 is still in the chain; the contact below removes it.
    Frimble* sold = Part(0);
    ASSERT_NE(sold, nullptr);
    Meet(0, MakeOutput(GetParam().type, 1), 1);
    Frimble* loose = nullptr;
    for (Frimble* part : ShownParts())
        if (part->Info()->isFree)
            loose = part;
    ASSERT_NE(loose, nullptr);
    ASSERT_TRUE(sold->Info()->isDeath);
    // Read straight from the part's info, because a dead part no longer appears in the chain.
    const PartState before = harness::ReadPart(*sold->Info(), sold->Id(), {}, 0, 0);
    const int lowerType = sold->Data()->Lower()->TypeId();
    const int upperType = sold->Data()->Upper()->TypeId();
    const int pulses = Pulses();
    // Lets the sounds of the setup finish first, so they are not counted against the contacts
    // below.
    SettleSounds();
    const size_t heard = sounds.size();
    const float handMove = HandState().moveParam;
    struct Contact {
        EntityOutputType type;
        int id;
    };
    // With one layer and no candy or fruit, a living part would have room for the cream, candy and
    // fruits listed here, so a refusal can only come from its being dead. Both trap ids are
    // included because only id 2 goes away after a hit.
    const Contact contacts[] = {
        {EntityOutputType::Prop, 1},         {EntityOutputType::Prop, 2},
        {EntityOutputType::Damage, 1},       {EntityOutputType::Damage, 2},
        {EntityOutputType::Cream, 2},        {EntityOutputType::Candy, 2},
        {EntityOutputType::Fruit, 1},        {EntityOutputType::Fruit, 2},
        {EntityOutputType::UpgradeUpper, 2}, {EntityOutputType::Sell, 2},
        {EntityOutputType::UpgradeLower, 2}, {EntityOutputType::Hole, 2},
    };
    std::vector<EntityOutput*> met;
    std::vector<harness::TestTrap*> traps;
    for (const Contact& c : contacts) {
        SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " id " << c.id);
        EntityOutput& output = MakeOutput(c.type, c.id);
        if (c.type == EntityOutputType::Damage)
            traps.push_back(&output.gameObject().AddComponent<harness::TestTrap>());
        sold->Data()->Trigger().Dispatch(output);
        // Compared after each contact and not just at the end, so a failure names the contact that
        // caused it.
        EXPECT_EQ(harness::ReadPart(*sold->Info(), sold->Id(), {}, 0, 0), before);
        EXPECT_EQ(Control().Count(), 0);
        EXPECT_FLOAT_EQ(HandState().moveParam, handMove);
        // Kept for the checks after the wait, since a popup or a vanished object could come later
        // than the contact.
        met.push_back(&output);
    }
    EntityOutput& looseTag = MakeOutput(EntityOutputType::FreeFrimble, 0);
    // The tag is tied to the loose part, so this contact stands for the dead part touching it. A
    // pickup would clear isFree and raise the count.
    looseTag.SetOwner(&loose->CachedTransform());
    sold->Data()->Trigger().Dispatch(looseTag);
    EXPECT_TRUE(loose->Info()->isFree);
    EXPECT_EQ(Pulses(), pulses);
    EXPECT_EQ(Control().Count(), 0);

    // Nothing it might have asked for arrives later either.
    SettleSounds();
    // The same state is read a second time: a top or cone asked for by mistake would need time to
    // load and would not have shown right after the dispatch.
    EXPECT_EQ(harness::ReadPart(*sold->Info(), sold->Id(), {}, 0, 0), before);
    EXPECT_EQ(sold->Data()->Lower()->TypeId(), lowerType);
    EXPECT_EQ(sold->Data()->Upper()->TypeId(), upperType);
    EXPECT_EQ(Control().Count(), 0);
    EXPECT_TRUE(loose->Info()->isFree);
    EXPECT_EQ(sounds.size(), heard);
    for (const EntityOutput* output : met) {
        EXPECT_EQ(PopupTotal(*output), 0) << static_cast<int>(output->OutputType());
        // A trap with id 2 would be inactive by now if its hit had counted, as TrapKindTest shows.
        EXPECT_TRUE(output->gameObject().activeSelf()) << static_cast<int>(output->OutputType());
    }
    // The hide count is checked besides the active flag, so a trap that was told to hide is caught
    // even if its object stayed active.
    for (const harness::TestTrap* trap : traps)
        EXPECT_EQ(trap->hideCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, DeadPartTest,
                         ::testing::Values(DeadWay{"Sold", EntityOutputType::Sell},
                                           DeadWay{"Dropping", EntityOutputType::Hole}),
                         [](const ::testing::TestParamInfo<DeadWay>& info) { return info.param.name; });

}  // namespace
