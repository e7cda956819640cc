// The forms the game carries but never opens and the framework's sample forms, each on its real
// asset in a started game: the countdown's seconds and its stop, the pause prompt that pauses only
// once uncovered, the dialog's default labels, modes, actions and pause, the sample settings'
// submit with the current or another language, the sample menu and the credits' start.
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/base/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/sound/SoundComponent.h"
#include "game/procedures/ProcedureMain.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/events/GameEndEventArgs.h"
#include "game/shell/procedure/IMenuProcedure.h"
#include "game/shell/sound/SoundExtension.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/AboutForm.h"
#include "game/ui/CountdownForm.h"
#include "game/ui/DialogForm.h"
#include "game/ui/GameExitForm.h"
#include "game/ui/MenuForm.h"
#include "game/ui/SettingForm.h"
#include "tests/game/procedures/GameFlowFixture.h"

using namespace frimble;
using namespace frimble::flowtest;

namespace {

// Each test starts in a game that has reached the menu and opens its form from there. The helpers
// wait for the form and return null when it is missing or of another type, so callers assert the
// result before using it.
class DormantFormsTest : public GameFlowTest {
protected:
    void SetUp() override {
        // The component pointers are fetched after the start has finished. A failed assertion here
        // keeps the test body from running with null pointers.
        ASSERT_TRUE(game->ReachMenu());
        ui = GameEntry::UI.Get();
        base = GameEntry::Base.Get();
        ASSERT_TRUE(ui && base);
    }
    // A form with an id, once it has opened.
    template <class T>
    T* Open(UIFormId id, framework::ObjectRef userData = {}) {
        // A helper that returns a value cannot use the ASSERT macros, which need a void function.
        // A failure is recorded here and the null result stops the caller.
        EXPECT_TRUE(UIExtension::OpenUIForm(*ui, id, userData));
        return WaitFor<T>(static_cast<int>(id));
    }
    // A sample form, which has no id: by its asset, in the default group.
    template <class T>
    T* OpenSample(const std::string& name, framework::ObjectRef userData = {}) {
        // Opening is asynchronous: the call hands back a number, with 0 treated as a failure, and
        // the form itself is waited for on the next line.
        EXPECT_NE(ui->OpenUIForm(AssetUtility::GetUIFormAsset(name), "Default", 0, false, userData), 0);
        EXPECT_TRUE(game->StepUntil([&] { return game->HasForm(name); }, 10)) << name;
        framework::UIForm* form = ui->GetUIForm(AssetUtility::GetUIFormAsset(name));
        // The cast also gives null when the asset carries another form class than the test asked
        // for.
        return form ? dynamic_cast<T*>(form->Logic()) : nullptr;
    }
    template <class T>
    T* WaitFor(int id) {
        // The wait is bounded, so a form that never opens ends in a failed expectation and not in
        // an endless loop.
        EXPECT_TRUE(game->StepUntil([&] { return UIExtension::GetUIForm(*ui, id) != nullptr; }, 10));
        return dynamic_cast<T*>(UIExtension::GetUIForm(*ui, id));
    }
    // A reference that was not found on the asset reads as a marker text, which turns it into a
    // readable mismatch instead of a crash.
    static std::string TextOf(const engine::WeakRef<engine::Text>& text) {
        return text ? text->text : "<none>";
    }
    // Time is counted in frames of 1/60 s. Adding 0.5 rounds to the nearest frame, so 1.2 s gives
    // 72 frames even if the product comes out slightly below 72.
    void Seconds(float s) { game->Step(static_cast<int>(s * 60.0f + 0.5f)); }

    framework::UIComponent* ui = nullptr;
    framework::BaseComponent* base = nullptr;
};

// Counts the calls, so a test can tell that the start button reached the procedure without running
// a real menu.
struct MenuProcedureStandIn final : IMenuProcedure {
    int starts = 0;
    void StartGame() override { ++starts; }
};

}  // namespace

