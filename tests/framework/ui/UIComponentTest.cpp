/*
 * Checks the life of UI forms: loading, opening, covering, pausing, closing, reuse and shutdown,
 * along with the groups that stack them. A test asks the form manager for a form by asset name,
 * steps frames so that loads finish and queued events arrive, then compares the callbacks written
 * by JournalForm with an exact list. That journal is one static list shared by all worlds, so
 * tests empty it with TakeJournal just before the action they examine. Hub events are gathered
 * separately by Events, because they arrive an update later than the callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/ReferencePool.h"
#include "tests/framework/ui/FormTestSupport.h"

using namespace framework;
using namespace framework::formtest;
using Lines = std::vector<std::string>;

namespace {

// Opens a form from its own Update on a chosen frame, as game code does.
class Opener : public engine::Behaviour {
public:
    UIComponent* ui = nullptr;
    // Compared for equality, so one request is made; `ui` must be set before this frame comes.
    int64_t onFrame = 0;
    int serialId = 0;
    void Update() override {
        if (world().time().frameCount == onFrame)
            serialId = ui->OpenUIForm<JournalForm>(FormAsset("A"), "Default");
    }
};

// Keeps the latest values and counts of the three form events. The handlers capture `this`, so an
// instance must stay at one address once built.
struct Events {
    int successCount = 0;
    // Negative until a success arrives, which keeps "no event yet" apart from the zero duration of
    // a reused instance.
    float lastDuration = -1;
    UIFormLogic* lastLogic = nullptr;
    ObjectRef lastUserData;
    int failures = 0;
    OpenUIFormFailureEventArgs failure;  // a copy of the last one
    int closes = 0;

    explicit Events(EventComponent& hub) {
        hub.Subscribe(OpenUIFormSuccessEventArgs::EventId(), [this](const ObjectRef&, const EventArgs& e) {
            auto& args = static_cast<const OpenUIFormSuccessEventArgs&>(e);
            ++successCount;
            lastDuration = args.Duration();
            lastLogic = args.Logic();
            lastUserData = args.UserData();
        });
        hub.Subscribe(OpenUIFormFailureEventArgs::EventId(), [this](const ObjectRef&, const EventArgs& e) {
            ++failures;
            failure = static_cast<const OpenUIFormFailureEventArgs&>(e);
        });
        hub.Subscribe(CloseUIFormCompleteEventArgs::EventId(),
                      [this](const ObjectRef&, const EventArgs&) { ++closes; });
    }
};

class Forms : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so tests can rely on the
    // group "Default" at depth 0.
    void SetUp() override { ASSERT_TRUE(fw.ui->AddUIGroup("Default", 0)); }
    FormWorld fw;
};

TEST_F(Forms, ALoadedFormOpensInALaterFrameInsideTheFrameworkUpdate) {
    Events events(*fw.events);
    auto& opener = fw.root->AddComponent<Opener>();
    opener.ui = fw.ui;
    opener.onFrame = 3;
    fw.Step(3);  // frames 1..3: the request is made in frame 3, after the framework update
    // Serial ids of accepted requests are positive; 0 is the answer to a refused one.
    ASSERT_GT(opener.serialId, 0);
    EXPECT_TRUE(fw.ui->IsLoadingUIForm(opener.serialId));
    EXPECT_TRUE(fw.ui->IsLoadingUIForm(FormAsset("A")));
    EXPECT_FALSE(fw.ui->HasUIForm(opener.serialId));
    EXPECT_TRUE(fw.TakeJournal().empty());

    // The load finishes in frame 4, and the form opens within that update.
    fw.Step();
    UIForm* form = fw.ui->GetUIForm(opener.serialId);
    ASSERT_NE(form, nullptr);
    // The cast holds because Opener asked for JournalForm as the logic type.
    auto* logic = static_cast<JournalForm*>(form->Logic());
    EXPECT_EQ(logic->openedInFrame, 4);
    EXPECT_FALSE(fw.ui->IsLoadingUIForm(opener.serialId));
    EXPECT_EQ(form->UIFormAssetName(), FormAsset("A"));
    EXPECT_EQ(form->UIGroup(), fw.ui->GetUIGroup("Default"));
    EXPECT_EQ(form->Handle(), &logic->gameObject());
    EXPECT_EQ(form->Handle()->transform().parent(),
              &fw.ui->GetUIGroup("Default")->GroupObject()->transform());
    EXPECT_TRUE(logic->Available());
    EXPECT_TRUE(logic->Visible());
    EXPECT_EQ(logic->CachedTransform(), &logic->transform());
    // A first open runs the whole sequence. The numbers are the group's depth, 0, and the form's
    // place in the group, counted from 1 at the bottom.
    EXPECT_EQ(fw.TakeJournal(),
              (Lines{"A.OnInit", "A.OnOpen", "A.OnDepthChanged(0,1)", "A.OnResume", "A.OnReveal"}));
    // The open form updates in the frame it opened; its success event waits for the next update.
    EXPECT_EQ(logic->updates, 1);
    EXPECT_EQ(events.successCount, 0);
    fw.Step();
    EXPECT_EQ(events.successCount, 1);
    EXPECT_EQ(events.lastLogic, logic);
    EXPECT_GE(events.lastDuration, 0.0f);
    EXPECT_EQ(logic->updates, 2);
}

TEST_F(Forms, TheInstanceRootIsAScreenCanvasOnTheUiLayer) {
    engine::GameObject* root = fw.ui->InstanceRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->layer(), engine::Layers::NameToLayer("UI"));
    engine::Canvas* canvas = fw.ui->InstanceRootCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_TRUE(canvas->isRootCanvas());
    // The size of the headless window that FormWorld creates.
    EXPECT_EQ(canvas->canvasSize(), (engine::Vector2{720, 1280}));
    EXPECT_NE(root->GetComponent<engine::GraphicRaycaster>(), nullptr);
}

TEST_F(Forms, AClosedFormIsRecycledInTheNextUpdateAndReusedAtOnce) {
    Events events(*fw.events);
    JournalForm* first = fw.Open("A");
    ASSERT_NE(first, nullptr);
    const int firstSerial = first->UIForm().SerialId();
    // Drops the lines of the first open so that the next check sees the close alone.
    fw.TakeJournal();

    // Closing is immediate for the form, which is covered, paused, closed and deactivated inside
    // the call. Only the recycling waits for the next update.
    fw.ui->CloseUIForm(&first->UIForm());
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(first->Available());
    EXPECT_FALSE(fw.ui->HasUIForm(FormAsset("A")));
    EXPECT_EQ(fw.TakeJournal(), (Lines{"A.OnCover", "A.OnPause", "A.OnClose"}));
    EXPECT_EQ(fw.ui->UnusedInstanceCount(), 0);  // not back in the pool before the next update
    fw.Step();
    EXPECT_EQ(fw.TakeJournal(), (Lines{"A.OnRecycle"}));
    EXPECT_EQ(events.closes, 1);
    EXPECT_EQ(fw.ui->UnusedInstanceCount(), 1);

    // Any object will do as user data here, since only its identity is compared.
    const ObjectRef userData(first);
    int serialId = fw.ui->OpenUIForm<JournalForm>(FormAsset("A"), "Default", 0, false, userData);
    UIForm* again = fw.ui->GetUIForm(serialId);
    ASSERT_NE(again, nullptr) << "a kept instance opens inside the call";
    EXPECT_EQ(again->Logic(), first);
    // The instance is the same but the opening is new: it gets its own serial id, and OnInit does
    // not run again, so `inits` stays 1 and the journal starts at OnOpen.
    EXPECT_NE(serialId, firstSerial);
    EXPECT_EQ(first->inits, 1);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(first->lastUserData, userData);
    EXPECT_EQ(fw.TakeJournal(), (Lines{"A.OnOpen", "A.OnDepthChanged(0,1)", "A.OnResume", "A.OnReveal"}));
    EXPECT_EQ(fw.ui->InstanceCount(), 1);
    fw.Step();
    // An instance taken from the pool had nothing to load, so its success event reports exactly
    // zero.
    EXPECT_EQ(events.lastDuration, 0.0f);
}

TEST_F(Forms, AFormReopenedBeforeItIsRecycledGetsANewInstance) {
    JournalForm* first = fw.Open("A");
    // No step follows the close, so the first instance is not back in the pool when the next
    // request looks for one. That request has to load a second instance.
    fw.ui->CloseUIForm(&first->UIForm());
    JournalForm* second = fw.Open("A");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(fw.ui->InstanceCount(), 2);
}

TEST_F(Forms, AKeptInstanceMovesToTheGroupItIsOpenedIn) {
    ASSERT_TRUE(fw.ui->AddUIGroup("Top", 1));
    JournalForm* form = fw.Open("A", "Default");
    fw.ui->CloseUIForm(&form->UIForm());
    // Lets the update recycle the form; without it the next open would build another instance, as
    // in the test above.
    fw.Step();
    // Kept instances are found by asset and not by group, so the one last used in "Default" serves
    // "Top" and has to be moved under that group's object.
    JournalForm* again = fw.Open("A", "Top");
    ASSERT_EQ(again, form);
    UIGroup* top = fw.ui->GetUIGroup("Top");
    EXPECT_EQ(form->UIForm().UIGroup(), top);
    EXPECT_EQ(form->transform().parent(), &top->GroupObject()->transform());
    EXPECT_EQ(fw.ui->GetUIGroup("Default")->UIFormCount(), 0);
    EXPECT_EQ(top->CurrentUIForm(), &form->UIForm());
}

TEST(FormSetup, GroupsCanBeAddedBeforeTheManagerWakes) {
    // The framework object starts inactive, so the group is added before the manager has woken.
    FormWorld fw(false);
    ASSERT_TRUE(fw.ui->AddUIGroup("Default", 1));
    fw.root->SetActive(true);
    JournalForm* form = fw.Open("A");
    ASSERT_NE(form, nullptr);
    // Depth 1 gives sorting order 1000: a depth given before waking must still reach the canvas.
    EXPECT_EQ(fw.ui->GetUIGroup("Default")->GroupObject()->GetComponent<engine::Canvas>()->sortingOrder,
              1000);
}

TEST_F(Forms, UnusedInstancesAreReleasedWhenExpiredOrOverCapacity) {
    // A zero interval keeps the wait between release passes out of the test.
    fw.ui->SetInstanceAutoReleaseInterval(0.0f);
    // The long expiry leaves capacity as the only reason for a release in the first half.
    fw.ui->SetInstanceExpireTime(1000.0f);
    fw.ui->SetInstanceCapacity(1);
    JournalForm* a = fw.Open("A");
    JournalForm* b = fw.Open("B");
    // Weak references turn false when the instance is destroyed; the raw pointer `a` must not be
    // used after that.
    engine::WeakRef<JournalForm> aRef(a), bRef(b);
    fw.ui->CloseUIForm(&a->UIForm());
    // Closing leaves two instances against a capacity of 1. The steps recycle A and let it be
    // released, while B counts towards the total but is still open.
    fw.Step(2);
    EXPECT_FALSE(aRef) << "over capacity: the unused instance goes";
    EXPECT_TRUE(bRef) << "an open form is never released";
    EXPECT_EQ(fw.ui->InstanceCount(), 1);

    // Now the roles are swapped: there is ample capacity, so only the short expiry time can
    // release B.
    fw.ui->SetInstanceCapacity(16);
    fw.ui->SetInstanceExpireTime(0.05f);
    fw.ui->CloseUIForm(&b->UIForm());
    fw.Step();
    EXPECT_TRUE(bRef) << "not expired yet";
    // The first step was too short to pass 0.05 seconds; five more take the unused time beyond it.
    fw.Step(5);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(fw.ui->InstanceCount(), 0);
}

TEST_F(Forms, TwoFormsCoverRevealAndRenumber) {
    JournalForm* a = fw.Open("A");
    fw.TakeJournal();
    JournalForm* b = fw.Open("B");
    // The refresh goes from the top form down, so B is settled before A. A is told its depth
    // although it is still 1, and only then that it is covered.
    EXPECT_EQ(fw.TakeJournal(), (Lines{"B.OnInit", "B.OnOpen", "B.OnDepthChanged(0,2)", "B.OnResume",
                                       "B.OnReveal", "A.OnDepthChanged(0,1)", "A.OnCover"}));
    UIGroup* group = fw.ui->GetUIGroup("Default");
    EXPECT_EQ(group->CurrentUIForm(), &b->UIForm());
    EXPECT_EQ(group->UIFormCount(), 2);
    EXPECT_EQ(a->UIForm().DepthInUIGroup(), 1);
    EXPECT_EQ(b->UIForm().DepthInUIGroup(), 2);

    fw.ui->CloseUIForm(&b->UIForm());
    // The closing form gets its own three calls first; then the group is refreshed and A is
    // revealed.
    EXPECT_EQ(fw.TakeJournal(),
              (Lines{"B.OnCover", "B.OnPause", "B.OnClose", "A.OnDepthChanged(0,1)", "A.OnReveal"}));
    EXPECT_EQ(group->CurrentUIForm(), &a->UIForm());
}

// Whether the form on top pauses the one it covers: the covered one is hidden and stops updating.
TEST(FormStack, PauseCoveredUIFormPausesAndHidesTheFormsBelow) {
    // `pause` is what B is opened with; the lists are the exact journals of opening B over A and
    // of closing it again.
    struct Case {
        bool pause;
        Lines openB;
        Lines closeB;
    };
    // The two cases differ by one line each way: A.OnPause at the end of the opening, and
    // A.OnResume just before A.OnReveal on closing.
    const Case cases[] = {
        {false,
         {"B.OnInit", "B.OnOpen", "B.OnDepthChanged(0,2)", "B.OnResume", "B.OnReveal",
          "A.OnDepthChanged(0,1)", "A.OnCover"},
         {"B.OnCover", "B.OnPause", "B.OnClose", "A.OnDepthChanged(0,1)", "A.OnReveal"}},
        {true,
         {"B.OnInit", "B.OnOpen", "B.OnDepthChanged(0,2)", "B.OnResume", "B.OnReveal",
          "A.OnDepthChanged(0,1)", "A.OnCover", "A.OnPause"},
         {"B.OnCover", "B.OnPause", "B.OnClose", "A.OnDepthChanged(0,1)", "A.OnResume", "A.OnReveal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pause ? "pausing" : "not pausing");
        // A new world for each case, so no kept instance from the previous one can skip OnInit.
        FormWorld world;
        world.ui->AddUIGroup("Default");
        JournalForm* a = world.Open("A");
        world.TakeJournal();
        JournalForm* b = world.Open("B", "Default", c.pause);
        EXPECT_EQ(world.TakeJournal(), c.openB);
        EXPECT_EQ(b->UIForm().PauseCoveredUIForm(), c.pause);
        EXPECT_EQ(a->Visible(), !c.pause);
        EXPECT_EQ(a->gameObject().activeSelf(), !c.pause);
        // Counted as a difference because A has already updated while the forms were opening: over
        // three frames it gains 0 when paused and 3 otherwise.
        int before = a->updates;
        world.Step(3);
        EXPECT_EQ(a->updates - before, c.pause ? 0 : 3);
        world.ui->CloseUIForm(&b->UIForm());
        EXPECT_EQ(world.TakeJournal(), c.closeB);
        EXPECT_TRUE(a->Visible());
        EXPECT_TRUE(a->gameObject().activeSelf());
    }
}

TEST_F(Forms, ThreeFormsMiddleCloseRefocusAndGroupDepth) {
    JournalForm* a = fw.Open("A");
    JournalForm* b = fw.Open("B", "Default", true);
    fw.TakeJournal();
    JournalForm* c = fw.Open("C");
    // B pauses what it covers, C does not: A stays paused, B is only covered.
    EXPECT_EQ(fw.TakeJournal(),
              (Lines{"C.OnInit", "C.OnOpen", "C.OnDepthChanged(0,3)", "C.OnResume", "C.OnReveal",
                     "B.OnDepthChanged(0,2)", "B.OnCover", "A.OnDepthChanged(0,1)"}));
    EXPECT_TRUE(b->Visible());
    EXPECT_FALSE(a->Visible());

    // B was already covered by C, so closing it brings no second OnCover. Nothing above A pauses
    // it any longer, so it resumes, but C still covers it and there is no OnReveal.
    fw.ui->CloseUIForm(b->UIForm().SerialId());
    EXPECT_EQ(fw.TakeJournal(), (Lines{"B.OnPause", "B.OnClose", "C.OnDepthChanged(0,2)",
                                       "A.OnDepthChanged(0,1)", "A.OnResume"}));
    EXPECT_TRUE(a->Visible());

    // A moves from depth 1 to 2 and C drops to 1. OnRefocus comes after the whole refresh, when
    // the new order is in place.
    fw.ui->RefocusUIForm(&a->UIForm());
    EXPECT_EQ(fw.TakeJournal(), (Lines{"A.OnDepthChanged(0,2)", "A.OnReveal", "C.OnDepthChanged(0,1)",
                                       "C.OnCover", "A.OnRefocus"}));
    EXPECT_EQ(fw.ui->GetUIGroup("Default")->CurrentUIForm(), &a->UIForm());

    UIGroup* group = fw.ui->GetUIGroup("Default");
    // Changing the group's depth tells each form its new pair of numbers, yet nobody is covered or
    // revealed because the order stays.
    group->SetDepth(3);
    EXPECT_EQ(fw.TakeJournal(), (Lines{"A.OnDepthChanged(3,2)", "C.OnDepthChanged(3,1)"}));
    // Pausing the group covers and pauses the top form. C was covered already, so it only gets
    // OnPause.
    group->SetPause(true);
    EXPECT_EQ(fw.TakeJournal(), (Lines{"A.OnDepthChanged(3,2)", "A.OnCover", "A.OnPause",
                                       "C.OnDepthChanged(3,1)", "C.OnPause"}));
    int updates = a->updates + c->updates;
    fw.Step();
    EXPECT_EQ(a->updates + c->updates, updates) << "a paused group updates none of its forms";
}

TEST_F(Forms, AFormDestroyedWhileOpenLeavesItsGroupAndTheOneBelowResumes) {
    JournalForm* a = fw.Open("A");
    JournalForm* b = fw.Open("B", "Default", true);
    fw.TakeJournal();
    // Destroys the object behind the manager's back, without CloseUIForm. The journal has no line
    // from B, and the group must drop it by itself.
    fw.world.Destroy(b->gameObject());
    fw.Step(2);
    // A gets OnResume as well as OnReveal because B had been opened as a pausing form.
    EXPECT_EQ(fw.TakeJournal(), (Lines{"A.OnDepthChanged(0,1)", "A.OnResume", "A.OnReveal"}));
    EXPECT_EQ(fw.ui->GetUIGroup("Default")->CurrentUIForm(), &a->UIForm());
    EXPECT_EQ(fw.ui->UIFormCount(), 1);
}

// A callback that opens a form in the middle of a refresh: the inner refresh settles the whole
// group and the outer one stops, so no form is numbered or covered twice.
TEST_F(Forms, AFormOpenedFromACallbackDuringARefreshLeavesTheGroupConsistent) {
    // Puts an instance of C into the pool first. The open inside the callback then completes
    // within the call, in the middle of the refresh, instead of waiting for a load.
    JournalForm* c = fw.Open("C");
    fw.ui->CloseUIForm(&c->UIForm());
    fw.Step();
    JournalForm* a = fw.Open("A");
    // Runs after "A.OnCover" is journalled, while the refresh started by B is still going through
    // the group.
    a->onCover = [&] { fw.ui->OpenUIForm<JournalForm>(FormAsset("C"), "Default"); };
    fw.TakeJournal();
    fw.Open("B");
    // B's refresh runs up to A.OnCover, where the callback opens C at depth 3. The inner refresh
    // then numbers C, B and A as 3, 2 and 1 and covers B. A is covered already, so it gets a depth
    // but no second OnCover.
    EXPECT_EQ(fw.TakeJournal(),
              (Lines{"B.OnInit", "B.OnOpen", "B.OnDepthChanged(0,2)", "B.OnResume", "B.OnReveal",
                     "A.OnDepthChanged(0,1)", "A.OnCover", "C.OnOpen", "C.OnDepthChanged(0,3)", "C.OnResume",
                     "C.OnReveal", "B.OnDepthChanged(0,2)", "B.OnCover", "A.OnDepthChanged(0,1)"}));
    EXPECT_EQ(a->UIForm().DepthInUIGroup(), 1);
    // Removes the hook so that a later cover cannot open C again.
    a->onCover = nullptr;
    // `c` still points at the open form, because the callback reused the pooled instance.
    fw.ui->CloseUIForm(&c->UIForm());
    EXPECT_EQ(fw.TakeJournal(), (Lines{"C.OnCover", "C.OnPause", "C.OnClose", "B.OnDepthChanged(0,2)",
                                       "B.OnReveal", "A.OnDepthChanged(0,1)"}));
}

TEST_F(Forms, LookupsAcrossGroupsAndValidity) {
    ASSERT_TRUE(fw.ui->AddUIGroup("Top", 1));
    // The second call is refused and leaves the first group as it was, with depth 1 and not 5.
    EXPECT_FALSE(fw.ui->AddUIGroup("Top", 5)) << "a name is taken once";
    EXPECT_FALSE(fw.ui->AddUIGroup(""));
    EXPECT_EQ(fw.ui->GetUIGroup("Top")->Depth(), 1);
    EXPECT_EQ(fw.ui->GetUIGroup("Nowhere"), nullptr);
    EXPECT_EQ(fw.ui->UIGroupCount(), 2);

    JournalForm* low = fw.Open("A", "Default");
    // One asset may be open in two groups at once, each with an instance of its own.
    JournalForm* high = fw.Open("A", "Top");
    JournalForm* other = fw.Open("B", "Top");
    EXPECT_EQ(fw.ui->UIFormCount(), 3);
    // Both groups hold "A"; the lookup without a group answers with the one from "Default", while
    // the group's own lookup below finds the other.
    EXPECT_EQ(fw.ui->GetUIForm(FormAsset("A")), &low->UIForm()) << "groups in the order they were added";
    EXPECT_EQ(fw.ui->GetUIGroup("Top")->GetUIForm(FormAsset("A")), &high->UIForm());
    EXPECT_EQ(fw.ui->GetUIForms(FormAsset("A")).size(), 2u);
    // Listed from the top down: "B" was opened last.
    EXPECT_EQ(fw.ui->GetUIGroup("Top")->GetAllUIForms(),
              (std::vector<UIForm*>{&other->UIForm(), &high->UIForm()}));
    EXPECT_EQ(fw.ui->GetAllLoadedUIForms().size(), 3u);

    UIForm* closed = &high->UIForm();
    fw.ui->CloseUIForm(closed);
    // The pointer is not null, but the form has left its group, and that is what validity depends
    // on.
    EXPECT_FALSE(fw.ui->IsValidUIForm(closed));
    EXPECT_FALSE(fw.ui->IsValidUIForm(nullptr));
    EXPECT_TRUE(fw.ui->IsValidUIForm(&low->UIForm()));
    fw.ui->CloseUIForm(closed);  // reported, nothing else
    EXPECT_EQ(fw.ui->UIFormCount(), 2);

    fw.ui->CloseAllLoadedUIForms();
    EXPECT_EQ(fw.ui->UIFormCount(), 0);
    // An unknown group or an empty asset name yields serial id 0 instead of a request.
    EXPECT_EQ(fw.ui->OpenUIForm(FormAsset("A"), "Nowhere"), 0);
    EXPECT_EQ(fw.ui->OpenUIForm("", "Default"), 0);
}

TEST_F(Forms, AFormClosedWhileLoadingNeverOpens) {
    Events events(*fw.events);
    int closedOne = fw.ui->OpenUIForm<JournalForm>(FormAsset("A"), "Default");
    // "C" is requested twice, here and in `kept`. Closing one of the two must not cancel the
    // other, since requests are told apart by serial id and not by asset.
    int others[] = {fw.ui->OpenUIForm<JournalForm>(FormAsset("B"), "Default"),
                    fw.ui->OpenUIForm<JournalForm>(FormAsset("C"), "Default")};
    int kept = fw.ui->OpenUIForm<JournalForm>(FormAsset("C"), "Default");
    fw.ui->CloseUIForm(closedOne);
    EXPECT_FALSE(fw.ui->IsLoadingUIForm(closedOne));
    // Loading ids are listed in the order of the requests, without the cancelled one.
    EXPECT_EQ(fw.ui->GetAllLoadingUIFormSerialIds(), (std::vector<int>{others[0], others[1], kept}));
    fw.ui->CloseUIForm(others[0]);
    fw.ui->CloseUIForm(others[1]);
    fw.Step(2);
    EXPECT_FALSE(fw.ui->HasUIForm(FormAsset("A")));
    EXPECT_FALSE(fw.ui->HasUIForm(FormAsset("B")));
    EXPECT_TRUE(fw.ui->HasUIForm(kept));
    EXPECT_EQ(fw.ui->UIFormCount(), 1);
    // Only `kept` reports. A cancelled request ends without a success event and without a failure
    // event.
    EXPECT_EQ(events.successCount, 1);
    EXPECT_EQ(events.failures, 0);

    int late = fw.ui->OpenUIForm<JournalForm>(FormAsset("A"), "Default");
    // The same rule for cancelling in bulk: even after enough frames for a load, the form does not
    // appear.
    fw.ui->CloseAllLoadingUIForms();
    EXPECT_FALSE(fw.ui->IsLoadingUIForm(late));
    fw.Step(2);
    EXPECT_FALSE(fw.ui->HasUIForm(late));
}

TEST(FormFailures, ArriveAsQueuedEventsAndOpenNothing) {
    // `withLogic` chooses between the overload that names a logic type and the one that expects
    // the logic in the asset. `errorPart` is only a piece of the message, so the rest of its
    // wording may change.
    struct Case {
        std::string asset;
        bool withLogic;
        std::string errorPart;
    };
    // Three ways to fail: the asset is not there, the asset has no logic and none was named, and
    // the asset has more than one root.
    const Case cases[] = {
        {FormAsset("Missing"), true, "Missing.template"},
        {FormAsset("A"), false, "can not get UI form logic"},
        {FormAsset("TwoRoots"), true, "exactly one root object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        FormWorld world;
        world.ui->AddUIGroup("Default");
        Events events(*world.events);
        // Serves as a recognisable identity; the test only compares it with what the event
        // carries.
        const ObjectRef userData(&events);
        // Pausing is requested as true so that the event's flag can be seen to come from the
        // request.
        int serialId = c.withLogic ? world.ui->OpenUIForm<JournalForm>(c.asset, "Default", 0, true, userData)
                                   : world.ui->OpenUIForm(c.asset, "Default", 0, true, userData);
        world.Step();
        EXPECT_FALSE(world.ui->IsLoadingUIForm(serialId));
        EXPECT_FALSE(world.ui->HasUIForm(serialId));
        EXPECT_EQ(events.failures, 0) << "queued: delivered in the next update";
        // The first step meets the failure and queues the event; this one delivers it.
        world.Step();
        ASSERT_EQ(events.failures, 1);
        EXPECT_EQ(events.failure.SerialId(), serialId);
        EXPECT_EQ(events.failure.UIFormAssetName(), c.asset);
        EXPECT_EQ(events.failure.UIGroupName(), "Default");
        EXPECT_TRUE(events.failure.PauseCoveredUIForm());
        EXPECT_NE(events.failure.ErrorMessage().find(c.errorPart), std::string::npos)
            << events.failure.ErrorMessage();
        EXPECT_EQ(events.failure.UserData(), userData);
        EXPECT_EQ(events.successCount, 0);
        // A request that fails must leave neither an instance in the pool nor a stray object under
        // the group.
        EXPECT_EQ(world.ui->InstanceCount(), 0);
        EXPECT_TRUE(world.ui->GetUIGroup("Default")->GroupObject()->children().empty());
    }
}

TEST_F(Forms, GroupCanvasesSortByDepth) {
    ASSERT_TRUE(fw.ui->AddUIGroup("Top", 2));
    auto canvasOf = [&](const char* name) {
        return fw.ui->GetUIGroup(name)->GroupObject()->GetComponent<engine::Canvas>();
    };
    ASSERT_NE(canvasOf("Default"), nullptr);
    // A group canvas is nested under the instance root's canvas, so it needs the override for its
    // own sorting order to count.
    EXPECT_TRUE(canvasOf("Top")->overrideSorting);
    EXPECT_EQ(canvasOf("Default")->sortingOrder, 0);
    // Each step of depth is worth 1000 in sorting order, so depth 2 gives 2000.
    EXPECT_EQ(canvasOf("Top")->sortingOrder, 2000);
    EXPECT_FALSE(canvasOf("Top")->isRootCanvas());
    // Raises "Default" from 0 to 3000, above "Top", and shows that the canvas follows later
    // changes too.
    fw.ui->GetUIGroup("Default")->SetDepth(3);
    EXPECT_EQ(canvasOf("Default")->sortingOrder, 3000);
    // Without a factory the manager supplies a UIGroupHelper, which sits on the group and shares
    // its canvas.
    auto* helper = dynamic_cast<UIGroupHelper*>(fw.ui->GetUIGroup("Default")->Helper());
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->Depth(), 3);
    EXPECT_EQ(helper->CachedCanvas(), canvasOf("Default"));
}

TEST_F(Forms, AGameGroupHelperIsUsedForLaterGroups) {
    // Both a component and a group helper: the group's object owns it, and the test only keeps a
    // pointer.
    struct Helper : engine::Behaviour, IUIGroupHelper {
        std::vector<int> depths;
        void SetDepth(int depth) override { depths.push_back(depth); }
    };
    Helper* made = nullptr;
    // "Default" was made in SetUp, before the factory was set, so a new group is needed to see it
    // used.
    fw.ui->SetUIGroupHelperFactory([&](engine::GameObject& object) -> IUIGroupHelper* {
        made = &object.AddComponent<Helper>();
        return made;
    });
    ASSERT_TRUE(fw.ui->AddUIGroup("Custom", 4));
    ASSERT_NE(made, nullptr);
    fw.ui->GetUIGroup("Custom")->SetDepth(5);
    // The 4 is passed on when the group is added and the 5 by SetDepth, so a helper learns the
    // initial depth as well.
    EXPECT_EQ(made->depths, (std::vector<int>{4, 5}));
    EXPECT_EQ(fw.ui->GetUIGroup("Custom")->Helper(), made);
}

TEST_F(Forms, AButtonInAnOpenFormClicksUnlessAGroupAboveIsNotInteractable) {
    int serialId = fw.ui->OpenUIForm(FormAsset("Menu"), "Default");  // the logic is in the asset
    fw.Step();
    UIForm* form = fw.ui->GetUIForm(serialId);
    ASSERT_NE(form, nullptr);
    EXPECT_NE(dynamic_cast<JournalForm*>(form->Logic()), nullptr);
    // The fixture's button is the first child of the form's root object.
    engine::GameObject& play = *form->Handle()->children().front();
    auto* button = play.GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    auto& input = fw.world.Service<engine::Input>();
    // Press and release go into separate frames, each followed by a step that processes it. The
    // point is half the width, 720 / 2 = 360, and 200 above the middle, 1280 / 2 - 200 = 440, with
    // y counted downwards.
    auto tap = [&] {
        // The button's centre: 200 units above the middle of a 720 x 1280 screen, window pixels.
        input.Inject({engine::PointerEvent::Type::Down, {360, 440}});
        fw.Step();
        input.Inject({engine::PointerEvent::Type::Up, {360, 440}});
        fw.Step();
    };
    tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine::RectTransform::Of(play)->sizeDelta(), (engine::Vector2{200, 100}));

    // The group sits on the form's root and the button below it, so the same tap no longer reaches
    // onClick and the count stays at 1.
    form->Handle()->GetComponent<engine::CanvasGroup>()->interactable = false;
    tap();
    EXPECT_EQ(clicks, 1);
}

TEST(FormShutdown, ClosesTheOpenForms) {
    {
        // The inner scope destroys the world, which is the shutdown under test.
        FormWorld world;
        world.ui->AddUIGroup("Default");
        world.Open("A");
        world.Open("B");
        world.TakeJournal();
    }
    // Read through Journal() because the world and its TakeJournal are gone, while the static list
    // lives on. Forms close from the top down, with no cover or pause lines on shutdown.
    EXPECT_EQ(Journal(), (Lines{"B.OnClose(shutdown)", "A.OnClose(shutdown)"}));
}

// Pooled user data travels with an open request until its form takes it; a request still loading
// when the component goes gives it back to the pool (and a form that opened keeps it its own).
struct FormPayload final : IReference {
    // There is no state to reset; the type exists to be counted by the pool.
    void Clear() override {}
};

TEST(FormShutdown, GivesTheUserDataOfAFormStillLoadingBackToThePool) {
    // The pool's counters are shared by the whole process, so the test compares against a starting
    // value instead of expecting 1.
    const size_t releasedBefore = ReferencePool::GetInfo<FormPayload>().releaseCount;
    FormPayload* payload = nullptr;
    {
        FormWorld world;
        world.ui->AddUIGroup("Default");
        payload = ReferencePool::Acquire<FormPayload>();
        // No step follows, so the request is still loading when the scope ends and no form has
        // taken the payload.
        world.ui->OpenUIForm<JournalForm>(FormAsset("A"), "Default", 0, false, ObjectRef(payload));
        EXPECT_TRUE(ReferencePool::IsInUse(payload));
    }
    // The pointer is used only to ask the pool about it. The count below then shows that it was
    // returned exactly once.
    EXPECT_FALSE(ReferencePool::IsInUse(payload));
    EXPECT_EQ(ReferencePool::GetInfo<FormPayload>().releaseCount, releasedBefore + 1);
}

}  // namespace
