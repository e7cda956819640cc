// The run screen, the emoji meter, the settle step and the success form in a started game, with the
// simulated advert network: the settle step acts once per run, the multiplier is the band where the
// marker stands, a rewarded advert pays only when it plays to the end, leaving happens once, and the
// skin progress adds 40 points a won level.
#include <fstream>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/ui/UIFormEvents.h"
#include "game/progress/CoinComponent.h"
#include "game/progress/SkinComponent.h"
#include "game/run/CameraRigComponent.h"
#include "game/run/GameComponent.h"
#include "game/run/LevelComponent.h"
#include "game/run/SettleComponent.h"
#include "game/run/entities/Frimble.h"
#include "game/services/SDKComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/events/GameEndEventArgs.h"
#include "game/shell/extensions/VectorUIExtension.h"
#include "game/shell/ui/EffectCoinFormData.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/EffectCoinForm.h"
#include "game/ui/EmojiSliderForm.h"
#include "game/ui/GameMainForm.h"
#include "game/ui/GameSuccessForm.h"
#include "game/ui/SplashComponent.h"
#include "game/ui/UnlockSkinForm.h"
#include "tests/game/ui/RunFormsFixture.h"

using namespace frimble;
using namespace frimble::flowtest;

namespace {

// The multiplier button's centre in window pixels: (0, -270) from the middle of the 720 x 1280
// canvas, 0.75 on this 540 x 960 screen; the base button's at (0, -430).
constexpr float kMultipleButtonY = 480 + 270 * 0.75f;
// The same conversion: 430 canvas units are 322.5 window pixels, so the button is at y = 802.5.
// The offset is added because window y grows downward while canvas y grows upward. Both buttons
// are tapped at x = 270, the middle of the 540-pixel width.
constexpr float kBaseButtonY = 480 + 430 * 0.75f;

// Drives a run to its success form by calling the settle step directly, without playing the level.
// Launch comes first in each test, since it sets `ui` and starts the game whose components the
// helpers use.
class ResultFormsTest : public RunFormsTest {
protected:
    // A won run with `baseCoin` as the level's base coin, settled, up to the success form.
    GameSuccessForm* Win(int baseCoin) {
        // A fatal failure inside StartRun returns from StartRun alone and Win goes on, so callers
        // have to check the pointer Win returns.
        StartRun();
        // A known base coin makes the expected sums simple: with 30, the bands 2, 4 and 5 show 60,
        // 120 and 150.
        GameEntry::Coin.Get()->SetLevelBaseCoin(baseCoin);
        SettleComponent* settle = GameEntry::Settle.Get();
        // The outcome has to be set before PlaySettle; without it the settle step takes the
        // failure branch and opens GameFailedForm.
        settle->SetIsSuccess();
        settle->PlaySettle();
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value. If the form doesn't come, the lookup below yields null.
        EXPECT_TRUE(game->StepUntil([&] { return game->HasForm("GameSuccessForm"); }, 60));
        // Past the fade-in.
        game->Step(20);
        return dynamic_cast<GameSuccessForm*>(UIExtension::GetUIForm(*ui, UIFormId::GameSuccessForm));
    }
    static std::string TextOf(const engine::WeakRef<engine::Text>& text) { return text.Get()->text; }
    static float MarkX(const GameSuccessForm& form) { return form.multipleMark.Get()->localPosition().x; }
    // Writes back the whole position with just x changed, so the marker keeps its height and
    // depth. Its speed is untouched: from the next frame it moves on from the new place in its
    // current direction.
    static void SetMarkX(GameSuccessForm& form, float x) {
        engine::Vector3 p = form.multipleMark.Get()->localPosition();
        p.x = x;
        form.multipleMark.Get()->set_localPosition(p);
    }
    // Names of the sent events whose "Level" parameter equals `level`, in sending order. The match
    // is on the exact text, so "00001" and "0001" select different events of the same level.
    static std::vector<std::string> CustomEvents(const std::string& level) {
        std::vector<std::string> names;
        for (const auto& event : GameEntry::SDK.Get()->SentCustomEvents()) {
            // Events without a "Level" parameter are passed over.
            auto it = event.parameters.find("Level");
            if (it != event.parameters.end() && it->second == level)
                names.push_back(event.missionName);
        }
        return names;
    }
    int Wallet() const { return GameEntry::Coin.Get()->GetAllCoin(); }
};

// PlaySettle is called three times in the first run: twice in one frame and once after the form
// has opened. Both the end event and the form must still come once.
TEST_F(ResultFormsTest, ASecondSettleInOneRunDoesNothingAndAfterInitTheFailureBranchOpensItsForm) {
    Launch();
    StartRun();
    int endEvents = 0;
    GameEntry::Event.Get()->Subscribe(
        GameEndEventArgs::EventId(),
        [&](const framework::ObjectRef&, const framework::EventArgs&) { ++endEvents; });
    SettleComponent* settle = GameEntry::Settle.Get();
    settle->SetIsSuccess();
    settle->PlaySettle();
    settle->PlaySettle();
    game->Step(3);
    EXPECT_TRUE(game->HasForm("InputMaskForm")) << "the mask is asked for at once";
    // At 60 frames a second the half-second delay is 30 frames. 3 + 22 = 25 frames are still short
    // of it, and the 20 allowed below reach frame 45.
    game->Step(22);
    EXPECT_FALSE(game->HasForm("GameSuccessForm")) << "not before half a second";
    ASSERT_TRUE(game->StepUntil([&] { return game->HasForm("GameSuccessForm"); }, 20));
    settle->PlaySettle();
    // A full second, twice the opening delay, so that a second success form would have had time to
    // appear.
    game->Step(60);
    const std::vector<std::string> forms = game->Forms();
    // Counted in the list because HasForm can't tell one open form from two.
    EXPECT_EQ(std::count(forms.begin(), forms.end(), "GameSuccessForm"), 1);
    EXPECT_EQ(endEvents, 1);

    // Another run: the failure form is opened 0.02 s later.
    settle->Init();
    // Init has cleared both the once-per-run guard and the success flag: this call acts again, and
    // with no SetIsSuccess before it the run counts as failed.
    settle->PlaySettle();
    EXPECT_TRUE(settle->IsSettling());
    EXPECT_EQ(endEvents, 1) << "fired at the next frame's event dispatch";
    // The 0.02 s delay is little more than one frame, so five frames cover both the event dispatch
    // and the opening of the form.
    game->Step(5);
    EXPECT_EQ(endEvents, 2);
    EXPECT_TRUE(game->HasForm("GameFailedForm"));
}

TEST_F(ResultFormsTest, TheMultiplierIsTheBandUnderTheMarkerAndTheMarkerTurnsPastEitherBound) {
    struct Band {
        float x;
        int multiple;
    };
    // The values straddle each edge of the bands. A band holds its lower edge but not its upper
    // one: -49 already gives 5, while 49 already gives 4. MultipleOf is static, so this part needs
    // no launched game.
    for (const Band& b :
         {Band{-170, 2}, Band{-118.7f, 2}, Band{-118.6f, 4}, Band{-49.1f, 4}, Band{-49, 5}, Band{0, 5},
          Band{48.9f, 5}, Band{49, 4}, Band{118.5f, 4}, Band{118.6f, 2}, Band{155, 2}})
        EXPECT_EQ(GameSuccessForm::MultipleOf(b.x), b.multiple) << b.x;

    Launch();
    GameSuccessForm* form = Win(30);
    ASSERT_TRUE(form);
    EXPECT_EQ(TextOf(form->getBaseCoinText), "30");
    // The expected texts are the base coin 30 times the band: 0 gives 5 and 150, -130 gives 2 and
    // 60, 100 gives 4 and 120. A step of about 6.7 units either way crosses no edge from these
    // places; -130, for instance, gets no nearer than -123.3.
    struct Label {
        float x;
        const char* text;
    };
    // One frame moves the marker 400 / 60 units: it stays in the band.
    for (const Label& l : {Label{0, "150"}, Label{-130, "60"}, Label{100, "120"}}) {
        SetMarkX(*form, l.x);
        game->Step();
        EXPECT_EQ(TextOf(form->getMultipleCoinText), l.text) << l.x;
    }
    SetMarkX(*form, 140);
    // The marker has to head toward +x before it is put past that bound. If it is heading toward
    // -x, it first crosses some 300 units to the other bound and turns there, about 45 frames,
    // well within 120.
    ASSERT_TRUE(game->StepUntil([&] { return form->MarkMoveSpeed() > 0; }, 120));
    SetMarkX(*form, 156);
    game->Step();
    EXPECT_FLOAT_EQ(form->MarkMoveSpeed(), -400);
    // The turn comes before the move in the same frame: 156 - 6.67 = 149.33. Moving first would
    // have carried the marker further out.
    EXPECT_NEAR(MarkX(*form), 156 - 400.0f / 60, 1e-3f);
}

// Three networks: an advert that plays to the end, one closed early and one that fails to load.
// Each case launches the game anew, so the pointers and the starting level are read again inside
// the loop.
TEST_F(ResultFormsTest, TheRewardedMultiplierPaysOnlyAnAdvertPlayedToTheEnd) {
    struct Case {
        const char* adverts;
        bool pays;
    };
    for (const Case& c : {Case{kPlaysToTheEnd, true},
                          Case{R"({"loadSeconds": 0, "advertSeconds": 0.5, "closeEarlyRate": 1})", false},
                          Case{R"({"loadFailRate": 1})", false}}) {
        SCOPED_TRACE(c.adverts);
        Launch(c.adverts);
        // Read before the win, because leaving the success form raises the shown level.
        const int level = GameEntry::Level.Get()->ShowPlayerLevel();
        GameSuccessForm* form = Win(30);
        ASSERT_TRUE(form);
        // Read with the success form already open, so the later comparisons measure what the
        // buttons add and nothing that was paid earlier.
        const int before = Wallet();
        // The marker heads toward -x when the button is pressed.
        ASSERT_TRUE(game->StepUntil([&] { return form->MarkMoveSpeed() < 0; }, 120));
        // The middle leaves the longest way to either bound, so the turn checked for the failed
        // cases can come from the advert's result first.
        SetMarkX(*form, 0);
        game->Tap(270, kMultipleButtonY);
        if (c.pays) {
            // A speed of zero is the sign that the reward has arrived. The marker may have moved
            // since the tap, so the multiplier is worked out from where it stopped and not from
            // the 0 set above.
            ASSERT_TRUE(game->StepUntil([&] { return form->MarkMoveSpeed() == 0; }, 300));
            const float stoppedAt = MarkX(*form);
            const int multiple = GameSuccessForm::MultipleOf(stoppedAt);
            EXPECT_EQ(form->MultipleCount(), multiple);
            // The coins take half a second, 30 frames: after 20 they are not yet in the wallet,
            // after 40 they are. A marker stopped in the middle band adds 30 * 5 = 150.
            game->Step(20);
            EXPECT_EQ(Wallet(), before) << "the coins land half a second after the fly starts";
            game->Step(20);
            EXPECT_EQ(Wallet(), before + 30 * multiple);
            EXPECT_FLOAT_EQ(MarkX(*form), stoppedAt) << "the marker stays where the advert stopped it";
            // No second tap here: after a paid reward the form leaves for the next level by
            // itself.
            ASSERT_TRUE(game->StepUntil([&] { return game->Procedure() == "ProcedureMenu"; }, 120));
            EXPECT_EQ(GameEntry::Level.Get()->ShowPlayerLevel(), level + 1);
            EXPECT_EQ(Stored()[Constant::Setting::GameLevel], level + 1);
            EXPECT_EQ(Stored()[Constant::Setting::GameCoin], before + 30 * multiple);
        } else {
            // The result turns the marker toward +x before it reaches the -x bound by itself.
            ASSERT_TRUE(game->StepUntil([&] { return form->MarkMoveSpeed() > 0; }, 120));
            // Full speed toward +x means the marker runs again and the player can retry or leave.
            EXPECT_FLOAT_EQ(form->MarkMoveSpeed(), 400);
            EXPECT_GT(MarkX(*form), -GameSuccessForm::kMarkBound) << "turned by the result, not by the bound";
            // A second is twice the time the coins need to land, so a payment made by mistake
            // would show in the wallet by now.
            game->Step(60);
            EXPECT_EQ(Wallet(), before);
            EXPECT_FALSE(form->IsLeaving());
            EXPECT_EQ(game->Procedure(), "ProcedureMain");
            // The buttons still work: the base button leaves with nothing more. (Level 1's skin
            // offer, open over the form by now, is claimed first.)
            if (auto* offer =
                    dynamic_cast<UnlockSkinForm*>(UIExtension::GetUIForm(*ui, UIFormId::UnlockSkinForm))) {
                // While the offer is open the success form's parts are hidden and take no touch,
                // so the base button can be tapped only after the claim has closed it and the
                // parts are back.
                offer->OnClaimFreeButtonClick();
                game->Step(30);
            }
            game->Tap(270, kBaseButtonY);
            ASSERT_TRUE(game->StepUntil([&] { return game->Procedure() == "ProcedureMenu"; }, 120));
            EXPECT_EQ(Wallet(), before);
            EXPECT_EQ(GameEntry::Level.Get()->ShowPlayerLevel(), level + 1);
        }
    }
}

TEST_F(ResultFormsTest, ARewardThatArrivesAfterTheBaseButtonLeftPaysNothingAndTheLevelAdvancesOnce) {
    Launch(R"({"loadSeconds": 0.5, "advertSeconds": 0.5})");
    const int level = GameEntry::Level.Get()->ShowPlayerLevel();
    GameSuccessForm* form = Win(30);
    ASSERT_TRUE(form);
    const int before = Wallet();
    // The advert plays for half a second, so its result can come no sooner than 30 frames after
    // this tap. The base button is tapped at once and the form is already leaving when the reward
    // arrives.
    game->Tap(270, kMultipleButtonY);
    game->Tap(270, kBaseButtonY);
    EXPECT_TRUE(form->IsLeaving());
    // ProcedureMain is current during a run as well as under the menu, so the name alone would not
    // show that the next level's menu has come; the menu form has to be open too.
    ASSERT_TRUE(game->StepUntil(
        [&] { return game->Procedure() == "ProcedureMain" && game->HasForm("MenuMainForm"); }, 600));
    // Two more seconds exceed the advert's loading and playing time of one second together, so a
    // late reward has had its chance to pay or to advance the level again.
    game->Step(120);
    EXPECT_EQ(Wallet(), before);
    EXPECT_EQ(GameEntry::Level.Get()->ShowPlayerLevel(), level + 1);
    EXPECT_EQ(Stored()[Constant::Setting::GameLevel], level + 1);
}

TEST_F(ResultFormsTest, TheRunScreenCountsEveryStartAndTheRestartAsksForAnInterstitial) {
    Launch();
    // Drops what the launch itself has sent, so that the lists compared below hold the events of
    // this start alone.
    GameEntry::SDK.Get()->ClearSentEvents();
    StartRun();
    // The first start of a level sends two events, "level start" and "level start, first time".
    // The start after the restart sends the first one alone, although the start count goes up both
    // times.
    EXPECT_EQ(CustomEvents("00001"), (std::vector<std::string>{"关卡开始", "关卡开始第一次"}));
    EXPECT_EQ(GameEntry::Level.Get()->GetLevelStartCount(1), 1);
    auto* screen = dynamic_cast<GameMainForm*>(UIExtension::GetUIForm(*ui, UIFormId::GameMainForm));
    ASSERT_TRUE(screen);
    GameEntry::SDK.Get()->ClearSentEvents();
    // Calls the handler by its name instead of tapping. The event and the data node are checked
    // with no frame in between, so the handler has to write both before it returns.
    screen->OnButtonClick("OnRestartButtonClick");
    EXPECT_EQ(CustomEvents("0001"), (std::vector<std::string>{"LevelFailedWithRefresh"}));
    EXPECT_TRUE(
        GameEntry::DataNode.Get()->GetDataValue<framework::VarBoolean>(Constant::DataNode::SkipMenuScene));
    ASSERT_TRUE(game->StepUntil([&] { return game->Procedure() == "ProcedureMenu"; }, 60));
    ASSERT_TRUE(game->ReachMenu());
    // StartRun taps the middle of the screen and needs the menu free to take the tap, so the scene
    // change form has to be gone first.
    ASSERT_TRUE(game->StepUntil([&] { return !game->HasForm("SceneChangeForm"); }, 120));
    EXPECT_EQ(GameEntry::Level.Get()->ShowPlayerLevel(), 1) << "a restart keeps the level";
    GameEntry::SDK.Get()->ClearSentEvents();
    StartRun();
    EXPECT_EQ(CustomEvents("00001"), (std::vector<std::string>{"关卡开始"}));
    EXPECT_EQ(GameEntry::Level.Get()->GetLevelStartCount(1), 2);
}

TEST_F(ResultFormsTest, TheMeterFillsWithTheValueAndRedrawsItsFacesOnlyWhenTheBandChanges) {
    Launch();
    // The finish eater's request goes through the forms' opener; the opened logic comes back to it
    // with its user data, as the slider it talks to.
    IEmojiSlider* opened = nullptr;
    // Subscribed before the request so that its success event can't be missed. Other forms raise
    // the same event, so the handler takes only the one whose user data is `ui`, the object passed
    // to Open below.
    GameEntry::Event.Get()->Subscribe(framework::OpenUIFormSuccessEventArgs::EventId(),
                                      [&](const framework::ObjectRef&, const framework::EventArgs& e) {
                                          const auto& success =
                                              static_cast<const framework::OpenUIFormSuccessEventArgs&>(e);
                                          if (success.UserData().As<framework::UIComponent>() == ui)
                                              opened = dynamic_cast<IEmojiSlider*>(success.Logic());
                                      });
    EmojiMeter::Open(framework::ObjectRef(ui));
    ASSERT_TRUE(game->StepUntil([&] { return opened != nullptr; }, 30));
    auto* meter = dynamic_cast<EmojiSliderForm*>(UIExtension::GetUIForm(*ui, UIFormId::EmojiSliderForm));
    ASSERT_TRUE(meter);
    // The form is converted to the interface before the comparison, so both sides point to the
    // same base part of the object.
    EXPECT_EQ(opened, static_cast<IEmojiSlider*>(meter));
    ASSERT_EQ(meter->emojiGroup.size(), 3u);
    game->Step(5);
    // The sprite names of the three faces now, read afresh at each call; a face without a sprite
    // gives an empty name.
    auto faces = [&] {
        std::vector<std::string> names;
        for (const auto& face : meter->emojiGroup)
            names.push_back(face.Get()->sprite ? face.Get()->sprite->name : "");
        return names;
    };
    const std::vector<std::string> authored = faces();
    EXPECT_EQ(authored, (std::vector<std::string>{"emo1", "emo3", "emo5"}));
    struct Case {
        float value;
        int level;
        std::vector<std::string> faces;
    };
    // Each level reached swaps one more face for its even-numbered picture: 0.1 turns emo1 into
    // emo2, 0.5 turns emo3 into emo4, and 1 turns emo5 into emo6. A value of 1.3 stays on level 3
    // and the fill stops at 1.
    const Case cases[] = {
        {0.05f, 0, {"emo1", "emo3", "emo5"}}, {0.1f, 1, {"emo2", "emo3", "emo5"}},
        {0.3f, 1, {"emo2", "emo3", "emo5"}},  {0.5f, 2, {"emo2", "emo4", "emo5"}},
        {1.0f, 3, {"emo2", "emo4", "emo6"}},  {1.3f, 3, {"emo2", "emo4", "emo6"}},
    };
    for (const Case& c : cases) {
        meter->SetValue(c.value);
        EXPECT_EQ(meter->Level(), c.level) << c.value;
        EXPECT_FLOAT_EQ(meter->emojiSlider.Get()->fillAmount(), std::min(c.value, 1.0f)) << c.value;
        EXPECT_EQ(faces(), c.faces) << c.value;
    }
    // Within one band nothing is redrawn: a face changed by hand stays as it is.
    meter->emojiGroup[0].Get()->sprite = nullptr;
    // The last value set was 1.3, so 1.2 is still level 3 and the sprite cleared by hand must stay
    // cleared. A redraw would put emo2 back.
    meter->SetValue(1.2f);
    EXPECT_EQ(meter->emojiGroup[0].Get()->sprite, nullptr);
}

TEST_F(ResultFormsTest, AWonLevelAddsFortyPointsOfSkinProgressAndLevelOneOpensTheSkinRewardForm) {
    struct Case {
        int level;
        bool opensReward;
    };
    for (const Case& c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.level);
        Launch();
        // Set before the win, because the level decides whether the skin reward form opens.
        GameEntry::Level.Get()->SetShowLevel(c.level);
        SkinComponent* skins = GameEntry::Skin.Get();
        // Starting from 0 makes the 40 checked below the gain of exactly one win.
        skins->InitFrimbleUnlockingPercent(0);
        engine::Log::Capture log;
        GameSuccessForm* form = Win(10);
        ASSERT_TRUE(form);
        // Two seconds let the bar finish filling and, on level 1, let the reward form open over
        // it.
        game->Step(120);
        EXPECT_EQ(skins->GetFrimbleUnlockingPercent(), 40);
        EXPECT_EQ(Stored()[Constant::Setting::SkinFrimbleUnlockingPercent], 40);
        // The text and the stored progress part on level 1: the bar runs to 100% to announce the
        // reward, while the component and the settings hold 40 as on any other level.
        EXPECT_EQ(TextOf(form->unlockPercentTex), c.opensReward ? "100%" : "40%");
        EXPECT_EQ(game->HasForm("UnlockSkinForm"), c.opensReward);
        // The parts of the success form stay hidden while the reward form is open over it.
        ASSERT_EQ(form->hideWhenOpenUnlockSkinForm.size(), 1u);
        EXPECT_FLOAT_EQ(form->hideWhenOpenUnlockSkinForm[0].Get()->alpha(), c.opensReward ? 0 : 1);
        EXPECT_EQ(Stored()[Constant::Setting::GameLevel], c.level + 1)
            << "the next level is stored at opening";
        EXPECT_TRUE(game->HasForm("ConstantForm")) << "the top bar is open again";
    }
}

