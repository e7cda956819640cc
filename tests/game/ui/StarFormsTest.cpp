// The star settle form and the three-star form in a launched game, opened by their ids: the
// settle form reveals the level's stars one by one and then its buttons, stores the next level as it
// opens and leaves once; the three-star form skips itself for a level that holds three stars, pays
// three stars only for an advert played to the end and records the level's stars when it closes.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/ui/UIFormEvents.h"
#include "game/progress/StarComponent.h"
#include "game/run/LevelComponent.h"
#include "game/shell/Constant.h"
#include "game/ui/luckydraw/LuckyDrawForm.h"
#include "game/ui/settle/Collect3StarForm.h"
#include "game/ui/settle/GameSettleForm.h"
#include "tests/game/ui/OpenedFormFixture.h"

using namespace frimble;
using namespace frimble::formtest;

namespace {

// Opens the star forms directly by id, so the tests write the data a finished run would leave: the
// level's stars and the first-completion flag. Both live in the launched game's data nodes, so
// they are set after Launch and before the form opens.
class StarFormsTest : public OpenedFormTest {
protected:
    static void SetStarsOfTheLevel(int stars) {
        GameEntry::DataNode.Get()->SetData<framework::VarInt32>(Constant::DataNode::CurrentLevelStarCount,
                                                                stars);
    }
    static void SetFirstComplete(bool value) {
        GameEntry::DataNode.Get()->SetData<framework::VarBoolean>(
            Constant::DataNode::FirstCompleteCurrentLevel, value);
    }
    // Reads the object's own active flag, the one the reveal switches; an inactive parent would
    // not show here.
    static bool Shown(const engine::WeakRef<engine::Transform>& t) {
        return t.Get()->gameObject().activeSelf();
    }
    // A reference to the component's own list, so a test can assign to it directly. Entry 0 is
    // level 1; -1 means the level is not open yet, 0 that it is open without stars, and 1 to 3 are
    // the stars earned.
    static std::vector<int>& Stars() { return GameEntry::Star.Get()->starGroup; }
    static int ShownLevel() { return GameEntry::Level.Get()->ShowPlayerLevel(); }
    // Every form the manager is asked to show from now on, by asset name, whether it opens or not.
    void WatchOpenings() {
        framework::EventComponent* events = GameEntry::Event.Get();
        events->Subscribe(framework::OpenUIFormSuccessEventArgs::EventId(),
                          [this](const framework::ObjectRef&, const framework::EventArgs& e) {
                              auto& opened = static_cast<const framework::OpenUIFormSuccessEventArgs&>(e);
                              if (opened.UIForm())
                                  openings.push_back(opened.UIForm()->UIFormAssetName());
                          });
        // A form that fails to open counts as asked for too, so the tests can check that the next
        // form is requested without depending on its opening.
        events->Subscribe(
            framework::OpenUIFormFailureEventArgs::EventId(),
            [this](const framework::ObjectRef&, const framework::EventArgs& e) {
                openings.push_back(
                    static_cast<const framework::OpenUIFormFailureEventArgs&>(e).UIFormAssetName());
            });
    }
    bool AskedFor(const std::string& name) const {
        // Looks for a part of the text because the recorded names are asset names, which contain
        // the form's name among other text.
        for (const std::string& asset : openings)
            if (asset.find(name) != std::string::npos)
                return true;
        return false;
    }
    // The frame, counted from the opening request, at which each of `parts` first showed.
    std::vector<int> RevealFrames(UIFormId id, int frames) {
        // Stays empty when the form doesn't appear within `frames`; callers therefore check the
        // size before they use an index.
        std::vector<int> shownAt;
        UIExtension::OpenUIForm(*ui, id);
        for (int frame = 1; frame <= frames; ++frame) {
            game->Step();
            // Looked up in each frame, since the form is not there until its opening has finished.
            auto* form = dynamic_cast<GameSettleForm*>(UIExtension::GetUIForm(*ui, id));
            if (!form)
                continue;
            // The order fixes the indices the tests use: 0 to 2 are the star images, 3 the prize
            // button, 4 the next-level button and 5 the retry button.
            std::vector<engine::WeakRef<engine::Transform>> parts = form->starGroup;
            parts.insert(parts.end(), {form->prizeTrans, form->nextLevelTrans, form->retryTrans});
            // Sizes the list when the form is first seen; later calls change nothing, so frames
            // already recorded are kept. A part that stays hidden keeps -1.
            shownAt.resize(parts.size(), -1);
            for (size_t i = 0; i < parts.size(); ++i)
                if (shownAt[i] < 0 && Shown(parts[i]))
                    shownAt[i] = frame;
        }
        return shownAt;
    }

