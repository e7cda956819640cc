// The hidden panels of the top bar: ten taps on a spot open its panel, nine open nothing, the count
// starts again only when the spot is shown again; the rights notice's lines; the test panel's
// level, coin, log and mediation buttons; and the language window of the in-game debugger.
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/data/SettingComponent.h"
#include "framework/debugger/DebuggerComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/progress/CoinComponent.h"
#include "game/run/LevelComponent.h"
#include "game/services/ChangeLanguageDebuggerWindow.h"
#include "game/services/CodeTest.h"
#include "game/services/ServiceSdks.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/CopyrightForm.h"
#include "game/ui/DebugForm.h"
#include "game/ui/HiddenPanelOpener.h"
#include "game/ui/SplashComponent.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "tests/game/procedures/GameFlowFixture.h"

using namespace frimble;
using namespace frimble::flowtest;

namespace {

// Brings a started game to the menu, where the open top bar holds both tap spots, and works on the
// panels behind them. SetUp keeps raw pointers into that bar, so the tests rely on it staying
// open. Taps calls a spot's click handler directly; a test then counts the opened form by name
// with Count or fetches it by id with Panel, and presses its buttons by passing handler names to
// OnButtonClick. The language window is driven through PressingHost instead, which stands in for
// the debugger's drawing, and the handler parser is tested without a game.
class HiddenPanelsTest : public GameFlowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(game->ReachMenu());
        ui = GameEntry::UI.Get();
        ASSERT_TRUE(ui);
        auto* bar = UIExtension::GetUIForm(*ui, UIFormId::ConstantForm);
        ASSERT_TRUE(bar) << "the top bar carries the tap spots";
        debugSpot = bar->gameObject().GetComponentInChildren<OpenDebug>(true);
        copyrightSpot = bar->gameObject().GetComponentInChildren<OpenCopyright>(true);
        ASSERT_TRUE(debugSpot && copyrightSpot);
    }
    int Count(const std::string& name) const {
        const std::vector<std::string> forms = game->Forms();
        return static_cast<int>(std::count(forms.begin(), forms.end(), name));
    }
    // Gives each click its own frame, then three more for a form that was asked for to load and
    // open. It bypasses the screen, so a cover lying over the spot does not matter here.
    void Taps(HiddenPanelOpener& spot, int n) {
        for (int i = 0; i < n; ++i) {
            spot.OnOpenButtonClick();
            game->Step();
        }
        game->Step(3);
    }
    template <class T>
    T* Panel(UIFormId id) {
        // Null both when the form is not open and when it is open but of another type, so callers
        // assert the result before using it.
        return dynamic_cast<T*>(UIExtension::GetUIForm(*ui, id));
    }

    framework::UIComponent* ui = nullptr;
    OpenDebug* debugSpot = nullptr;
    OpenCopyright* copyrightSpot = nullptr;
};

// Presses the button of the given text the next time the window draws.
class PressingHost final : public framework::IDebuggerDrawHost {
public:
    std::string press;
    // Everything drawn since the host was made, in call order and never cleared; a check on the
    // whole list therefore also proves that nothing was drawn twice.
    std::vector<std::string> drawn;
    bool BeginDraw(const std::string& path) override {
        drawn.push_back("window " + path);
        return true;
    }
    void EndDraw() override {}
    void Label(const std::string& text, bool richText) override {
        drawn.push_back((richText ? "rich " : "label ") + text);
    }
    void BeginHorizontal(const std::string& style) override { drawn.push_back("row " + style); }
    bool Button(const std::string& text, float height) override {
        drawn.push_back("button " + text + " " + std::to_string(static_cast<int>(height)));
        // Compares the old value of press and empties it only on a match, so one request gives one
        // press. With press set to "Chinese Traditional", the Simplified button returns false and
        // leaves it, the Traditional one returns true and clears it, and the English one then
        // compares against an empty string.
        return std::exchange(press, press == text ? std::string() : press) == text;
    }
};

}  // namespace

TEST_F(HiddenPanelsTest, NineTapsOpenNothingTheTenthOpensThePanelAndLaterTapsOpenNoSecond) {
    Taps(*debugSpot, 9);
    EXPECT_EQ(Count("DebugForm"), 0);
    Taps(*debugSpot, 1);
    EXPECT_EQ(Count("DebugForm"), 1);
    Taps(*debugSpot, 3);
    EXPECT_EQ(Count("DebugForm"), 1) << "the panel opens once";

    // Closed, one more tap opens it again: the count is past nine.
    Panel<DebugForm>(UIFormId::DebugFrom)->OnButtonClick("OnCloseButtonClick");
    // Half a second for the closed panel to go away. Thirteen taps have been counted by now, so
    // the next one is the fourteenth.
    game->Step(30);
    ASSERT_EQ(Count("DebugForm"), 0);
    Taps(*debugSpot, 1);
    EXPECT_EQ(Count("DebugForm"), 1);
}

