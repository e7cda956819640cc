// The road's dispensers and gates in a loaded level: which id each takes when its segment shows,
// what it shows for it, how the upgrade gates follow the worn skins, the cone gate's opening, and
// a cone gate on the test road that a chain runs through. Also the left/right id split.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipState.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/util/Random.h"
#include "game/progress/SkinComponent.h"
#include "game/run/gears/GearCandy.h"
#include "game/run/gears/GearCream.h"
#include "game/run/gears/GearUpgradeLower.h"
#include "game/run/gears/GearUpgradeUpper.h"
#include "game/run/gears/GroupSplit.h"
#include "game/shell/events/CustomEventArgs.h"
#include "tests/game/run/RunFixture.h"

using namespace frimble;
using namespace frimble::runtest;

namespace {

// Drives gears placed in the level of a running game and checks the id, the visible pieces and the
// log after each call. Tests obtain a gear through Place or PlaceJson, then call SetRandom as the
// road would, since that call settles the id and copies it to the EntityOutput. Skin changes reach
// the upgrade gates as events, so frames must be stepped before looking at the result. The road
// tests let a real chain run through a gear and read the parts afterwards. This base plus a gate's
// id is the expected lower type, e.g. 20300 + 5 = 20305.
constexpr int kUpgradedConeBase = 20300;

class GearTest : public RunFixture {
protected:
    // An instance of `json` (a template document) in the level scene, standing at `at`.
    engine::GameObject* PlaceJson(const std::string& json, const std::string& source, engine::Vector3 at) {
        engine::TemplatePtr t =
            engine::ParseTemplate(json, source, run->World().Service<engine::ComponentRegistry>());
        // The fatal gtest assertions need a function returning void, so failures here are recorded
        // with EXPECT and answered with null. Callers have to check the pointer before using it.
        EXPECT_TRUE(t) << source;
        if (!t)
            return nullptr;
        std::vector<engine::GameObject*> objects = engine::InstantiateInScene(*t, *run->LevelScene());
        EXPECT_EQ(objects.size(), 1u) << source;
        if (objects.empty())
            return nullptr;
        // The position is set only after the instance exists, so code running during instantiation
        // sees the place the template gave it.
        objects.front()->transform().set_position(at);
        return objects.front();
    }
    // The road's own example of the gear `name` (e.g. "GearCream").
    engine::GameObject* Place(const std::string& name, engine::Vector3 at = {0, 0, 30}) {
        const std::string path =
            FRIMBLE_SOURCE_DIR "/Assets/GameMain/Resources_Release/Entities/Road/Gears/" + name + ".template";
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return PlaceJson(text.str(), path, at);
    }

    SkinComponent& Skin() { return *GameEntry::Skin.Get(); }
    // Both worn skins announced, and the frames until the gates have heard.
    void AnnounceSkins() {
        // Stepping is part of the announcement: a check made straight after UpdateSkin could still
        // see the gate as it was before.
        Skin().UpdateSkin();
        run->Step(2);
    }

    // Steps until the whole chain is past the gear at `gateZ`; the gear's popup totals as they grew.
    std::vector<int> RunThrough(const engine::GameObject& gear, float gateZ) {
        // The popup total is sampled on each call of the predicate and stored only when it differs
        // from the last one, so {0, 1, 2, 3} means three separate gains of one coin. Two gains
        // between samples would show as a jump. The predicate holds once every part is more than 2
        // beyond the gate, which is also true of an empty chain.
        const auto* reward = gear.GetComponent<GetRewardCoinTrigger>();
        EXPECT_NE(reward, nullptr);
        std::vector<int> totals;
        auto passed = [&] {
            if (reward && (totals.empty() || totals.back() != reward->collectionCoin))
                totals.push_back(reward->collectionCoin);
            const std::vector<PartState> chain = run->Chain();
            return std::all_of(chain.begin(), chain.end(),
                               [&](const PartState& p) { return p.position.z > gateZ + 2; });
        };
        EXPECT_TRUE(run->StepUntil(passed, 400));
        // These frames let the last contacts finish their work; totals are no longer sampled here.
        run->Step(5);
        return totals;
    }