TEST_F(DormantFormsTest, TheCountdownShowsThreeTwoOneZeroASecondApartAndStaysOnZero) {
    auto* form = Open<CountdownForm>(UIFormId::CountdownForm);
    ASSERT_TRUE(form);
    EXPECT_EQ(TextOf(form->countdownText), "3");
    std::vector<std::string> seen{TextOf(form->countdownText)};
    // Just changes of the text are collected, over 300 frames or five seconds. The count is over
    // after about three, so the rest would reveal a step below 0 or a restart.
    for (int i = 0; i < 5 * 60; ++i) {
        game->Step();
        if (TextOf(form->countdownText) != seen.back())
            seen.push_back(TextOf(form->countdownText));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_TRUE(UIExtension::HasUIForm(*ui, UIFormId::CountdownForm)) << "it stays open after 0";
}

TEST_F(DormantFormsTest, ClosingTheCountdownStopsItAtOnceAndTheRunsEndClosesIt) {
    auto* form = Open<CountdownForm>(UIFormId::CountdownForm);
    ASSERT_TRUE(form);
    // 72 frames lie between the first step of the count at one second and the second at two, so
    // the text has changed exactly once.
    Seconds(1.2f);
    EXPECT_EQ(TextOf(form->countdownText), "2");
    UIExtension::CloseUIForm(*ui, *form);
    // Three more seconds would have been enough to bring a running count down to 0. The text of
    // the closed form can still be read.
    Seconds(3.0f);
    EXPECT_EQ(TextOf(form->countdownText), "2") << "no step of the count runs after the close";

    // Opened again it counts from 3, and the end of a run closes it.
    form = Open<CountdownForm>(UIFormId::CountdownForm);
    ASSERT_TRUE(form);
    EXPECT_EQ(TextOf(form->countdownText), "3");
    // The run's end arrives as an event, so a few frames are needed for its dispatch and for the
    // close that follows.
    GameEntry::Event.Get()->Fire(nullptr, GameEndEventArgs::Create());
    game->Step(3);
    EXPECT_FALSE(UIExtension::HasUIForm(*ui, UIFormId::CountdownForm));
}

TEST_F(DormantFormsTest, ThePausePromptPausesOnlyWhenItIsUncoveredAndItsButtonsResume) {
    auto* main = GameEntry::Procedure.Get()->GetProcedure<ProcedureMain>();
    ASSERT_TRUE(main);
    auto* form = Open<GameExitForm>(UIFormId::GameExitForm, framework::ObjectRef(main));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->m_ProcedureMain, main);
    // Half a second is far longer than the 0.1 s delay tested below, so a pause started by the
    // opening would have shown by now.
    Seconds(0.5f);
    EXPECT_FALSE(base->IsGamePaused()) << "the first opening does not pause";

    // The settings panel pauses the forms it covers; closing it resumes the prompt.
    ASSERT_TRUE(UIExtension::OpenUIForm(*ui, UIFormId::SettingsForm));
    ASSERT_TRUE(game->StepUntil([&] { return game->HasForm("SettingsForm"); }, 10));
    UIExtension::CloseUIForm(*ui, *UIExtension::GetUIForm(*ui, UIFormId::SettingsForm));
    // Three frames are 0.05 s and the six after them make 0.15 s, so the two checks enclose the
    // delay of 0.1 s from both sides.
    game->Step(3);
    EXPECT_FALSE(base->IsGamePaused()) << "not before 0.1 s";
    game->Step(6);
    EXPECT_TRUE(base->IsGamePaused());

    // Going on sets the speed back; the fade-out then runs on the game time again.
    form->OnButtonClick("OnCloseSelfButtonClick");
    // Checked before another frame runs: the speed must be back at once, because the fade-out uses
    // the game time and would stand still in a paused game.
    EXPECT_TRUE(base->IsNormalGameSpeed());
    Seconds(0.5f);
    EXPECT_FALSE(UIExtension::HasUIForm(*ui, UIFormId::GameExitForm));
}

TEST_F(DormantFormsTest, ThePausePromptsQuitGoesToTheMenuAtNormalSpeed) {
    auto* main = GameEntry::Procedure.Get()->GetProcedure<ProcedureMain>();
    auto* form = Open<GameExitForm>(UIFormId::GameExitForm, framework::ObjectRef(main));
    ASSERT_TRUE(form);
    // The pause is set directly, without the detour over a covering form, because here it is just
    // the starting point for the quit button.
    base->PauseGame();
    form->OnButtonClick("OnQuitButtonClick");
    EXPECT_TRUE(base->IsNormalGameSpeed());
    EXPECT_FALSE(UIExtension::HasUIForm(*ui, UIFormId::GameExitForm)) << "closed at once";
    // The form closes within the click, but the change of procedure happens during later frames
    // and is waited for.
    EXPECT_TRUE(game->StepUntil([&] { return game->Procedure() == "ProcedureChangeScene"; }, 60));
}