// Hiding the spot one tap short of opening is the sharpest check: had the nine taps been kept, the
// first tap of the second batch would already open the notice.
TEST_F(HiddenPanelsTest, ASpotShownAgainNeedsTenTapsAgain) {
    Taps(*copyrightSpot, 9);
    copyrightSpot->gameObject().SetActive(false);
    copyrightSpot->gameObject().SetActive(true);
    EXPECT_EQ(copyrightSpot->ClickCount(), 0);
    Taps(*copyrightSpot, 9);
    EXPECT_EQ(Count("CopyrightForm"), 0);
    Taps(*copyrightSpot, 1);
    EXPECT_EQ(Count("CopyrightForm"), 1);
}

TEST_F(HiddenPanelsTest, ARealTapOnTheLevelPillCounts) {
    // The level pill sits at the top centre of the 720 x 1280 canvas, 76 units down: on the
    // 540 x 960 window that is (288, 57). The scene-change cover and the splash go first.
    ASSERT_TRUE(game->StepUntil(
        [&] { return !game->HasForm("SceneChangeForm") && SplashComponent::Instance() == nullptr; }));
    for (int i = 0; i < 10; ++i)
        game->Tap(288, 57);
    // The taps went through the window's input, so the click count below shows that each of the
    // ten reached the spot exactly once, with nothing on top taking it.
    game->Step(3);
    EXPECT_EQ(debugSpot->ClickCount(), 10);
    EXPECT_EQ(Count("DebugForm"), 1);
}

TEST_F(HiddenPanelsTest, TheNoticeNamesTheProductAndItsVersion) {
    // Name and version are global to the application, so they are set before the notice opens and
    // put back right after, ahead of the first assertion that could leave the test. The text is
    // read after the reset and must still say Foo: it is composed on opening, not when it is read.
    engine::Application::SetProductName("Foo");
    engine::Application::SetVersion("1.2");
    Taps(*copyrightSpot, 10);
    auto* notice = Panel<CopyrightForm>(UIFormId::CopyrightForm);
    engine::Application::SetProductName({});
    engine::Application::SetVersion({});
    ASSERT_TRUE(notice && notice->context);
    const std::string text = notice->context->text;
    EXPECT_NE(text.find("\n游戏名称 : Foo\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n版本 : 1.2\n"), std::string::npos) << text;
    EXPECT_NE(text.find(notice->rightsHolder), std::string::npos) << text;
    EXPECT_FALSE(notice->rightsHolder.empty()) << "the asset names the rights holder";
}

// An amount counts only if the whole bracket is a number that fits an int. "12x" has a trailing
// letter and 99999999999 is beyond 2147483647, so both keep their name but lose the argument, just
// like empty brackets or none at all.
TEST(DebugFormHandlers, AnAmountIsBoundInTheHandlersName) {
    struct Case {
        const char* handler;
        const char* name;
        std::optional<int> argument;
    };
    const Case cases[] = {
        {"OnChangeLevelButtonClick(1)", "OnChangeLevelButtonClick", 1},
        {"OnChangeCoinButtonClick(-1000)", "OnChangeCoinButtonClick", -1000},
        {"OnCloseButtonClick", "OnCloseButtonClick", std::nullopt},
        {"OnChangeCoinButtonClick()", "OnChangeCoinButtonClick", std::nullopt},
        {"OnChangeCoinButtonClick(12x)", "OnChangeCoinButtonClick", std::nullopt},
        {"OnChangeCoinButtonClick(99999999999)", "OnChangeCoinButtonClick", std::nullopt},
    };
    for (const Case& c : cases) {
        const DebugForm::BoundCall call = DebugForm::ParseHandler(c.handler);
        EXPECT_EQ(call.name, c.name) << c.handler;
        EXPECT_EQ(call.argument, c.argument) << c.handler;
    }
}

TEST_F(HiddenPanelsTest, TheTestPanelMovesTheLevelAndTheWallet) {
    Taps(*debugSpot, 10);
    auto* panel = Panel<DebugForm>(UIFormId::DebugFrom);
    ASSERT_TRUE(panel);
    LevelComponent* level = GameEntry::Level.Get();
    CoinComponent* coin = GameEntry::Coin.Get();
    EXPECT_TRUE(panel->OnButtonClick("OnChangeLevelButtonClick(1)"));
    EXPECT_EQ(level->ShowPlayerLevel(), 2);
    // The fallback 0 is no level the panel can reach, so a missing key fails the check as surely
    // as a wrong value.
    EXPECT_EQ(Stored().value("Setting.GameLevel", 0), 2) << "stored at once";
    panel->OnButtonClick("OnChangeLevelButtonClick(-1)");
    // From level 2 the first step down reaches 1 and this second one must leave it there.
    panel->OnButtonClick("OnChangeLevelButtonClick(-1)");
    EXPECT_EQ(level->ShowPlayerLevel(), 1) << "never below level 1";

    // Later checks are relative to this start. A wallet of 100 would go to 1100 and then to -3900,
    // since the second change takes 5000 from the raised sum.
    const int coins = coin->GetAllCoin();
    panel->OnButtonClick("OnChangeCoinButtonClick(1000)");
    EXPECT_EQ(coin->GetAllCoin(), coins + 1000);
    panel->OnButtonClick("OnChangeCoinButtonClick(-5000)");
    EXPECT_EQ(coin->GetAllCoin(), coins - 4000) << "no lower bound";

    engine::Log::Capture log;
    EXPECT_FALSE(panel->OnButtonClick("OnChangeCoinButtonClick")) << "an amount button without its amount";
}