    // A missing player, state or clip gives an empty name, so a comparison fails with a readable
    // message instead of dereferencing null.
    static std::string ClipName(const GearUpgradeLower& gate) {
        const engine::ClipState* state = gate.clipPlayer.Get() ? gate.clipPlayer->currentState() : nullptr;
        return state && state->clip() ? state->clip()->name() : "";
    }
    // Looks at the object's own flag, not at its parents', and counts an empty reference as
    // inactive.
    static bool Active(const engine::WeakRef<engine::Transform>& t) {
        return t.Get() && t->gameObject().activeSelf();
    }
};

// --- Candy and fruit dispensers -------------------------------------------------------------

struct ChoiceCase {
    // A sceneId of 0 leaves the choice open; another value is fixed by the scene. Ids count the
    // children from 1. The shown value is used for fixed cases only, as an open gear is expected
    // to show whatever it was handed.
    const char* type;
    int sceneId;
    int handed;
    int shown;
};

// GearTest already descends from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GearChoiceTest : public GearTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(GearChoiceTest, ASceneIdIsKeptAndOnlyAnOpenOneTakesTheHandedId) {
    const ChoiceCase c = GetParam();
    std::ostringstream json;
    // The output starts at 7, an id no child has, so a match later proves that the gear wrote it.
    // K2 starts inactive while the others are active, so the gear has to switch children on as
    // well as off.
    json << R"({"name": "Dispenser", "id": "root", "components": [
        {"type": "EntityOutput", "fields": {"owner": {"ref": "root"}, "outputType": "Candy", "id": 7}},
        {"type": ")"
         << c.type << R"(", "fields": {"id": )" << c.sceneId << R"(, "output": {"ref": "root"},
          "typeGroup": [{"ref": "k1"}, {"ref": "k2"}, {"ref": "k3"}, {"ref": "k4"}]}}],
      "children": [{"name": "K1", "id": "k1"}, {"name": "K2", "id": "k2", "active": false},
                   {"name": "K3", "id": "k3"}, {"name": "K4", "id": "k4"}]})";
    engine::GameObject* object = PlaceJson(json.str(), c.type, {0, 0, 30});
    ASSERT_NE(object, nullptr);
    // Both dispensers share the GearChildChoice base, which lets one test body drive either type.
    auto* gear = dynamic_cast<GearChildChoice*>(object->GetComponent<engine::Behaviour>());
    ASSERT_NE(gear, nullptr);
    // The document never sets isRandom, so its value here has to come from the id being zero or
    // not.
    EXPECT_EQ(gear->isRandom, c.sceneId == 0);

    // Every show asks again; a fixed id stays what the scene said.
    for (int handed : {c.handed, 1}) {
        // The second show hands over 1. An open candy gear goes from K3 to K1 and must hide K3
        // again, while one fixed at 2 stays on K2 both times.
        gear->SetRandom(handed);
        const int shown = c.sceneId == 0 ? handed : c.shown;
        EXPECT_EQ(gear->id, shown);
        EXPECT_EQ(gear->output->Id(), shown);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Active(gear->typeGroup[static_cast<size_t>(i)]), i + 1 == shown) << "child " << i;
    }
}

// Fixed cases are handed an id different from their own, so keeping the scene's id cannot be
// confused with taking the handed one.
INSTANTIATE_TEST_SUITE_P(Dispensers, GearChoiceTest,
                         ::testing::Values(ChoiceCase{"GearCandy", 2, 3, 2}, ChoiceCase{"GearCandy", 0, 3, 3},
                                           ChoiceCase{"GearFruit", 4, 2, 4},
                                           ChoiceCase{"GearFruit", 0, 2, 2}),
                         [](const auto& info) {
                             return std::string(info.param.type) + (info.param.sceneId ? "Fixed" : "Open");
                         });

// --- Cream dispenser ------------------------------------------------------------------------

TEST_F(GearTest, ACreamDispenserShowsTheThreeColoursOfItsCreamColour) {
    engine::GameObject* object = Place("GearCream");
    ASSERT_NE(object, nullptr);
    auto* cream = object->GetComponent<GearCream>();
    ASSERT_NE(cream, nullptr);
    // Only an open dispenser follows the handed row; a fixed one would keep its own and make the
    // loop below meaningless.
    ASSERT_TRUE(cream->isRandom);
    // The two collections dress different shapes: the first gives one material to each of three
    // renderers, the second fills the three material slots of a single renderer.
    const MaterialCollection& nozzle = *cream->renderer1MaterialCollection;
    const MaterialCollection& flow = *cream->renderer2MaterialCollection;
    // Rows of the cream colour table and their colour numbers.
    const std::vector<std::pair<int, std::vector<int>>> rows = {
        {2, {2, 3, 4}}, {5, {5, 6, 1}}, {6, {6, 1, 2}}};
    for (const auto& [row, colors] : rows) {
        SCOPED_TRACE(::testing::Message() << "cream colour " << row);
        cream->SetRandom(row);
        EXPECT_EQ(cream->output->Id(), row);
        const std::vector<engine::MaterialPtr> flowMaterials = cream->rendererGroup2->sharedMaterials();
        ASSERT_EQ(flowMaterials.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            // Colour numbers start at 1 and collection ids at 0. Row 5 holds colours 5, 6 and 1,
            // so ids 4, 5 and 0 are expected.
            EXPECT_EQ(cream->rendererGroup1[i]->sharedMaterial(), nozzle.GetWithId(colors[i] - 1)) << i;
            EXPECT_EQ(flowMaterials[i], flow.GetWithId(colors[i] - 1)) << i;
        }
    }

    // A colour the table does not hold is reported and changes nothing that shows.
    const engine::MaterialPtr before = cream->rendererGroup1[0]->sharedMaterial();
    // Capturing starts only now, so the error found can only come from the call with 99.
    engine::Log::Capture log;
    cream->SetRandom(99);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "99"));
    EXPECT_EQ(cream->rendererGroup1[0]->sharedMaterial(), before);
}

