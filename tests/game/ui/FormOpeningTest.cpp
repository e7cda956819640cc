// Opening forms by id through table UIForm, on the real form assets of a started game: a
// single-instance form asked for twice before it has loaded opens once, a multi-instance one opens
// twice, a form closed while it fades in fades out from where it stands and closes once, depths
// close up when the middle of three forms closes, and lookups by group.
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/event/EventComponent.h"
#include "framework/ui/UIFormEvents.h"
#include "game/shell/ui/EffectCoinFormData.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/BaseForm.h"
#include "tests/game/procedures/GameFlowFixture.h"

using namespace frimble;
using namespace frimble::flowtest;

namespace {

class FormOpeningTest : public GameFlowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(game->ReachMenu());
        ui = GameEntry::UI.Get();
        ASSERT_TRUE(ui);
    }
    int Count(const std::string& name) const {
        const std::vector<std::string> forms = game->Forms();
        return static_cast<int>(std::count(forms.begin(), forms.end(), name));
    }
    framework::UIComponent* ui = nullptr;
};

}  // namespace

TEST_F(FormOpeningTest, ASingleInstanceFormAskedForTwiceBeforeItLoadsOpensOnce) {
    ASSERT_TRUE(UIExtension::OpenUIForm(*ui, UIFormId::InputMaskForm));
    EXPECT_FALSE(UIExtension::OpenUIForm(*ui, 52)) << "the same form by its number, still loading";
    game->Step(3);
    EXPECT_EQ(Count("InputMaskForm"), 1);
    EXPECT_FALSE(UIExtension::OpenUIForm(*ui, UIFormId::InputMaskForm)) << "and once it is open";
    game->Step(3);
    EXPECT_EQ(Count("InputMaskForm"), 1);
}

TEST_F(FormOpeningTest, AMultiInstanceFormOpensAsOftenAsItIsAskedFor) {
    EXPECT_TRUE(UIExtension::OpenUIForm(*ui, UIFormId::EffectCoinForm, EffectCoinFormData::Create()));
    EXPECT_TRUE(UIExtension::OpenUIForm(*ui, UIFormId::EffectCoinForm, EffectCoinFormData::Create()));
    game->Step(3);
    EXPECT_EQ(Count("EffectCoinForm"), 2);
    game->Step(150);
    EXPECT_EQ(Count("EffectCoinForm"), 0) << "each fades out 2 s after opening";
}

TEST_F(FormOpeningTest, AnIdWithoutARowOpensNothingAndSaysSo) {
    engine::Log::Capture log;
    EXPECT_FALSE(UIExtension::OpenUIForm(*ui, 99));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not load UI form '99' from data table."));
    EXPECT_EQ(UIExtension::GetUIForm(*ui, 99), nullptr);
}

TEST_F(FormOpeningTest, AFormClosedWhileItFadesInFadesOutFromWhereItStandsAndClosesOnce) {
    ASSERT_TRUE(UIExtension::OpenUIForm(*ui, UIFormId::SettingsForm));
    ASSERT_TRUE(game->StepUntil([&] { return game->HasForm("SettingsForm"); }, 10));
    game->Step(6);
    auto* form = dynamic_cast<BaseForm*>(UIExtension::GetUIForm(*ui, UIFormId::SettingsForm));
    ASSERT_TRUE(form);
    const float midway = form->CachedCanvasGroup()->alpha();
    EXPECT_GT(midway, 0.05f);
    EXPECT_LT(midway, 0.95f);
    int closes = 0;
    GameEntry::Event.Get()->Subscribe(
        framework::CloseUIFormCompleteEventArgs::EventId(),
        [&](const framework::ObjectRef&, const framework::EventArgs&) { ++closes; });
    form->Close();
    game->Step(3);
    EXPECT_LT(form->CachedCanvasGroup()->alpha(), midway) << "the fade-out starts from the current alpha";
    form->Close();  // a second close restarts the fade; the form still closes once
    game->Step(30);
    EXPECT_FALSE(game->HasForm("SettingsForm"));
    game->Step(2);
    EXPECT_EQ(closes, 1);
}

TEST_F(FormOpeningTest, ClosingTheMiddleOfThreeFormsMovesTheTopOneDownAStep) {
    // The menu form and the top bar are open (depths 1 and 2 of group Default); the mask goes on top.
    ASSERT_TRUE(UIExtension::OpenUIForm(*ui, UIFormId::InputMaskForm));
    game->Step(3);
    auto depthOf = [&](UIFormId id) {
        auto* form = dynamic_cast<BaseForm*>(UIExtension::GetUIForm(*ui, id));
        return form ? form->Depth() : -1;
    };
    EXPECT_EQ(depthOf(UIFormId::MenuMainForm), 10);
    EXPECT_EQ(depthOf(UIFormId::ConstantForm), 20);
    EXPECT_EQ(depthOf(UIFormId::InputMaskForm), 30);
    UIExtension::CloseUIForm(*ui, *UIExtension::GetUIForm(*ui, UIFormId::ConstantForm));
    EXPECT_EQ(depthOf(UIFormId::MenuMainForm), 10);
    EXPECT_EQ(depthOf(UIFormId::InputMaskForm), 20);
}

TEST_F(FormOpeningTest, AFormIsFoundInEveryGroupOrInItsOwnButNotInAGroupThatDoesNotExist) {
    EXPECT_TRUE(UIExtension::GetUIForm(*ui, UIFormId::ConstantForm));
    EXPECT_TRUE(UIExtension::GetUIForm(*ui, UIFormId::ConstantForm, "Default"));
    EXPECT_FALSE(UIExtension::GetUIForm(*ui, UIFormId::ConstantForm, "Cover"));
    EXPECT_FALSE(UIExtension::GetUIForm(*ui, UIFormId::ConstantForm, "Nowhere"));
    EXPECT_TRUE(UIExtension::HasUIForm(*ui, 2));
}

TEST_F(FormOpeningTest, ADialogConfirmsItselfOnlyWhileAStartUpProcedureRuns) {
    int confirmed = 0;
    DialogParams dialog;
    dialog.Mode = 2;
    dialog.OnClickConfirm = [&](const std::string&) { ++confirmed; };
    UIExtension::OpenDialog(*ui, dialog);
    EXPECT_EQ(confirmed, 0) << "the main procedure shows no dialog and confirms nothing";
    UIExtension::OpenNativeDialog(*ui, dialog);
    EXPECT_EQ(confirmed, 1);
    DialogParams empty;
    UIExtension::OpenNativeDialog(*ui, empty);  // no confirm action: nothing at all
    EXPECT_EQ(confirmed, 1);
}
