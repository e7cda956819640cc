/*
 * Drives the entity helpers through an in-memory framework scene: drawing ids, showing, attaching,
 * hiding and waiting for a load. Each test builds its own ShellWorld, whose constructor clears the
 * journal and resets the serial counter, so literal ids such as -1 depend on the order of the
 * Data() calls. Data() draws an id, ShowProbe() asks for the load, and a Step() completes it, so a
 * test steps before it looks a shown entity up. The waiting helpers return tasks that move on with
 * those same steps, which makes the exact number of frames part of what is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <typeindex>

#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "game/progress/entities/SkinDisplay.h"
#include "game/progress/entities/SkinDisplayData.h"
#include "game/run/entities/CameraPoint.h"
#include "game/run/entities/CameraPointData.h"
#include "game/run/entities/Effect.h"
#include "game/run/entities/EffectData.h"
#include "game/run/entities/Frimble.h"
#include "game/run/entities/FrimbleData.h"
#include "game/run/entities/FrimbleLower.h"
#include "game/run/entities/FrimbleLowerData.h"
#include "game/run/entities/FrimbleUpper.h"
#include "game/run/entities/FrimbleUpperData.h"
#include "game/run/entities/Hand.h"
#include "game/run/entities/HandData.h"
#include "game/run/entities/ObjectModel.h"
#include "game/run/entities/ObjectModelData.h"
#include "game/run/entities/PropFrimble.h"
#include "game/run/entities/PropFrimbleData.h"
#include "game/run/entities/RewardCoinEffect.h"
#include "game/run/entities/RewardCoinEffectData.h"
#include "tests/game/shell/EntityShellSupport.h"

using namespace frimble;
using frimble::shelltest::EntityJournal;
using frimble::shelltest::kMissingType;
using frimble::shelltest::kPlainType;
using frimble::shelltest::ProbeEntity;
using frimble::shelltest::ShellWorld;

namespace {

TEST(EntityExtensionTest, SerialIdsCountDownAlsoPastAShowThatFindsNoRow) {
    ShellWorld fw;
    auto first = fw.Data();
    // The id is drawn when the data object is made, not when it is shown. This one uses up -2
    // although the in-memory table has rows 1 and 2 but no row 999.
    auto missing = fw.Data(kMissingType);
    auto third = fw.Data();
    EXPECT_EQ(first->Id(), -1);
    EXPECT_EQ(missing->Id(), -2);
    EXPECT_EQ(third->Id(), -3);

    // The capture has to exist before the shows, because both warnings are logged during the
    // ShowProbe calls.
    engine::Log::Capture log;
    fw.ShowProbe(first);
    fw.ShowProbe(missing);
    fw.ShowProbe(third);
    // Null data ends in a logged warning and requests no load.
    fw.ShowProbe(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not load entity id '999' from data table."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Data is invalid."));
    // The ids are listed in request order. -2 is absent because its show stopped at the table
    // lookup, before a load was asked for.
    EXPECT_EQ(fw.entities().GetAllLoadingEntityIds(), (std::vector<int>{-1, -3}));
    fw.Step();
    EXPECT_TRUE(fw.entities().HasEntity(-1));
    EXPECT_FALSE(fw.entities().HasEntity(-2));
    EXPECT_TRUE(fw.entities().HasEntity(-3));
    // This call draws the next id itself. Three Data() calls used -1 to -3, and neither the failed
    // show nor the null one took another, so -4 follows.
    EXPECT_EQ(EntityExtension::GenerateSerialId(fw.entities()), -4);
}

// Every show operation with its data class: the logic class, group and priority it fixes.
struct ShowCase {
    const char* operation;
    // A type_index can be copied and compared by value, so it can sit in a vector where a
    // type_info could not.
    std::type_index logic;
    const char* group;
    int priority;
    // The id comes from the caller, so the test can draw it from the scene's counter and match it
    // to the entity later.
    std::function<void(framework::EntityComponent&, int id)> show;
};

// Fits data classes that can be built from an id and a type id alone; those with more constructor
// arguments are built inside their own lambda. The plain type has a table row, so the lookup in
// the show succeeds.
template <class TData>
std::shared_ptr<TData> DataFor(int id) {
    return std::make_shared<TData>(id, kPlainType);
}

// One row for each operation under test, holding expectations written out by hand. Row order is
// also request order, which decides the order of loads with equal priority, so moving a row
// changes the expected sequence but not the test code, which derives it from the rows.
std::vector<ShowCase> ShowCases() {
    using EC = framework::EntityComponent;
    namespace X = EntityExtension;
    return {
        {"ShowEffect", typeid(Effect), "Effect", 10,
         [](EC& e, int id) { X::ShowEffect(e, DataFor<EffectData>(id)); }},
        {"ShowRewardCoinEffect", typeid(RewardCoinEffect), "Effect", 10,
         [](EC& e, int id) { X::ShowRewardCoinEffect(e, DataFor<RewardCoinEffectData>(id)); }},
        {"ShowFrimbleHand", typeid(Hand), "Player", 90,
         [](EC& e, int id) { X::ShowFrimbleHand(e, std::make_shared<HandData>(id, kPlainType, 0)); }},
        {"ShowFrimble", typeid(Frimble), "Player", 90,
         [](EC& e, int id) { X::ShowFrimble(e, std::make_shared<FrimbleData>(id, kPlainType, nullptr)); }},
        {"ShowFrimbleLower", typeid(FrimbleLower), "Player", 90,
         [](EC& e, int id) {
             X::ShowFrimbleLower(e, std::make_shared<FrimbleLowerData>(id, kPlainType, nullptr, nullptr));
         }},
        {"ShowFrimbleUpper", typeid(FrimbleUpper), "Player", 90,
         [](EC& e, int id) {
             X::ShowFrimbleUpper(e, std::make_shared<FrimbleUpperData>(id, kPlainType, nullptr, nullptr));
         }},
        {"ShowPropFrimble", typeid(PropFrimble), "Prop", 30,
         [](EC& e, int id) { X::ShowPropFrimble(e, DataFor<PropFrimbleData>(id)); }},
        {"ShowCameraPoint", typeid(CameraPoint), "Misc", 30,
         [](EC& e, int id) { X::ShowCameraPoint(e, DataFor<CameraPointData>(id)); }},
        {"ShowSkinDisplay", typeid(SkinDisplay), "Misc", 30,
         [](EC& e, int id) { X::ShowSkinDisplay(e, DataFor<SkinDisplayData>(id)); }},
        {"ShowObjectModel", typeid(ObjectModel), "Character", 30,
         [](EC& e, int id) { X::ShowObjectModel(e, DataFor<ObjectModelData>(id)); }},
    };
}

TEST(EntityExtensionTest, EveryShowOperationFixesItsLogicGroupAndPriority) {
    ShellWorld fw;
    const std::vector<ShowCase> cases = ShowCases();
    std::vector<int> ids;
    for (const ShowCase& c : cases) {
        // Ids are drawn in row order, so ids[i] belongs to cases[i]: -1 for ShowEffect down to -10
        // for ShowObjectModel.
        ids.push_back(EntityExtension::GenerateSerialId(fw.entities()));
        c.show(fw.entities(), ids.back());
    }
    fw.Step();

    // Loads asked for in one frame complete by priority, then in request order.
    std::vector<size_t> expected(cases.size());
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i] = i;
    // A stable sort is needed because many rows share a priority and must keep their request
    // order. The rows with 90 come first (2, 3, 4, 5), then those with 30 (6, 7, 8, 9), then those
    // with 10 (0, 1).
    std::stable_sort(expected.begin(), expected.end(),
                     [&](size_t a, size_t b) { return cases[a].priority > cases[b].priority; });
    std::vector<framework::Entity*> shown = fw.entities().GetAllLoadedEntities();
    // Fatal on purpose: the loop below indexes expected by position in shown, so a longer list
    // would read past its end.
    ASSERT_EQ(shown.size(), cases.size());
    for (size_t n = 0; n < shown.size(); ++n) {
        const ShowCase& c = cases[expected[n]];
        // Adds the operation's name to a failure, since the loop index alone follows load order
        // and not row order.
        SCOPED_TRACE(c.operation);
        framework::Entity* entity = shown[n];
        EXPECT_EQ(entity->Id(), ids[expected[n]]);
        ASSERT_TRUE(entity->Logic());
        // Dereferencing gives the dynamic type, and the comparison is exact, so a class derived
        // from the expected logic would fail as well. The fatal check above keeps a null logic
        // from reaching typeid.
        EXPECT_EQ(std::type_index(typeid(*entity->Logic())), c.logic);
        EXPECT_EQ(entity->EntityGroup()->Name(), c.group);
        Entity* logic = EntityExtension::GetGameEntity(fw.entities(), entity->Id());
        ASSERT_TRUE(logic);
        EXPECT_EQ(logic->Name(), "[Entity " + std::to_string(entity->Id()) + "]");
    }
    EXPECT_EQ(EntityExtension::GetGameEntity(fw.entities(), 12345), nullptr);
}

TEST(EntityExtensionTest, AttachesUnderAChildPathOrATransformKeepingTheLocalPose) {
    ShellWorld fw;
    auto owner = fw.Data();
    auto part = fw.Data();
    // The position travels in the data and is applied when the entity is shown. It gives the part
    // a height of 1 that the attach below must leave in place as a local value.
    part->SetPosition({0, 1, 0});
    fw.ShowProbe(owner);
    fw.ShowProbe(part);
    fw.Step();
    ProbeEntity* ownerLogic = fw.Probe(owner->Id());
    ProbeEntity* partLogic = fw.Probe(part->Id());
    ASSERT_TRUE(ownerLogic && partLogic);

    // The path is looked up from the owner's own transform, one child name for each segment.
    EntityExtension::AttachEntity(fw.entities(), *partLogic, owner->Id(), "Body/Socket");
    engine::Transform* socket = ownerLogic->CachedTransform().Find("Body/Socket");
    ASSERT_TRUE(socket);
    EXPECT_EQ(partLogic->CachedTransform().parent(), socket);
    EXPECT_NEAR(partLogic->CachedTransform().localPosition().y, 1, 1e-5f);

    // Dereferenced without a check because the lookup of "Body/Socket" succeeded above, which
    // means "Body" exists.
    engine::Transform& body = *ownerLogic->CachedTransform().Find("Body");
    // The part is still attached to the socket here. Attaching again moves it to the new parent
    // without a detach in between.
    EntityExtension::AttachEntity(fw.entities(), *partLogic, owner->Id(), body);
    EXPECT_EQ(partLogic->CachedTransform().parent(), &body);
    // The entity component keeps its own parent record beside the transform tree, so both are
    // checked. The accessor is qualified because inside the game's Entity class the plain name
    // Entity means the class itself.
    EXPECT_EQ(fw.entities().GetParentEntity(part->Id()), ownerLogic->framework::EntityLogic::Entity());

    // Hiding the owner hides what hangs under it first.
    EntityExtension::HideEntity(fw.entities(), *ownerLogic);
    // No step comes between the hide and these checks, so both entities must be gone by the time
    // the call returns. The ids are read from the data objects, which the test still holds.
    EXPECT_FALSE(fw.entities().HasEntity(part->Id()));
    EXPECT_FALSE(fw.entities().HasEntity(owner->Id()));
}

TEST(EntityExtensionTest, LoadPollAnswersAtOnceForAShownEntityAndFalseAfterAHundredFrames) {
    ShellWorld fw;
    fw.ShowProbe(fw.Data());
    fw.Step();
    ASSERT_TRUE(fw.entities().HasEntity(-1));

    engine::Task<bool> present = EntityExtension::IsLoadEntitySuccessAsync(fw.entities(), -1);
    ASSERT_TRUE(present.IsCompleted());  // no frame waited
    EXPECT_TRUE(present.GetResult());

    // No entity with this id is ever requested, so the wait runs to its limit: pending after 99
    // frames, finished with false in the 100th.
    engine::Task<bool> absent = EntityExtension::IsLoadEntitySuccessAsync(fw.entities(), -77);
    fw.Step(99);
    EXPECT_FALSE(absent.IsCompleted());
    fw.Step();
    ASSERT_TRUE(absent.IsCompleted());
    EXPECT_FALSE(absent.GetResult());

    // One that is still loading answers in the frame it is shown.
    auto later = fw.Data();
    fw.ShowProbe(later);
    engine::Task<bool> loading = EntityExtension::IsLoadEntitySuccessAsync(fw.entities(), later->Id());
    EXPECT_FALSE(loading.IsCompleted());
    // A single step both completes the load and finishes the task, so the poll sees the entity in
    // the very frame it appears.
    fw.Step();
    ASSERT_TRUE(loading.IsCompleted());
    EXPECT_TRUE(loading.GetResult());
}

TEST(EntityExtensionTest, HideEntityAsyncHidesAnEntityThatLoadsWithinAHundredFrames) {
    ShellWorld fw;
    const int64_t start = fw.Frame();
    auto soon = fw.Data();
    // The hide is asked for before the show, so it starts out waiting for an id the entity
    // component does not know yet.
    engine::Task<void> hideSoon = EntityExtension::HideEntityAsync(fw.entities(), soon->Id());
    fw.Step(4);
    fw.ShowProbe(soon);  // completes in the fifth frame from here
    fw.Step();
    EXPECT_TRUE(hideSoon.IsCompleted());
    EXPECT_FALSE(fw.entities().HasEntity(soon->Id()));
    const std::string fifth = std::to_string(start + 5);
    // Four steps pass before the show and one after it, so load and hide both fall on start + 5.
    // The journal was cleared when the ShellWorld was built, so it holds just these two lines.
    EXPECT_EQ(EntityJournal(),
              (std::vector<std::string>{"show -1 frame " + fifth, "hide -1 frame " + fifth}));

    // Past the hundredth frame the hide is given up, and the entity stays.
    auto late = fw.Data();
    engine::Task<void> hideLate = EntityExtension::HideEntityAsync(fw.entities(), late->Id());
    fw.Step(100);
    // The task carries no result, so completion alone does not tell a hide from a wait that ran
    // out; a caller has to ask HasEntity.
    EXPECT_TRUE(hideLate.IsCompleted());
    fw.ShowProbe(late);
    fw.Step();
    EXPECT_TRUE(fw.entities().HasEntity(late->Id()));
}

}  // namespace