// --- Cone gate ------------------------------------------------------------------------------

TEST_F(GearTest, TheConeGateNeverOffersTheWornConeNorConeOneOrNine) {
    engine::GameObject* object = Place("GearUpgradeLower");
    ASSERT_NE(object, nullptr);
    auto* gate = object->GetComponent<GearUpgradeLower>();
    ASSERT_NE(gate, nullptr);
    ASSERT_EQ(gate->typeGroup.size(), 9u);
    // Read before the first draw, as the baseline for the check at the end.
    const bool pedestalShown = Active(gate->typeGroup[0]);
    for (int worn : {5, 1}) {
        SCOPED_TRACE(::testing::Message() << "worn cone " << worn);
        Skin().SetFrimbleLowerCurrentIndex(worn);
        std::set<int> offered;
        // With at most seven cones to choose from, 400 draws make it practically certain that an
        // even draw offers each one, so the set can be compared exactly.
        for (int draw = 0; draw < 400; ++draw) {
            // The worn cone is handed in on purpose: the gate must not take it as its offer.
            gate->SetRandom(worn);
            offered.insert(gate->id);
            ASSERT_EQ(gate->output->Id(), gate->id);
            // Element 0 is not a cone, so cone n sits at index n - 1: an offer of 5 shows element
            // 4 and hides the rest from 1 to 8.
            for (size_t j = 1; j < gate->typeGroup.size(); ++j)
                ASSERT_EQ(Active(gate->typeGroup[j]), static_cast<int>(j) == gate->id - 1) << "child " << j;
        }
        std::set<int> expected = {2, 3, 4, 5, 6, 7, 8};
        // Cone 1 is not in the set to begin with, so wearing it removes nothing and all seven
        // remain; wearing 5 leaves six.
        expected.erase(worn);
        EXPECT_EQ(offered, expected);
    }
    // The gate's own first element is left as the scene placed it.
    EXPECT_EQ(Active(gate->typeGroup[0]), pedestalShown);
}

// The middle of the road counts as left, so an x of exactly 0 has a case of its own.
struct SideCase {
    float x;
    const char* clip;
};

class ConeGateSideTest : public GearTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(ConeGateSideTest, TheGateOpensTowardsItsSideOncePerDraw) {
    engine::GameObject* object = Place("GearUpgradeLower", {GetParam().x, 0, 30});
    ASSERT_NE(object, nullptr);
    auto* gate = object->GetComponent<GearUpgradeLower>();
    gate->SetRandom(0);
    run->Step();
    EXPECT_EQ(ClipName(*gate), "Idle");
    EXPECT_FALSE(gate->isOpen);

    gate->PlayOpen();
    run->Step();
    EXPECT_TRUE(gate->isOpen);
    EXPECT_EQ(ClipName(*gate), GetParam().clip);

    // Open already: a second contact plays nothing.
    gate->PlayIdle();
    // PlayIdle changes the clip but leaves isOpen set. Idle therefore serves as a marker: had this
    // second PlayOpen played anything, the name would be an opening clip again.
    gate->PlayOpen();
    run->Step();
    EXPECT_EQ(ClipName(*gate), "Idle");

    // A new draw closes it, and it opens again.
    gate->SetRandom(0);
    EXPECT_FALSE(gate->isOpen);
    gate->PlayOpen();
    run->Step();
    EXPECT_EQ(ClipName(*gate), GetParam().clip);
}