TEST_F(HiddenPanelsTest, TheTestPanelOpensTheDebuggerAndTheMediationDebugger) {
    Taps(*debugSpot, 10);
    auto* panel = Panel<DebugForm>(UIFormId::DebugFrom);
    ASSERT_TRUE(panel);
    framework::DebuggerComponent* debugger = GameEntry::Debugger.Get();
    // The window has to start closed, or the check after the button would pass without the button
    // doing anything.
    ASSERT_FALSE(debugger->ActiveWindow());
    panel->OnButtonClick("OnLogFormButtonClick");
    EXPECT_TRUE(debugger->ActiveWindow());

    // The cast succeeds only while the game runs on the simulated network, whose counter and text
    // make the opened mediation debugger observable.
    auto network =
        std::dynamic_pointer_cast<sdk::SimulatedAdNetwork>(game->world->Service<ServiceSdks>().mediation);
    ASSERT_TRUE(network);
    panel->OnButtonClick("OnMediationDebugButtonClick");
    EXPECT_EQ(network->mediationDebuggerShows(), 1);
    EXPECT_NE(network->mediationDebuggerText().find("Mediation debugger: initialised"), std::string::npos)
        << network->mediationDebuggerText();
}

TEST_F(HiddenPanelsTest, TheLanguageWindowStoresTheLanguageAtOnceAndRestartsAtItsNextUpdate) {
    framework::DebuggerComponent* debugger = GameEntry::Debugger.Get();
    ASSERT_TRUE(debugger->GetDebuggerWindow(ChangeLanguageDebuggerWindow::kPath)) << "registered by the game";
    PressingHost host;
    debugger->SetDrawHost(&host);
    ASSERT_TRUE(debugger->SelectDebuggerWindow(ChangeLanguageDebuggerWindow::kPath));
    debugger->SetActiveWindow(true);
    game->Step();
    // One frame gives exactly one pass over the window: title, box row, then the three languages
    // in this order, each button 30 high.
    EXPECT_EQ(host.drawn,
              (std::vector<std::string>{"window Other/Change Language", "rich <b>Change Language</b>",
                                        "row box", "button Chinese Simplified 30",
                                        "button Chinese Traditional 30", "button English 30"}));

    host.press = "Chinese Traditional";
    // The window draws after it updates: the press is in this frame, the restart in the next.
    game->Step();
    EXPECT_EQ(GameEntry::Localization.Get()->GetLanguage(), framework::Language::ChineseTraditional);
    EXPECT_EQ(Stored().value("Setting.Language", ""), "ChineseTraditional");
    EXPECT_FALSE(GameRestart::Requested());
    game->Step();
    EXPECT_TRUE(GameRestart::Requested());
    // The host lives on this test's stack while the debugger holds a plain pointer to it, so the
    // pointer is taken back before the host goes out of scope.
    debugger->SetDrawHost(nullptr);
}

TEST_F(HiddenPanelsTest, TheCodeTestLogsFromOneLoopPerActivation) {
    engine::GameObject& object = game->world->CreateGameObject("CodeTest");
    // Switched off before the component is added, so that the first activation, and with it the
    // first loop, starts only once the log is being captured.
    object.SetActive(false);
    object.AddComponent<test_code::CodeTest>();
    engine::Log::Capture log;
    auto logged = [&] {
        return std::count_if(log.lines().begin(), log.lines().end(),
                             [](const auto& line) { return line.second == "FFF"; });
    };
    object.SetActive(true);
    game->Step(150);  // 2.5 s: at 0, 1 and 2 s
    EXPECT_EQ(logged(), 3);
    object.SetActive(false);
    object.SetActive(true);  // a new loop logs at once; the old one ended with its activation
    // The new loop adds three lines at 0, 1 and 2 s of its own time. A surviving first loop would
    // also log at its 3 and 4 s marks within these frames and push the total past six.
    game->Step(150);
    EXPECT_EQ(logged(), 6);
    object.SetActive(false);
    game->Step(150);
    EXPECT_EQ(logged(), 6) << "deactivated: no loop runs";
}