    std::vector<std::string> openings;
};

}  // namespace

TEST_F(StarFormsTest, TheSettleFormRevealsTwoStarsAPulseEachThenItsButtonsInTurn) {
    Launch();
    SetStarsOfTheLevel(2);
    const int pulses = haptics->pulseCount();
    // Three star images, then the prize, next-level and retry buttons.
    const std::vector<int> at = RevealFrames(UIFormId::GameSettleForm, 180);
    // At 60 frames a second 350 ms are 21 frames, 700 ms are 42, 750 ms are 45 and 150 ms are 9.
    // Only differences are compared, so the time the form takes to open doesn't matter, and one
    // frame of tolerance absorbs rounding.
    ASSERT_EQ(at.size(), 6u);
    EXPECT_EQ(at[2], -1) << "the third star stays hidden";
    EXPECT_NEAR(at[1] - at[0], 21, 1) << "350 ms apart";
    EXPECT_NEAR(at[3] - at[1], 42, 1) << "the prize button 700 ms after the second star";
    EXPECT_NEAR(at[4] - at[3], 45, 1) << "the next-level button 750 ms later";
    EXPECT_NEAR(at[5] - at[4], 9, 1) << "the retry button 150 ms after that";
    EXPECT_EQ(haptics->pulseCount(), pulses + 2) << "a light pulse with each star";
}

TEST_F(StarFormsTest, MoreStarsThanImagesShowEveryImageAndTheRevealGoesOn) {
    Launch();
    // Two more than there are images: the reveal has to stop at the third image and still go on to
    // the buttons.
    SetStarsOfTheLevel(5);
    const std::vector<int> at = RevealFrames(UIFormId::GameSettleForm, 200);
    ASSERT_EQ(at.size(), 6u);
    for (int frame : at)
        EXPECT_GT(frame, 0);
    EXPECT_NEAR(at[3] - at[2], 42, 1) << "after the third star, as after the last one earned";
}

TEST_F(StarFormsTest, TheSettleFormStoresTheNextLevelShowsTheTotalsAndOffersTheDrawPromptOnlyWhenAsked) {
    struct Case {
        const char* what;
        bool nodeSet;
        bool firstComplete;
        bool prompt;
    };
    // The node is left unset in the first case, which has to read the same as false. The default
    // launch removes the stored settings, so each case starts on level 1 again.
    for (const Case& c :
         {Case{"no node: not a first completion", false, false, false},
          Case{"node false", true, false, false}, Case{"node true on level 1", true, true, true}}) {
        SCOPED_TRACE(c.what);
        Launch();
        if (c.nodeSet)
            SetFirstComplete(c.firstComplete);
        // The total adds the earned stars and counts unopened levels as nothing: 3 + 1 + 0 = 4,
        // out of 10 levels with 3 stars each, 30.
        Stars() = {3, 1, 0, -1, -1, -1, -1, -1, -1, -1};
        auto* form = Open<GameSettleForm>(UIFormId::GameSettleForm);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->levelText.Get()->text, "1");
        EXPECT_EQ(form->starText.Get()->text, "4/30");
        EXPECT_EQ(ShownLevel(), 1) << "the shown level stays";
        EXPECT_EQ(Stored()[Constant::Setting::GameLevel], 2) << "the next one is stored at once";
        // A second and a half gives the draw prompt time to open, and makes its absence in the
        // other two cases mean something.
        game->Step(90);
        EXPECT_EQ(IsOpen(UIFormId::ForceLuckyDrawForm), c.prompt);
    }
}