TEST_F(DormantFormsTest, ThePausePromptWithoutTheMainProcedureWarns) {
    // Started before the form opens, since the warning is written during the opening.
    engine::Log::Capture log;
    auto* form = Open<GameExitForm>(UIFormId::GameExitForm);
    ASSERT_TRUE(form);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ProcedureMain is invalid when open GameExitForm."));
    form->OnButtonClick("OnQuitButtonClick");  // no procedure to ask: it only closes
    EXPECT_EQ(game->Procedure(), "ProcedureMain");
}

TEST_F(DormantFormsTest, ADialogShowsItsModeAndTheDefaultLabelsOfEmptyButtonTexts) {
    // The dialog receives the address of this local object, which therefore has to stay alive
    // while the form is opening and reading it.
    DialogParams params;
    params.Mode = 3;
    params.Title = "Title";
    params.Message = "Message";
    params.CancelText = "Later";
    auto* dialog = OpenSample<DialogForm>("DialogForm", framework::ObjectRef(&params));
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->m_ModeObjects.size(), 3u);
    // Modes count from 1 and the objects from 0, so mode 3 shows the object at index 2 and hides
    // the other two.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(dialog->m_ModeObjects[i]->activeSelf(), i == 2) << "mode object " << i;
    EXPECT_EQ(TextOf(dialog->m_TitleText), "Title");
    EXPECT_EQ(TextOf(dialog->m_MessageText), "Message");
    // Without this check an empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(dialog->m_ConfirmTexts.empty());
    for (const auto& text : dialog->m_ConfirmTexts)
        EXPECT_EQ(TextOf(text), "OK") << "every confirm label";
    for (const auto& text : dialog->m_CancelTexts)
        EXPECT_EQ(TextOf(text), "Later");
    // OtherText was left empty just like ConfirmText, so both fall back to a default label, while
    // the cancel text set above is kept.
    for (const auto& text : dialog->m_OtherTexts)
        EXPECT_EQ(TextOf(text), "Other");
}

TEST_F(DormantFormsTest, ADialogButtonClosesTheDialogAndRunsItsActionWithTheUserData) {
    std::vector<std::string> calls;
    DialogParams params;
    params.Mode = 2;
    params.UserData = "payload";
    // The action appends its argument to the list, so the result shows both how often it ran and
    // which user data it was given.
    params.OnClickConfirm = [&](const std::string& data) { calls.push_back("confirm " + data); };
    auto* dialog = OpenSample<DialogForm>("DialogForm", framework::ObjectRef(&params));
    ASSERT_TRUE(dialog);
    dialog->OnButtonClick("OnCancelButtonClick");  // no cancel action: it only closes
    EXPECT_TRUE(calls.empty());
    // Outside a pause the dialog fades out, so it is gone after some frames and not directly after
    // the click.
    Seconds(0.5f);
    EXPECT_FALSE(game->HasForm("DialogForm"));

    dialog = OpenSample<DialogForm>("DialogForm", framework::ObjectRef(&params));
    ASSERT_TRUE(dialog);
    dialog->OnButtonClick("OnConfirmButtonClick");
    // Read before any frame has run: the action belongs to the click and does not wait for the
    // fade to end.
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm payload"}));
    Seconds(0.5f);
    EXPECT_FALSE(game->HasForm("DialogForm"));
    // The dialog object outlives its closing and can be opened again, so mode 2 and the payload
    // must not be carried into the next use.
    EXPECT_EQ(dialog->DialogMode(), 1) << "a closed dialog is back to its first mode";
    EXPECT_TRUE(dialog->UserData().empty());
}