INSTANTIATE_TEST_SUITE_P(Sides, ConeGateSideTest,
                         ::testing::Values(SideCase{-1.35f, "OpenLeft"}, SideCase{0.0f, "OpenLeft"},
                                           SideCase{1.35f, "OpenRight"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sign of x is turned into a word instead of printing the number.
                             return info.param.x < 0   ? std::string("Left")
                                    : info.param.x > 0 ? std::string("Right")
                                                       : std::string("Middle");
                         });

TEST_F(GearTest, AConeSkinChangeRedrawsAndClosesAnActiveConeGateOnly) {
    engine::GameObject* object = Place("GearUpgradeLower");
    ASSERT_NE(object, nullptr);
    auto* gate = object->GetComponent<GearUpgradeLower>();
    gate->SetRandom(0);
    gate->PlayOpen();
    run->Step();

    // The player now wears the very cone on offer: the gate draws another and closes.
    const int offered = gate->id;
    // Wearing the offered cone makes the change of id certain; with another cone worn, a redraw
    // could land on the same id by chance.
    Skin().SetFrimbleLowerCurrentIndex(offered);
    AnnounceSkins();
    EXPECT_NE(gate->id, offered);
    EXPECT_EQ(gate->output->Id(), gate->id);
    EXPECT_FALSE(gate->isOpen);
    EXPECT_EQ(ClipName(*gate), "Idle");
    // Opened again so that isOpen can tell what follows: a redraw would close the gate.
    gate->PlayOpen();
    EXPECT_TRUE(gate->isOpen);

    // A top change is not the cone gate's business.
    auto* events = GameEntry::Event.Get();
    // Fired directly because AnnounceSkins announces both skins, and the cone event would close
    // the gate anyway.
    events->Fire(nullptr, CustomEventArgs<int>::Create(CustomEventId::ChangeSkinFrimbleUpper, 3));
    run->Step(2);
    EXPECT_TRUE(gate->isOpen);

    // Inactive, it does not listen; active again, it does.
    object->SetActive(false);
    AnnounceSkins();
    object->SetActive(true);
    // Still open right after reactivation, so the announcement made while it was inactive has not
    // been caught up on. The next one closes it, which shows that it listens again.
    EXPECT_TRUE(gate->isOpen);
    AnnounceSkins();
    EXPECT_FALSE(gate->isOpen);
}

// --- Top gate -------------------------------------------------------------------------------

TEST_F(GearTest, TheTopGateOffersTheWornTopAndFollowsItsChanges) {
    engine::GameObject* object = Place("GearUpgradeUpper");
    ASSERT_NE(object, nullptr);
    auto* gate = object->GetComponent<GearUpgradeUpper>();
    ASSERT_NE(gate, nullptr);
    ASSERT_EQ(gate->typeGroup.size(), 7u);
    Skin().SetFrimbleUpperCurrentIndex(4);
    // The handed 9 lies outside tops 1 to 7 and must be ignored in favour of the worn top 4, whose
    // picture is at index 3.
    gate->SetRandom(9);
    EXPECT_EQ(gate->id, 4);
    EXPECT_EQ(gate->output->Id(), 4);
    EXPECT_EQ(gate->textureRenderer->sharedMaterial(), gate->typeGroup[3]);

    Skin().SetFrimbleUpperCurrentIndex(6);
    AnnounceSkins();
    EXPECT_EQ(gate->id, 6);
    EXPECT_EQ(gate->textureRenderer->sharedMaterial(), gate->typeGroup[5]);

    // A top without a picture is reported; the sign keeps what it showed.
    Skin().SetFrimbleUpperCurrentIndex(7);
    // Top 7 needs index 6, which six pictures no longer have. The sign must keep index 5, left
    // from top 6.
    gate->typeGroup.resize(6);
    engine::Log::Capture log;
    gate->SetRandom(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "top skin 7"));
    EXPECT_EQ(gate->textureRenderer->sharedMaterial(), gate->typeGroup[5]);
}

// --- On the road ----------------------------------------------------------------------------

