// The failure form in a started game, reached through the settle step's lost branch, with the
// simulated advert network: the branch masks the screen at once and opens the form 0.02 s later,
// the form counts and reports the failure, the ring empties over four seconds of game time and
// running out changes nothing, only a revive advert played to the end closes the form and the mask
// (one that is not ready, or closed early, leaves the countdown running), and continue plays the
// same level again.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/event/EventComponent.h"
#include "game/run/GameComponent.h"
#include "game/run/LevelComponent.h"
#include "game/run/SettleComponent.h"
#include "game/services/SDKComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/events/GameEndEventArgs.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/GameFailedForm.h"
#include "tests/game/ui/RunFormsFixture.h"

using namespace frimble;
using namespace frimble::flowtest;

namespace {

// The buttons' centres in window pixels: (0, -200) and (0, -370) from the middle of the 720 x 1280
// canvas, 0.75 on this 540 x 960 screen.
constexpr float kReviveButtonY = 480 + 200 * 0.75f;
constexpr float kContinueButtonY = 480 + 370 * 0.75f;

class FailedFormTest : public RunFormsTest {
protected:
    GameFailedForm* Form() const {
        return dynamic_cast<GameFailedForm*>(UIExtension::GetUIForm(*ui, UIFormId::GameFailedForm));
    }
    // A run lost through the settle step, up to the failure form's first frame.
    GameFailedForm* Lose() {
        StartRun();
        GameEntry::Settle.Get()->PlaySettle();
        EXPECT_TRUE(game->StepUntil([&] { return Form() != nullptr; }, 10));
        return Form();
    }
    static float Fill(const GameFailedForm& form) { return form.countdownImage.Get()->fillAmount(); }
    static std::string Seconds(const GameFailedForm& form) { return form.countdownText.Get()->text; }
    std::vector<std::string> CustomEvents() const {
        std::vector<std::string> names;
        for (const auto& event : GameEntry::SDK.Get()->SentCustomEvents())
            names.push_back(event.missionName + " " + event.parameters.at("Level"));
        return names;
    }
    bool TimeStands() const { return game->world->time().timeScale == 0; }
    // Continue, through the menu scene back into the main one, until the menu form is quiet.
    void Continue() {
        game->Tap(270, kContinueButtonY);
        ASSERT_TRUE(game->StepUntil([&] { return game->Procedure() == "ProcedureMenu"; }, 60));
        ASSERT_TRUE(game->ReachMenu());
        ASSERT_NO_FATAL_FAILURE(WaitForQuietMenu());
    }
};

TEST_F(FailedFormTest, TheLostBranchMasksAtOnceOpensTheFormAndTheFirstFailureOfALevelIsReportedAsSuch) {
    Launch();
    GameEntry::Level.Get()->SetShowLevel(4);
    int endEvents = 0;
    GameEntry::Event.Get()->Subscribe(
        GameEndEventArgs::EventId(),
        [&](const framework::ObjectRef&, const framework::EventArgs&) { ++endEvents; });
    for (int failure = 1; failure <= 2; ++failure) {
        SCOPED_TRACE(failure);
        StartRun();
        GameEntry::SDK.Get()->ClearSentEvents();
        SettleComponent* settle = GameEntry::Settle.Get();
        settle->PlaySettle();
        game->Step();
        EXPECT_TRUE(game->HasForm("InputMaskForm")) << "the mask is asked for at once";
        EXPECT_FALSE(game->HasForm("GameSuccessForm"));
        ASSERT_TRUE(game->StepUntil([&] { return Form() != nullptr; }, 4)) << "0.02 s later";
        EXPECT_EQ(endEvents, failure);
        EXPECT_TRUE(GameEntry::Game.Get()->IsGameEnd());
        EXPECT_EQ(GameEntry::Level.Get()->GetLevelFailedCount(4), failure);
        EXPECT_EQ(Stored()[Constant::Setting::LevelFailedCountDic],
                  nlohmann::json("[0,0,0," + std::to_string(failure) + "]"));
        if (failure == 1)
            EXPECT_EQ(CustomEvents(), (std::vector<std::string>{"关卡失败 00004", "关卡失败第一次 00004"}));
        else
            EXPECT_EQ(CustomEvents(), (std::vector<std::string>{"关卡失败 00004"}));
        // Continue: through the menu into the same level again.
        ASSERT_NO_FATAL_FAILURE(Continue());
    }
}

TEST_F(FailedFormTest, TheRingEmptiesOverFourSecondsOfGameTimeAndRunningOutLeavesTheFormAsItIs) {
    for (int step : {199, 150, 149, 100, 50, 49, 0})
        EXPECT_EQ(GameFailedForm::CountdownStepAt((199 - step) * 0.02f), step) << step;
    EXPECT_EQ(GameFailedForm::CountdownStepAt(10), 0);

    Launch();
    GameFailedForm* form = Lose();
    ASSERT_TRUE(form);
    EXPECT_NEAR(Fill(*form), 0.995f, 1e-5f);
    EXPECT_EQ(Seconds(*form), "3");
    // The form has counted the frame it opened in: 60 frames a second from there.
    game->Step(58);
    EXPECT_EQ(Seconds(*form), "3") << "just short of a second";
    game->Step();
    EXPECT_EQ(Seconds(*form), "2") << "one second";
    EXPECT_NEAR(Fill(*form), 0.745f, 1e-5f);
    game->Step(120);
    EXPECT_EQ(Seconds(*form), "0") << "the last second shows 0";
    game->Step(58);
    EXPECT_TRUE(form->IsCountingDown());
    EXPECT_NEAR(Fill(*form), 0.005f, 1e-5f) << "3.97 s: one step left";
    game->Step(2);
    EXPECT_FALSE(form->IsCountingDown()) << "over after four seconds";
    EXPECT_FLOAT_EQ(Fill(*form), 0);
    EXPECT_EQ(Seconds(*form), "0");
    game->Step(120);
    EXPECT_EQ(Form(), form) << "running out closes nothing";
    EXPECT_TRUE(game->HasForm("InputMaskForm"));
    EXPECT_EQ(game->Procedure(), "ProcedureMain");
    EXPECT_FLOAT_EQ(Fill(*form), 0);
}

TEST_F(FailedFormTest, OnlyAReviveAdvertPlayedToTheEndClosesTheFormAndTheMaskAndStopsTheCountdown) {
    struct Case {
        const char* adverts;
        bool shows;
        bool revives;
    };
    for (const Case& c :
         {Case{kPlaysToTheEnd, true, true},
          Case{R"({"loadSeconds": 0, "advertSeconds": 0.5, "closeEarlyRate": 1})", true, false},
          Case{R"({"loadFailRate": 1})", false, false}}) {
        SCOPED_TRACE(c.adverts);
        Launch(c.adverts);
        GameFailedForm* form = Lose();
        ASSERT_TRUE(form);
        game->Step(30);
        const int stepAtTap = form->CountdownStep();
        game->Tap(270, kReviveButtonY);
        if (c.shows) {
            ASSERT_TRUE(game->StepUntil([&] { return TimeStands(); }, 10)) << "the advert shows";
            const int stepDuringAdvert = form->CountdownStep();
            game->Step(10);
            EXPECT_EQ(form->CountdownStep(), stepDuringAdvert) << "game time stands still under the advert";
            ASSERT_TRUE(game->StepUntil([&] { return !TimeStands(); }, 120));
        }
        if (c.revives) {
            ASSERT_TRUE(game->StepUntil([&] { return Form() == nullptr; }, 60)) << "faded out and closed";
            EXPECT_GT(form->CountdownStep(), 0) << "revived inside the countdown";
            game->Step(5);
            EXPECT_FALSE(game->HasForm("InputMaskForm"));
            EXPECT_TRUE(game->HasForm("GameMainForm")) << "the run screen is uncovered";
            EXPECT_TRUE(GameEntry::Game.Get()->IsGameEnd()) << "the run itself stays ended";
            EXPECT_EQ(game->Procedure(), "ProcedureMain");
        } else {
            const int stepAfterAdvert = form->CountdownStep();
            EXPECT_LE(stepAfterAdvert, stepAtTap);
            game->Step(60);
            EXPECT_EQ(Form(), form);
            EXPECT_TRUE(form->IsCountingDown());
            EXPECT_NEAR(form->CountdownStep(), stepAfterAdvert - 50, 1) << "the countdown runs on";
            EXPECT_TRUE(game->HasForm("InputMaskForm"));
        }
    }
}

TEST_F(FailedFormTest, ARunForcedToFailEndsOnceOnTheFailureFormAndAWinAfterItOpensNothingMore) {
    Launch();
    StartRun();
    int endEvents = 0;
    GameEntry::Event.Get()->Subscribe(
        GameEndEventArgs::EventId(),
        [&](const framework::ObjectRef&, const framework::EventArgs&) { ++endEvents; });
    SettleComponent* settle = GameEntry::Settle.Get();
    settle->PlaySettleForceFailed();
    EXPECT_TRUE(settle->IsSettling());
    game->Step();
    EXPECT_TRUE(game->HasForm("InputMaskForm"));
    ASSERT_TRUE(game->StepUntil([&] { return Form() != nullptr; }, 4));
    EXPECT_TRUE(GameEntry::Game.Get()->IsGameEnd()) << "the hand does not run on under the form";
    // The finish of the same run, or a second forced failure, changes nothing.
    settle->SetIsSuccess();
    settle->PlaySettle();
    settle->PlaySettleForceFailed();
    game->Step(60);
    EXPECT_FALSE(game->HasForm("GameSuccessForm"));
    EXPECT_EQ(endEvents, 1);

    // A won run that is already settled is not turned into a lost one.
    ASSERT_NO_FATAL_FAILURE(Continue());
    StartRun();
    settle->SetIsSuccess();
    settle->PlaySettle();
    settle->PlaySettleForceFailed();
    ASSERT_TRUE(game->StepUntil([&] { return game->HasForm("GameSuccessForm"); }, 60));
    game->Step(10);
    EXPECT_EQ(Form(), nullptr);
}

TEST_F(FailedFormTest, ContinuePlaysTheSameLevelAgainThroughTheMenu) {
    Launch();
    GameEntry::Level.Get()->SetShowLevel(3);
    ASSERT_TRUE(Lose());
    ASSERT_NO_FATAL_FAILURE(Continue());
    EXPECT_TRUE(
        GameEntry::DataNode.Get()->GetDataValue<framework::VarBoolean>(Constant::DataNode::SkipMenuScene));
    EXPECT_EQ(GameEntry::Level.Get()->ShowPlayerLevel(), 3);
    EXPECT_EQ(Stored()[Constant::Setting::GameLevel], 3);
    EXPECT_FALSE(GameEntry::Settle.Get()->IsSettling()) << "the new run can be settled";
    StartRun();
    EXPECT_EQ(GameEntry::Level.Get()->GetLevelStartCount(3), 2);
}

}  // namespace