TEST_F(StarFormsTest, TheSettleButtonsLeaveOnceAndSayTheEndProcedureIsNotCurrent) {
    struct Case {
        const char* handler;
        int level;
        bool skipMenu;
    };
    // Back and next move the shown level from 1 to 2, while retry stays on 1. The stored level is
    // 2 in all three cases, because it was written when the form opened.
    for (const Case& c : {Case{"OnBackButtonClick", 2, false}, Case{"OnNextLevelButtonClick", 2, true},
                          Case{"OnRetryButtonClick", 1, true}}) {
        SCOPED_TRACE(c.handler);
        Launch();
        auto* form = Open<GameSettleForm>(UIFormId::GameSettleForm);
        ASSERT_TRUE(form);
        // The capture has to begin before the click, since the error is logged by the handler
        // itself.
        engine::Log::Capture log;
        ASSERT_TRUE(form->OnButtonClick(c.handler));
        // The second call still finds its handler and returns true, but the form is already
        // leaving, so the level is not raised to 3.
        ASSERT_TRUE(form->OnButtonClick(c.handler));
        EXPECT_EQ(ShownLevel(), c.level) << "a second tap passes no second level";
        EXPECT_EQ(Stored()[Constant::Setting::GameLevel], 2);
        EXPECT_EQ(
            GameEntry::DataNode.Get()->GetDataValue<framework::VarBoolean>(Constant::DataNode::SkipMenuScene),
            c.skipMenu);
        // The form was opened by id during ProcedureMain. Leaving needs the end procedure, so the
        // handler reports an error and the procedure stays as it was.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "needs the end procedure to be current"));
        game->Step(30);
        EXPECT_EQ(game->Procedure(), "ProcedureMain") << "no end procedure: the scene stays";
    }
}

TEST_F(StarFormsTest, ThePrizeButtonOpensTheDrawOverTheSettleFormOnlyAfterACompletedAdvert) {
    for (const char* adverts : {kNeverReady, kClosedEarly, kPlaysToTheEnd}) {
        SCOPED_TRACE(adverts);
        Launch(adverts);
        auto* form = Open<GameSettleForm>(UIFormId::GameSettleForm);
        ASSERT_TRUE(form);
        form->OnButtonClick("OnPrizeButtonClick");
        // Two seconds are four times the advert's half second, so its result is in before the
        // forms are checked.
        game->Step(120);
        // This compares pointers, which is enough because the loop's values are the named
        // constants themselves.
        EXPECT_EQ(IsOpen(UIFormId::LuckyDrawForm), adverts == kPlaysToTheEnd);
        EXPECT_TRUE(IsOpen(UIFormId::GameSettleForm));
    }
}

TEST_F(StarFormsTest, TheThreeStarFormSkipsItselfForALevelThatHoldsThreeStarsAndRecordsNothingNew) {
    Launch();
    WatchOpenings();
    // Level 1 already holds three stars and this run earned one, so recording the new result would
    // lower it.
    Stars() = {3, 0, -1, -1, -1, -1, -1, -1, -1, -1};
    const std::vector<int> before = Stars();
    SetStarsOfTheLevel(1);
    UIExtension::OpenUIForm(*ui, UIFormId::Collect3StarForm);
    game->Step(60);
    EXPECT_FALSE(IsOpen(UIFormId::Collect3StarForm));
    EXPECT_TRUE(AskedFor("UnlockSkinForm")) << "straight on to the skin reward form";
    EXPECT_EQ(Stars(), before) << "stars never drop";
}