TEST_F(GearTest, AChainThroughAConeGateOpensItAndEveryPartTakesTheOfferedCone) {
    StartWithParts(3);
    const float gateZ = HandPosition().z + 14;
    engine::GameObject* object = Place("GearUpgradeLower", {0, 0, gateZ});
    ASSERT_NE(object, nullptr);
    auto* gate = object->GetComponent<GearUpgradeLower>();
    gate->SetRandom(0);
    // Each of the three parts adds one coin as it passes, and the leading 0 is the sample taken
    // before the first contact.
    EXPECT_EQ(RunThrough(*object, gateZ), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(gate->isOpen);
    // The gate stands at x = 0, which counts as the left side.
    EXPECT_EQ(ClipName(*gate), "OpenLeft");
    for (const PartState& part : run->Chain())
        EXPECT_EQ(part.lowerTypeId, kUpgradedConeBase + gate->id);
}

TEST_F(GearTest, AChainThroughACreamDispenserTakesTheColourTheRoadHandedIt) {
    StartWithParts(3);
    const float gateZ = HandPosition().z + 14;
    engine::GameObject* object = Place("GearCream", {0, 0, gateZ});
    ASSERT_NE(object, nullptr);
    // Cream colour 3 is colours 3, 4 and 5; a layer takes the first.
    object->GetComponent<GearCream>()->SetRandom(3);
    EXPECT_EQ(RunThrough(*object, gateZ), (std::vector<int>{0, 1, 2, 3}));
    for (const PartState& part : run->Chain()) {
        EXPECT_EQ(part.creamCount, 1);
        EXPECT_EQ(part.creamIds[0], 3);
    }
}

// --- The left/right split -------------------------------------------------------------------

TEST(GroupSplitTest, TheLeftShareAndTheRightRestTogetherAreTheBaseInItsOrder) {
    engine::Random::InitState(11);
    // The ends matter most: 0 leaves the left share empty and 6 leaves nothing for the right.
    for (int count = 0; count <= 6; ++count) {
        SCOPED_TRACE(::testing::Message() << count << " on the left");
        GroupSplit* split = GroupSplit::Create();
        split->baseGroup = {3, 1, 4, 5, 9, 2};
        const std::vector<int> left = split->GetLeftGroup(count);
        // Must follow GetLeftGroup, since the right share is whatever the left did not take.
        const std::vector<int> right = split->GetRightGroup();
        EXPECT_EQ(static_cast<int>(left.size()), count);
        EXPECT_EQ(right.size(), 6u - static_cast<size_t>(count));
        // Each keeps the base's order, and between them every id is there once.
        std::vector<int> merged;
        // An id found in both shares, or in neither, is left out of merged and breaks the
        // comparison with the base.
        for (int id : split->baseGroup)
            if (std::count(left.begin(), left.end(), id) + std::count(right.begin(), right.end(), id) == 1)
                merged.push_back(id);
        EXPECT_EQ(merged, split->baseGroup);
        // Filters the base by membership and compares: a share that is reordered or holds an id
        // twice no longer equals the result.
        auto inBaseOrder = [&](const std::vector<int>& part) {
            std::vector<int> kept;
            for (int id : split->baseGroup)
                if (std::find(part.begin(), part.end(), id) != part.end())
                    kept.push_back(id);
            return kept == part;
        };
        EXPECT_TRUE(inBaseOrder(left));
        EXPECT_TRUE(inBaseOrder(right));
        framework::ReferencePool::Release(split);
    }
}

TEST(GroupSplitTest, TooLargeAShareIsRefusedAndAReturnedSplitComesBackEmpty) {
    GroupSplit* split = GroupSplit::Create();
    split->baseGroup = {1, 2};
    // The 8 is a marker outside the base. A refused request returns the left group as it stood, so
    // it must come back untouched.
    split->leftGroup = {8};
    engine::Log::Capture log;
    EXPECT_EQ(split->GetLeftGroup(3), std::vector<int>{8});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "越界"));
    // The right share appends to what it holds.
    split->rightGroup = {7};
    // Neither 1 nor 2 is in the left group, so both follow the 7 already there.
    EXPECT_EQ(split->GetRightGroup(), (std::vector<int>{7, 1, 2}));
    framework::ReferencePool::Release(split);

    // The pool may hand back the very object just released, so its three lists must have been
    // emptied on the way.
    GroupSplit* again = GroupSplit::Create();
    EXPECT_TRUE(again->baseGroup.empty() && again->leftGroup.empty() && again->rightGroup.empty());
    framework::ReferencePool::Release(again);
}

TEST(GroupSplitTest, TheSameSeedSplitsTheSameWay) {
    auto split = [](uint64_t seed) {
        // The random state is global, so each call seeds it afresh; otherwise the second split
        // would continue the first one's sequence.
        engine::Random::InitState(seed);
        GroupSplit* s = GroupSplit::Create();
        s->baseGroup = {1, 2, 3, 4, 5, 6, 7, 8};
        // Copied before the release, because a split that goes back to the pool loses its lists.
        const std::vector<int> left = s->GetLeftGroup(4);
        framework::ReferencePool::Release(s);
        return left;
    };
    EXPECT_EQ(split(5), split(5));
}

}  // namespace