TEST_F(DormantFormsTest, APausingDialogShowsAndClosesAtOnceAndResumesTheGame) {
    int confirmed = 0;
    DialogParams params;
    params.Mode = 1;
    params.PauseGame = true;
    params.OnClickConfirm = [&](const std::string&) { ++confirmed; };
    auto* dialog = OpenSample<DialogForm>("DialogForm", framework::ObjectRef(&params));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(base->IsGamePaused());
    // The frames go on while the game time is stopped. A fade-in on game time would leave the
    // alpha below 1 here.
    game->Step(5);
    EXPECT_FLOAT_EQ(dialog->CachedCanvasGroup()->alpha(), 1.0f)
        << "shown although the game time stands still";
    dialog->OnButtonClick("OnConfirmButtonClick");
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(game->HasForm("DialogForm")) << "closed at once: a fade would never end";
    // The dialog has to undo its own pause when it closes, otherwise the game would stand still
    // with nothing on the screen to resume it.
    EXPECT_TRUE(base->IsNormalGameSpeed());
}

TEST_F(DormantFormsTest, ADialogWithoutParamsWarnsAndShowsNothingOfItsOwn) {
    engine::Log::Capture log;
    auto* dialog = OpenSample<DialogForm>("DialogForm");
    // Missing parameters do not prevent the opening; the form is there and the warning is the sign
    // of the mistake.
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DialogParams is invalid."));
    EXPECT_FALSE(base->IsGamePaused());
}

TEST_F(DormantFormsTest, SubmittingTheCurrentLanguageOnlyClosesTheSettings) {
    auto* form = OpenSample<SettingForm>("SettingForm");
    ASSERT_TRUE(form);
    // English is the language in use, so submitting without touching a toggle is the case of no
    // change.
    EXPECT_TRUE(form->m_EnglishToggle->isOn());
    EXPECT_FALSE(form->m_LanguageTipsCanvasGroup->gameObject().activeSelf());
    const nlohmann::json before = Stored();
    form->OnButtonClick("OnSubmitButtonClick");
    Seconds(0.5f);
    EXPECT_FALSE(game->HasForm("SettingForm"));
    EXPECT_FALSE(GameRestart::Requested());
    // The fallback to an empty string makes the comparison work whether or not a language was
    // stored before: a missing entry equals a missing entry.
    EXPECT_EQ(Stored().value("Setting.Language", ""), before.value("Setting.Language", ""));
}

TEST_F(DormantFormsTest, SubmittingAnotherLanguageStoresItAndRestartsTheGame) {
    auto* form = OpenSample<SettingForm>("SettingForm");
    ASSERT_TRUE(form);
    // Switching off first makes the next line a real change of value, whatever state the toggle
    // was in.
    form->m_ChineseSimplifiedToggle->set_isOn(false);
    form->m_ChineseSimplifiedToggle->set_isOn(true);
    EXPECT_EQ(form->SelectedLanguage(), framework::Language::ChineseSimplified);
    EXPECT_TRUE(form->m_LanguageTipsCanvasGroup->gameObject().activeSelf()) << "the restart hint shows";
    game->Step(30);
    const float alpha = form->m_LanguageTipsCanvasGroup->alpha();
    // The exact alpha after 30 frames is left open; the check is that it stays between 0 and 1.
    EXPECT_GE(alpha, 0.0f);
    EXPECT_LE(alpha, 1.0f);
    form->OnButtonClick("OnSubmitButtonClick");
    // No frame runs between the click and this check, so the language is in the store before the
    // requested restart can begin.
    EXPECT_EQ(Stored().value("Setting.Language", ""), "ChineseSimplified") << "stored and saved at once";
    EXPECT_TRUE(GameRestart::Requested());
}

TEST_F(DormantFormsTest, TheSampleSettingsMuteAndSetTheVolumeOfEachGroup) {
    auto* form = OpenSample<SettingForm>("SettingForm");
    ASSERT_TRUE(form);
    framework::SoundComponent& sound = *GameEntry::Sound.Get();
    // The toggle works the opposite way to its name: on means audible, so switching it off mutes
    // the group and hides the slider that has no use then.
    form->m_SoundMuteToggle->set_isOn(false);
    EXPECT_TRUE(SoundExtension::IsMuted(sound, "Sound"));
    EXPECT_FALSE(form->m_SoundVolumeSlider->gameObject().activeSelf());
    form->m_UISoundVolumeSlider->set_value(0.25f);
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(sound, "UISound"), 0.25f);
    // Three groups are compared to show that each control reaches its own one: muting Sound and
    // setting UISound leave Music alone.
    EXPECT_FALSE(SoundExtension::IsMuted(sound, "Music"));
}