TEST_F(StarFormsTest, TheThreeStarFormShowsTheStarsEarnedAndItsCloseButtonAfterTwoSecondsAndRecordsOnClose) {
    Launch();
    WatchOpenings();
    SetStarsOfTheLevel(2);
    UIExtension::OpenUIForm(*ui, UIFormId::Collect3StarForm);
    Collect3StarForm* form = nullptr;
    // Steps by hand instead of calling Open, which would run 20 more frames after the form appears
    // and shift the two-second count below.
    ASSERT_TRUE(game->StepUntil([&] {
        return (form =
                    dynamic_cast<Collect3StarForm*>(UIExtension::GetUIForm(*ui, UIFormId::Collect3StarForm)));
    }));
    EXPECT_TRUE(Shown(form->starGroup[0]));
    EXPECT_TRUE(Shown(form->starGroup[1]));
    EXPECT_FALSE(Shown(form->starGroup[2]));
    // The close button is due after two seconds, 120 frames: at 110 it is still hidden, and the 20
    // more allowed below reach 130.
    game->Step(110);
    EXPECT_FALSE(Shown(form->closeTrans));
    ASSERT_TRUE(game->StepUntil([&] { return Shown(form->closeTrans); }, 20));
    engine::CanvasGroup* closeGroup =
        form->closeTrans.Get()->gameObject().GetComponent<engine::CanvasGroup>();
    // Checked just as the button appears. The fade takes about 30 frames, so an alpha below 0.2
    // means it has barely begun, and 40 more frames complete it.
    EXPECT_LT(closeGroup->alpha(), 0.2f);
    game->Step(40);
    EXPECT_FLOAT_EQ(closeGroup->alpha(), 1.0f) << "faded in over half a second";

    ASSERT_TRUE(form->OnButtonClick("OnCloseButtonClick"));
    // Closed within the click itself, before any frame is stepped; the request for the skin reward
    // form is seen a few frames later.
    EXPECT_FALSE(IsOpen(UIFormId::Collect3StarForm));
    game->Step(5);
    EXPECT_TRUE(AskedFor("UnlockSkinForm"));
    // Ten levels, unopened except the first two: level 1 gets its two stars, and level 2 goes from
    // -1 to 0, open without stars. The settings hold the same list as text.
    std::vector<int> after(10, -1);
    after[0] = 2;
    after[1] = 0;
    EXPECT_EQ(Stars(), after) << "the level's two stars, and the next level open";
    EXPECT_EQ(Stored()[Constant::Setting::StarGroup], "[2,0,-1,-1,-1,-1,-1,-1,-1,-1]");
}

TEST_F(StarFormsTest, OnlyAnAdvertPlayedToTheEndRaisesTheLevelToThreeStars) {
    for (const char* adverts : {kClosedEarly, kPlaysToTheEnd}) {
        SCOPED_TRACE(adverts);
        Launch(adverts);
        SetStarsOfTheLevel(1);
        auto* form = Open<Collect3StarForm>(UIFormId::Collect3StarForm);
        ASSERT_TRUE(form);
        form->OnButtonClick("OnCollectButtonClick");
        // Two and a half seconds outlast both the advert and the two-second wait for the close
        // button.
        game->Step(150);
        if (adverts == kClosedEarly) {
            EXPECT_TRUE(IsOpen(UIFormId::Collect3StarForm));
            EXPECT_TRUE(Shown(form->closeTrans)) << "the close button came as usual";
            // The star earned in the run is not recorded yet, because that happens when the form
            // closes and a cut-off advert leaves it open.
            EXPECT_EQ(Stars()[0], 0);
            continue;
        }
        EXPECT_FALSE(IsOpen(UIFormId::Collect3StarForm));
        // The completed advert records three stars in place of the one earned, closes the form
        // without a further click and opens level 2.
        EXPECT_EQ(Stars()[0], 3);
        EXPECT_EQ(Stars()[1], 0);
    }
}