// While the skin reward form is on its way the success form's parts are hidden, and a hidden button
// takes no touch: a tap on it would leave the form and let the reward form open over the menu.
TEST_F(ResultFormsTest, TheSuccessFormsHiddenPartsTakeNoTouchUntilTheyAreShownAgain) {
    Launch();
    // On level 2 a win opens no skin offer, so the parts are hidden and shown by the two calls
    // below and by nothing else.
    GameEntry::Level.Get()->SetShowLevel(2);
    GameEntry::Skin.Get()->InitFrimbleUnlockingPercent(0);
    GameSuccessForm* form = Win(10);
    ASSERT_TRUE(form);
    form->CloseHideWhenOpenUnlockSkinForm();
    game->Tap(270, kBaseButtonY);
    game->Step(30);
    EXPECT_FALSE(form->IsLeaving()) << "the hidden base button took the tap";
    EXPECT_EQ(game->Procedure(), "ProcedureMain");
    form->ShowHideWhenOpenUnlockSkinForm();
    // The same tap at the same place now works, which shows that the earlier one failed because
    // the button was hidden and not because it missed.
    game->Tap(270, kBaseButtonY);
    EXPECT_TRUE(form->IsLeaving());
}

// A base button pressed while the skin bar is still filling leaves at once: the bar reaching 100 %
// afterwards opens no offer over the next level's menu.
TEST_F(ResultFormsTest, LeavingBeforeTheSkinBarFillsOpensNoOfferOverTheNextMenu) {
    Launch();
    GameSuccessForm* form = Win(10);
    ASSERT_TRUE(form);
    // Level 1 is the level whose win brings the skin offer, and Win has stepped just 20 frames
    // past the opening, so the bar is still on its way to 100%.
    game->Tap(270, kBaseButtonY);
    ASSERT_TRUE(form->IsLeaving());
    ASSERT_TRUE(game->StepUntil(
        [&] { return game->Procedure() == "ProcedureMain" && game->HasForm("MenuMainForm"); }, 600));
    // As long as the wait after which the offer is open when nobody leaves the form, so an offer
    // still pending would be seen here.
    game->Step(120);
    EXPECT_FALSE(game->HasForm("UnlockSkinForm"));
}

