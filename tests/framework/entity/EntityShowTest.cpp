/*
 * Takes entities through showing, hiding, pooling, failure and shutdown. A show is requested,
 * fw.Step() runs a frame, and the outcome is read from the manager's queries, from the events
 * gathered in fw.shows and from the callback lines in the journal. A request stays in the loading
 * state until the next step, so the order of checks and steps matters. Data given as ObjectRef(&x)
 * belongs to the test and has to outlive the steps that use it, while a shared_ptr is handed over.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/framework/entity/EntityTestSupport.h"

using namespace entitytest;
using engine::Vector3;

namespace {

TEST(EntityShow, CompletesInALaterFrameAndAnnouncesItWithTheRequestsData) {
    EntityWorld fw;
    PartData data{{1, 2, 3}, "first"};
    fw.entities.ShowEntity<TestLogic>(-1, kPart, "Player", 90, ObjectRef(&data));
    EXPECT_TRUE(fw.entities.IsLoadingEntity(-1));
    EXPECT_FALSE(fw.entities.HasEntity(-1));
    EXPECT_TRUE(Journal().empty());

    fw.Step();  // the template arrives in frame 1's asset loads; the event in its framework update
    EXPECT_FALSE(fw.entities.IsLoadingEntity(-1));
    ASSERT_TRUE(fw.entities.HasEntity(-1));
    Entity* entity = fw.entities.GetEntity(-1);
    TestLogic* logic = fw.Logic(-1);
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(entity->Id(), -1);
    EXPECT_EQ(logic->Id(), -1);
    // Entity and logic must point at each other, because callers start from either side.
    EXPECT_EQ(logic->Entity(), entity);
    EXPECT_EQ(entity->Logic(), logic);
    EXPECT_EQ(entity->EntityAssetName(), kPart);
    EXPECT_EQ(entity->EntityGroup(), fw.entities.GetEntityGroup("Player"));
    EXPECT_EQ(entity->Handle(), &logic->gameObject());
    EXPECT_TRUE(logic->Available());
    EXPECT_TRUE(logic->Visible());
    EXPECT_EQ(logic->tag, "first");
    // The data's position is local to the group's object, which holds the instance.
    EXPECT_EQ(logic->CachedTransform().parent(),
              &fw.entities.GetEntityGroup("Player")->InstanceRoot()->transform());
    EXPECT_EQ(fw.entities.GetEntityGroup("Player")->InstanceRoot()->name(), "Entity Group - Player");
    // The position comes from TestLogic::OnShow, which copies it out of the PartData, so this also
    // shows that the request's data reached the logic.
    EXPECT_EQ(logic->CachedTransform().localPosition(), Vector3(1, 2, 3));

    ASSERT_EQ(fw.shows.size(), 1u);
    const ShowRecord& shown = fw.shows[0];
    EXPECT_EQ(shown.kind, "success");
    EXPECT_EQ(shown.entityId, -1);
    // The record holds a pointer to the type_info, so the objects are compared, not their
    // addresses.
    EXPECT_EQ(*shown.logicType, typeid(TestLogic));
    EXPECT_EQ(shown.asset, kPart);
    EXPECT_EQ(shown.group, "Player");
    // RefersTo compares identity: the event must carry the caller's own object, not an equal one.
    EXPECT_TRUE(shown.userData.RefersTo(&data));
    EXPECT_EQ(shown.entity, entity);
    EXPECT_EQ(shown.frame, 1);
}

TEST(EntityShow, TheBaseShowActivatesTheInstanceBeforeTheSubclassGoesOn) {
    EntityWorld fw;
    fw.entities.ShowEntity<TestLogic>(-1, kPart, "Player");
    fw.Step();
    // Nothing in the instance woke before its show: OnInit ran on the inactive instance, and the
    // body's Awake and OnEnable ran inside the base OnShow.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"OnInit Part", "OnShow begin Part", "Awake part body",
                                                   "OnEnable part body", "OnShow end Part"}));
    EXPECT_FALSE(fw.Logic(-1)->initSawActive);
}

// Follows one instance through the pool: hidden, shown again under a new id, left alone while in
// use, then given to another logic class.
TEST(EntityShow, AHiddenInstanceIsShownAgainForTheSameAssetWithNewData) {
    EntityWorld fw;
    PartData first{{1, 0, 0}, "first"};
    PartData second{{2, 0, 0}, "second"};
    fw.entities.ShowEntity<TestLogic>(-1, kPart, "Player", 0, ObjectRef(&first));
    fw.Step();
    TestLogic* logic = fw.Logic(-1);
    engine::GameObject* instance = &logic->gameObject();

    Journal().clear();
    // Hiding finishes inside the call, so the checks need no step. TestLogic writes its OnHide
    // line before calling the base, which puts it ahead of the body's OnDisable.
    fw.entities.HideEntity(-1);
    EXPECT_FALSE(fw.entities.HasEntity(-1));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"OnHide Part", "OnDisable part body", "OnRecycle Part"}));
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_FALSE(logic->Available());
    // A hidden instance still belongs to its group, so the count stays at 1.
    EXPECT_EQ(fw.entities.GetEntityGroup("Player")->InstanceCount(), 1u);

    Journal().clear();
    fw.entities.ShowEntity<TestLogic>(-2, kPart, "Player", 0, ObjectRef(&second));
    fw.Step();
    ASSERT_EQ(fw.Logic(-2), logic);  // the same instance and logic, under the new id
    EXPECT_EQ(&logic->gameObject(), instance);
    EXPECT_EQ(logic->Id(), -2);
    EXPECT_EQ(logic->inits, 1);
    EXPECT_EQ(logic->shows, 2);
    EXPECT_EQ(logic->recycles, 1);
    EXPECT_EQ(logic->tag, "second");
    EXPECT_EQ(logic->CachedTransform().localPosition(), Vector3(2, 0, 0));
    // Neither OnInit nor Awake appears again: a reused instance is enabled and shown, not set up
    // anew.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"OnShow begin Part", "OnEnable part body", "OnShow end Part"}));

    // A second show of the asset while this one is shown needs its own instance.
    fw.entities.ShowEntity<TestLogic>(-3, kPart, "Player");
    fw.Step();
    ASSERT_NE(fw.Logic(-3), nullptr);
    EXPECT_NE(fw.Logic(-3), logic);
    // One instance serves -2 and the other -3. Both are of the same asset, so GetEntities finds
    // two as well.
    EXPECT_EQ(fw.entities.GetEntityGroup("Player")->InstanceCount(), 2u);
    EXPECT_EQ(fw.entities.GetEntities(kPart).size(), 2u);

    // Under another logic class the pooled instance gets a fresh logic, initialised once more.
    fw.entities.HideEntity(-2);
    // Hiding -2 leaves its instance as the free one, since -3 still holds the other. That is why
    // the new logic has to sit on `instance`.
    fw.entities.ShowEntity<OtherLogic>(-4, kPart, "Player");
    fw.Step();
    OtherLogic* other = fw.Logic<OtherLogic>(-4);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(&other->gameObject(), instance);
    EXPECT_EQ(other->inits, 1);
    fw.Step();  // the old logic is destroyed at the end of its frame
    // OtherLogic derives from TestLogic, so this lookup could match either logic while both exist.
    // It is made after the extra step, when just the new one is left.
    EXPECT_EQ(instance->GetComponent<TestLogic>(), other);
}

TEST(EntityShow, ATemplateThatCarriesTheLogicKeepsIt) {
    EntityWorld fw;
    fw.entities.ShowEntity<CarriedLogic>(-1, kHand, "Player");
    fw.Step();
    CarriedLogic* logic = fw.Logic<CarriedLogic>(-1);
    ASSERT_NE(logic, nullptr);
    // The member starts at 0, so 2.5 can come only from the template: the show used the logic that
    // was loaded.
    EXPECT_FLOAT_EQ(logic->speed, 2.5f);
    std::vector<CarriedLogic*> all;
    logic->gameObject().GetComponents(all);
    // A count of one shows that no second logic was added beside the carried one.
    EXPECT_EQ(all.size(), 1u);
}

// Covers two routes to the same event: the manager turns a request down at once (-1, -2), or the
// asset load fails (-3, -4, -5).
TEST(EntityShow, RefusedAndFailedShowsFireTheFailureEvent) {
    EntityWorld fw;
    fw.entities.ShowEntity<TestLogic>(-1, kPart, "Player");
    // The capture has to exist before the refused calls, or their log lines would be missed.
    engine::Log::Capture capture;
    // Its address serves to recognise the request; the value is not read.
    int ud = 0;
    fw.entities.ShowEntity<TestLogic>(-1, kPart, "Player", 0, ObjectRef(&ud));  // loading already
    fw.entities.ShowEntity<TestLogic>(-2, kPart, "Nowhere");
    fw.entities.ShowEntity<TestLogic>(-3, "Assets/GameMain/Entities/Missing.template", "Effect");
    fw.entities.ShowEntity<TestLogic>(-4, "../Part.template", "Effect");
    fw.entities.ShowEntity<TestLogic>(-5, "Assets/GameMain/Entities/Nothing.template", "Effect");
    fw.Step();
    fw.entities.ShowEntity<TestLogic>(-1, kPart, "Player");  // shown already
    fw.Step();

    // Id -1 accounts for three records, a refusal, its success and another refusal, and the ids -2
    // to -5 for one each: 3 + 4 = 7.
    ASSERT_EQ(fw.shows.size(), 7u);
    // Returns the first match. For the failures of -1 that is the refusal while loading, the one
    // that was given &ud; the later refusal had no data.
    auto find = [&fw](int id, const std::string& kind) -> const ShowRecord* {
        for (const ShowRecord& r : fw.shows)
            if (r.entityId == id && r.kind == kind)
                return &r;
        return nullptr;
    };
    struct Case {
        int id;
        std::string error;
    };
    // Each text is a fragment looked up inside the message, so the wording around it may change.
    for (const Case& c : {Case{-2, "Entity group 'Nowhere' does not exist."}, Case{-3, "was not found"},
                          Case{-4, "contains '..'"}, Case{-5, "holds no object"}}) {
        const ShowRecord* r = find(c.id, "failure");
        ASSERT_NE(r, nullptr) << c.id;
        EXPECT_NE(r->error.find(c.error), std::string::npos) << r->error;
        EXPECT_EQ(*r->logicType, typeid(TestLogic));
        EXPECT_FALSE(fw.entities.HasEntity(c.id));
    }
    // The two refusals of id -1 (loading, then shown) did not disturb its own show.
    std::vector<std::string> minusOne;
    // Joins kind and error in order of arrival, so a single comparison checks the sequence as well
    // as the texts.
    for (const ShowRecord& r : fw.shows)
        if (r.entityId == -1)
            minusOne.push_back(r.kind + (r.error.empty() ? "" : ": " + r.error));
    EXPECT_EQ(minusOne, (std::vector<std::string>{"failure: Entity '-1' is being loaded already.", "success",
                                                  "failure: Entity id '-1' is shown already."}));
    EXPECT_TRUE(find(-1, "failure")->userData.RefersTo(&ud));
    EXPECT_TRUE(fw.entities.HasEntity(-1));
    // Refusals are logged; the load failures reached a listener and are not.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "is being loaded already"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "'Nowhere' does not exist"));
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "holds no object"));
}

TEST(EntityShow, ALoadHiddenWhileLoadingShowsNothing) {
    EntityWorld fw;
    fw.entities.ShowEntity<TestLogic>(-1, kPart, "Player");
    fw.entities.ShowEntity<TestLogic>(-2, kCone, "Player");
    fw.entities.ShowEntity<TestLogic>(-3, kTop, "Player");
    // The ids come back in the order they were requested.
    EXPECT_EQ(fw.entities.GetAllLoadingEntityIds(), (std::vector<int>{-1, -2, -3}));
    fw.entities.HideAllLoadingEntities();
    fw.entities.ShowEntity<TestLogic>(-4, kTop, "Effect");
    fw.entities.HideEntity(-4);  // a loading id is hidden the same way
    EXPECT_TRUE(fw.entities.GetAllLoadingEntityIds().empty());
    // The steps let the discarded loads come to their end. They must yield no event of either
    // kind, no callback and no instance.
    fw.Step(2);
    EXPECT_EQ(fw.entities.EntityCount(), 0u);
    EXPECT_TRUE(fw.shows.empty());
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(fw.entities.GetEntityGroup("Player")->InstanceCount(), 0u);

    // The id is free again; its new show completes once.
    fw.entities.ShowEntity<TestLogic>(-1, kPart, "Player");
    // The same id is requested on both sides of a hide. The first load must not complete the
    // second request, or there would be two records and two shows.
    fw.entities.HideAllLoadingEntities();
    fw.entities.ShowEntity<TestLogic>(-1, kPart, "Player");
    fw.Step();
    ASSERT_EQ(fw.shows.size(), 1u);
    EXPECT_TRUE(fw.entities.HasEntity(-1));
    EXPECT_EQ(fw.Logic(-1)->shows, 1);
}

TEST(EntityShow, ShownEntitiesUpdateEveryFrameworkUpdateUntilHidden) {
    EntityWorld fw;
    fw.entities.ShowEntity<TestLogic>(-1, kPart, "Player");
    fw.Step();  // shown in asset loads, then updated in this frame's framework update
    TestLogic* logic = fw.Logic(-1);
    EXPECT_EQ(logic->updates, 1);
    fw.Step(2);
    EXPECT_EQ(logic->updates, 3);
    // Three updates of 1/60 s add up to 0.05 s; the tolerance covers float rounding.
    EXPECT_NEAR(logic->elapsed, 3.0f / 60.0f, 1e-5f);
    fw.base.SetGameSpeed(0);
    fw.Step();
    EXPECT_EQ(logic->updates, 4);  // still updated, with no game time
    EXPECT_NEAR(logic->elapsed, 3.0f / 60.0f, 1e-5f);
    // The pointer stays usable after the hide because the instance goes back to the pool and is
    // not destroyed.
    fw.entities.HideEntity(*logic);
    fw.Step();
    EXPECT_EQ(logic->updates, 4);
}

TEST(EntityShow, HandedOverDataLivesUntilTheInstanceIsShownAgain) {
    EntityWorld fw;
    auto first = std::make_shared<PartData>(PartData{{0, 1, 0}, "owned"});
    // Watches without owning, so expired() tells when the framework has let go of the data.
    std::weak_ptr<PartData> watch = first;
    fw.entities.ShowEntity<TestLogic>(-1, kPart, "Player", 0, std::move(first));
    fw.Step();
    EXPECT_EQ(fw.Logic(-1)->tag, "owned");
    fw.entities.HideEntity(-1);
    EXPECT_FALSE(watch.expired());  // the logic may still read what it was last shown with
    fw.entities.ShowEntity<TestLogic>(-2, kPart, "Player", 0,
                                      std::make_shared<PartData>(PartData{{}, "next"}));
    fw.Step();
    EXPECT_EQ(fw.Logic(-2)->tag, "next");
    // The second show took the pooled instance, and its data replaced the first.
    EXPECT_TRUE(watch.expired());
}

TEST(EntityShow, AnInstanceDestroyedWithoutAHideIsForgotten) {
    EntityWorld fw;
    fw.entities.ShowEntity<TestLogic>(-1, kPart, "Player");
    fw.entities.ShowEntity<TestLogic>(-2, kPart, "Player");
    fw.Step();
    // Goes past HideEntity on purpose: the manager has to find out by itself during the next step.
    fw.world.Destroy(fw.Logic(-1)->gameObject());
    engine::Log::Capture capture;
    fw.Step();
    EXPECT_FALSE(fw.entities.HasEntity(-1));
    EXPECT_TRUE(fw.entities.HasEntity(-2));
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Warning, "Entity '-1' was destroyed without being hidden"));
    EXPECT_EQ(fw.entities.GetEntityGroup("Player")->InstanceCount(), 1u);
    EXPECT_EQ(fw.entities.GetAllLoadedEntities(), (std::vector<Entity*>{fw.entities.GetEntity(-2)}));
}

TEST(EntityShow, ShutdownHidesWhatIsShown) {
    {
        // The inner scope ends the world while the entity is still shown. The journal is static
        // and outlives it, so it can be read afterwards.
        EntityWorld fw;
        fw.entities.ShowEntity<TestLogic>(-1, kPart, "Player");
        fw.Step();
        Journal().clear();
    }
    EXPECT_EQ(Journal().front(), "OnHide Part (shutdown)");
}

}  // namespace