TEST_F(DormantFormsTest, TheSampleMenuStartsThroughItsProcedureAndWarnsWithoutOne) {
    MenuProcedureStandIn menu;
    // The cast makes the reference hold the interface type and not the concrete one, because the
    // pointer is handed over without its static type otherwise being the interface.
    auto* form = OpenSample<MenuForm>("MenuForm", framework::ObjectRef(static_cast<IMenuProcedure*>(&menu)));
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->m_QuitButton->activeSelf());
    form->OnButtonClick("OnStartButtonClick");
    EXPECT_EQ(menu.starts, 1);
    // The quit dialog asks for a confirmation; the main procedure shows no dialog, so nothing happens.
    const DialogParams quit = MenuForm::QuitDialog();
    EXPECT_EQ(quit.Mode, 2);
    EXPECT_EQ(quit.Title, "Quit Game");
    EXPECT_TRUE(quit.OnClickConfirm);
    form->OnButtonClick("OnQuitButtonClick");
    EXPECT_FALSE(GameRestart::QuitRequested());
    // The first form is closed before the second opening, because OpenSample finds forms by their
    // asset and could otherwise return the one that still has a procedure.
    UIExtension::CloseUIForm(*ui, *form);

    engine::Log::Capture log;
    form = OpenSample<MenuForm>("MenuForm");
    ASSERT_TRUE(form);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ProcedureMenu is invalid when open MenuForm."));
    form->OnButtonClick("OnStartButtonClick");  // no procedure: nothing
}

TEST_F(DormantFormsTest, TheCreditsStartBelowTheScreenScrollUpAndPlayTheirMusic) {
    auto* form = OpenSample<AboutForm>("AboutForm");
    ASSERT_TRUE(form);
    // 720 × −0.5 × 960 / 540.
    EXPECT_FLOAT_EQ(form->InitPosition(), -640.0f);
    game->Step();
    const float y0 = form->m_Transform->anchoredPosition().y;
    EXPECT_GT(y0, -640.0f) << "it started at the bottom and has begun to scroll";
    // The upper bound is a tenth of a second of scrolling, so the credits may have moved for a few
    // frames but cannot have jumped.
    EXPECT_LT(y0, -640.0f + form->m_ScrollSpeed * 0.1f);
    // Over one second the distance equals the speed. The tolerance of 5 percent leaves room for
    // about three frames out of 60.
    Seconds(1.0f);
    EXPECT_NEAR(form->m_Transform->anchoredPosition().y - y0, form->m_ScrollSpeed,
                form->m_ScrollSpeed * 0.05f);
    EXPECT_TRUE(SoundExtension::MusicSerialId());
}

TEST_F(DormantFormsTest, EveryFormOfTheFamilyOpensFromItsAssetWithEveryReferenceAndTextFound) {
    engine::Log::Capture log;
    auto check = [&](BaseForm* form, const std::string& name) {
        // Inside the lambda a failed assertion leaves just this call, so the remaining forms are
        // still checked.
        ASSERT_TRUE(form) << name;
        // The argument true includes inactive children, so labels hidden at first are searched for
        // the missing-text marker as well.
        for (const engine::Text* text : form->gameObject().GetComponentsInChildren<engine::Text>(true))
            EXPECT_EQ(text->text.find("<NoKey>"), std::string::npos) << name << ": " << text->text;
        UIExtension::CloseUIForm(*ui, *form);
    };
    const UIFormId ids[] = {UIFormId::GameExitForm, UIFormId::CountdownForm, UIFormId::TutorialsForm,
                            UIFormId::GameMaskForm, UIFormId::CopyrightForm, UIFormId::DebugFrom};
    for (UIFormId id : ids)
        check(Open<BaseForm>(id), std::to_string(static_cast<int>(id)));
    DialogParams params;
    // The dialog gets default parameters and the other samples get none. Warnings about missing
    // user data are acceptable here, because the loop at the end looks at errors alone.
    for (const char* name : {"MenuForm", "AboutForm", "DialogForm", "SettingForm"})
        check(OpenSample<BaseForm>(name, std::string(name) == "DialogForm" ? framework::ObjectRef(&params)
                                                                           : framework::ObjectRef()),
              name);
    for (const auto& [level, line] : log.lines())
        EXPECT_NE(level, engine::LogLevel::Error) << line;
}