TEST_F(ResultFormsTest, ASoldPartFliesThreeCoinsFromWhereItStandsOnScreenToTheTopBar) {
    Launch();
    StartRun();
    GameComponent* run = GameEntry::Game.Get();
    Frimble* part = run->GetFrimbleControl().PartAt(0);
    ASSERT_TRUE(part);
    // Holds copies of the forms' data, so the checks don't depend on a flight form still being
    // open.
    std::vector<EffectCoinFormData> flights;
    GameEntry::Event.Get()->Subscribe(
        framework::OpenUIFormSuccessEventArgs::EventId(),
        [&](const framework::ObjectRef&, const framework::EventArgs& e) {
            const auto& opened = static_cast<const framework::OpenUIFormSuccessEventArgs&>(e);
            // Every opened form raises this event; those that are not coin flights, or carry no
            // data, are skipped.
            if (auto* fly = dynamic_cast<EffectCoinForm*>(opened.Logic()); fly && fly->Data())
                flights.push_back(*fly->Data());
        });
    // Position and value are read before Sell, so nothing the sale does to the part can change
    // what is expected.
    const engine::Vector3 where = part->CachedTransform().position();
    CameraRigComponent* rig = GameEntry::CameraRig.Get();
    // The expected start is worked out as a world point seen by the main camera and placed on the
    // canvas root through the UI camera.
    const engine::Vector3 expectedStart = VectorExtension::World2UI(
        where, rig->MainCamera(), *ui->InstanceRoot()->GetComponent<engine::RectTransform>(),
        rig->UiCamera());
    const engine::Vector3 topBarCoin =
        GameEntry::DataNode.Get()->GetDataValue<framework::VarVector3>(Constant::DataNode::CoinFlyEndPos);
    const int before = Wallet();
    const int value = part->GetCoinValue();
    part->Sell({1, 0, 0});
    game->Step(5);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].count, 3);
    EXPECT_EQ(flights[0].type, 1);
    EXPECT_NEAR((flights[0].startPoint - expectedStart).Magnitude(), 0, 1e-3f);
    EXPECT_NEAR((flights[0].endPoint - topBarCoin).Magnitude(), 0, 1e-3f);
    // Without this the end point check above would also hold if both points were zero because
    // nothing had written the node.
    EXPECT_GT((topBarCoin - engine::Vector3{0, 0, 0}).Magnitude(), 0)
        << "the top bar wrote where its coin is";
    // With the 5 frames above this makes 35, just past the 30 that the coins need to land.
    game->Step(30);
    EXPECT_EQ(Wallet(), before + value) << "the sale pays half a second later";
}

}  // namespace
