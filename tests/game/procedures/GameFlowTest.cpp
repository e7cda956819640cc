// The game from launch to a run: the procedures in their order (the launch entered at the end of
// frame 1), the splash that hides once the menu opens, a tap that starts the run in the main scene,
// the scene change's timer (one request per change, a long frame not cut short), what a first launch
// stores, and settings that survive a relaunch.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "framework/data/SettingComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/procedures/ProcedureMain.h"
#include "game/procedures/ProcedureMenu.h"
#include "game/run/GameComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/VibrationComponent.h"
#include "game/shell/sound/SoundExtension.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/SettingsForm.h"
#include "game/ui/SplashComponent.h"
#include "tests/game/procedures/GameFlowFixture.h"

using namespace frimble;
using namespace frimble::flowtest;

namespace Key = Constant::Setting;

namespace {

// The device language for the processes a test starts.
class Locale {
public:
    // LC_ALL and LC_MESSAGES take precedence over LANG, so all three are saved and cleared before
    // LANG alone is set. Otherwise the language of the machine running the test could win over
    // `lang`.
    explicit Locale(const char* lang) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            // The value is copied into a string before unsetenv, which may invalidate the pointer
            // from getenv. nullopt marks a variable that was not set, as distinct from one set to
            // an empty text.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        setenv("LANG", lang, 1);
    }
    // Variables that were absent are removed again, not left empty. A Locale local to a test ends
    // before the fixture does, so the game is torn down with the original environment back in
    // place.
    ~Locale() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace

TEST_F(GameFlowTest, TheLaunchIsEnteredAtTheEndOfTheFirstFrameAndTheChainReachesTheMenuForm) {
    // The fixture's constructor has already started the game but stepped no frame, so no procedure
    // is current yet.
    EXPECT_EQ(game->Procedure(), "");
    game->Step();
    EXPECT_EQ(game->Procedure(), "ProcedureLaunch");
    std::vector<std::string> seen{"ProcedureLaunch"};
    // The predicate runs before each frame and once after the last, so every change visible at a
    // frame's end is recorded. `seen` starts with one entry because back() needs a non-empty
    // vector.
    ASSERT_TRUE(game->StepUntil([&] {
        if (seen.back() != game->Procedure())
            seen.push_back(game->Procedure());
        return game->Procedure() == "ProcedureMain" && game->HasForm("MenuMainForm");
    }));
    // ProcedureChangeScene appears twice, once on the way into the menu scene and once into the
    // main scene.
    EXPECT_EQ(seen, (std::vector<std::string>{"ProcedureLaunch", "ProcedureSplash", "ProcedureInitResources",
                                              "ProcedurePreload", "ProcedureChangeScene", "ProcedureMenu",
                                              "ProcedureChangeScene", "ProcedureMain"}));
    EXPECT_TRUE(game->HasForm("ConstantForm"));
    auto* scenes = GameEntry::Scene.Get();
    ASSERT_TRUE(scenes);
    EXPECT_TRUE(scenes->SceneIsLoaded("Assets/GameMain/Scenes/Release/Main.scene"));
    EXPECT_FALSE(scenes->SceneIsLoaded("Assets/GameMain/Scenes/Release/Menu.scene"));
}

TEST_F(GameFlowTest, TheSplashHidesOnceTheMenuOpensAndATapStartsTheRunInTheMainScene) {
    game->Step(30);
    SplashComponent* splash = SplashComponent::Instance();
    ASSERT_TRUE(splash) << "the splash shows from the first frame";
    ASSERT_TRUE(game->ReachMenu());
    // The cover of the change into the main scene fades out and closes.
    ASSERT_TRUE(game->StepUntil([&] { return !game->HasForm("SceneChangeForm"); }, 120));
    ASSERT_TRUE(game->StepUntil([] { return SplashComponent::Instance() == nullptr; }, 120))
        << "the splash fills, fades and destroys itself";
    GameComponent* run = GameEntry::Game.Get();
    ASSERT_TRUE(run);
    // The tap must wait for the hand: reaching the menu form does not by itself show that the
    // level is built. The default limit of 600 frames is 10 s of game time.
    ASSERT_TRUE(game->StepUntil([&] { return run->GetHand() != nullptr; }))
        << "the level scene builds the hand";
    // Checked before the tap, so that the start seen afterwards can only follow from it.
    EXPECT_FALSE(run->IsGameStart());

    game->Tap(270, 600);
    ASSERT_TRUE(game->StepUntil([&] { return run->IsGameStart(); }, 60));
    EXPECT_EQ(game->Procedure(), "ProcedureMain");
    game->Step(30);
    EXPECT_FALSE(game->HasForm("MenuMainForm")) << "the menu fades out after the start";
    EXPECT_TRUE(game->HasForm("ConstantForm"));
}

TEST_F(GameFlowTest, ATapOnTheSettingsButtonOpensThePanelAndDoesNotStartTheRun) {
    ASSERT_TRUE(game->ReachMenu());
    // Interactive once the splash and the cover have gone.
    ASSERT_TRUE(game->StepUntil(
        [&] { return SplashComponent::Instance() == nullptr && !game->HasForm("SceneChangeForm"); }, 180));
    // The settings button: 84, -230 from the top left of the 720 x 1280 canvas, 0.75 on this screen.
    game->Tap(84 * 0.75f, 230 * 0.75f);
    ASSERT_TRUE(game->StepUntil([&] { return game->HasForm("SettingsForm"); }, 30));
    // Another 20 frames, a third of a second, give a tap that leaked through to the run time to
    // start it; checked at once, the next expectation could pass too early.
    game->Step(20);
    EXPECT_FALSE(GameEntry::Game.Get()->IsGameStart());
    EXPECT_TRUE(game->HasForm("MenuMainForm"));
}

TEST_F(GameFlowTest, AFrameLongerThanTheChangeTimeOpensTheCoverAndChangesInThatFrame) {
    // StepUntil tests before it steps, so it returns without a further frame once ProcedureMenu is
    // current, and the long frame below is the very next one.
    ASSERT_TRUE(game->StepUntil([&] { return game->Procedure() == "ProcedureMenu"; }));
    game->Step(1, 0.25f);
    EXPECT_EQ(game->Procedure(), "ProcedureChangeScene") << "0.25 s is not cut below the 0.2 s of the change";
}

TEST_F(GameFlowTest, AReturnToTheMenuAskedTwiceChangesOnceUnderOneCoverAndComesBackToTheMain) {
    ASSERT_TRUE(game->ReachMenu());
    // The launch's own cover has to be gone first, or WatchProcedures would count it among the
    // covers of this change.
    ASSERT_TRUE(game->StepUntil([&] { return !game->HasForm("SceneChangeForm"); }, 120));
    auto* procedures = GameEntry::Procedure.Get();
    auto* main = procedures->GetProcedure<ProcedureMain>();
    // Both requests are made with no frame between them, so the second arrives before the game has
    // stepped on the first.
    main->GotoMenu();
    main->GotoMenu();
    // The count of 5 includes the current ProcedureMain, so watching ends as soon as the main
    // procedure is back, perhaps before its menu form shows; hence the ReachMenu at the end.
    const GameProcess::Passage passage = game->WatchProcedures(5);
    EXPECT_EQ(passage.procedures,
              (std::vector<std::string>{"ProcedureMain", "ProcedureChangeScene", "ProcedureMenu",
                                        "ProcedureChangeScene", "ProcedureMain"}));
    EXPECT_EQ(passage.covers, 1) << "the menu's own request finds the cover open and is refused";
    ASSERT_TRUE(game->ReachMenu());
}

TEST_F(GameFlowTest, AFirstLaunchStoresTheDefaultsOfTheKeysItWritesBack) {
    // Set before Relaunch, because the process started by the fixture's constructor ran under the
    // machine's own language. French is not a supported choice here, so English is expected.
    Locale french("fr_FR.UTF-8");
    Relaunch();
    game->Step(3);
    // On this non-const object, [] adds a null for a missing key, so the comparison fails instead
    // of the lookup. For the same reason, keys tested with contains must not be read through []
    // first.
    nlohmann::json stored = Stored();
    EXPECT_EQ(stored[Key::Language], "English");
    EXPECT_EQ(stored[Key::MusicMuted], false);
    EXPECT_EQ(stored[Key::SoundMuted], false);
    EXPECT_EQ(stored[Key::UISoundMuted], false);
    EXPECT_FLOAT_EQ(stored[Key::MusicVolume].get<float>(), 0.3f);
    EXPECT_FLOAT_EQ(stored[Key::SoundVolume].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(stored[Key::UISoundVolume].get<float>(), 1.0f);
    EXPECT_EQ(stored[Key::Vibration], true);
    EXPECT_EQ(stored[Key::GameLevel], 1);
    EXPECT_EQ(stored[Key::GameCoin], 0);
    EXPECT_EQ(stored[Key::StockHint], 1);
    EXPECT_TRUE(stored.contains(Key::StarGroup));
    for (const char* absent : {Key::BestScore, Key::LevelStartCountDic, Key::LevelFailedCountDic,
                               Key::SkinFrimbleUpperCurrentId, Key::SkinFrimbleUnlockingId})
        EXPECT_FALSE(stored.contains(absent)) << absent;
}

TEST_F(GameFlowTest, TheLanguageComesFromTheStoreOrTheDeviceAndIsEnglishUnlessSimplifiedChinese) {
    struct Case {
        const char* device;
        const char* stored;  // null: none
        framework::Language expected;
        const char* storedAfter;  // null: still none
    };
    // Only the fallback to English is written back. zh_TW with nothing stored ends as "English",
    // and a stored "ChineseTraditional" is replaced by it. With zh_CN the device language is used
    // and the store stays as it was: empty, or still holding the unknown "Klingon".
    const Case cases[] = {
        {"zh_CN.UTF-8", nullptr, framework::Language::ChineseSimplified, nullptr},
        {"zh_SG", nullptr, framework::Language::ChineseSimplified, nullptr},
        {"zh_TW.UTF-8", nullptr, framework::Language::English, "English"},
        {"en_US.UTF-8", "ChineseSimplified", framework::Language::ChineseSimplified, "ChineseSimplified"},
        {"en_US.UTF-8", "ChineseTraditional", framework::Language::English, "English"},
        {"zh_CN.UTF-8", "Klingon", framework::Language::ChineseSimplified, "Klingon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " / " + (c.stored ? c.stored : "none"));
        Locale locale(c.device);
        // The old process ends before its files are removed, so it cannot write them again. The
        // .bak goes too, leaving nothing of the previous case on disk.
        game.reset();
        std::filesystem::remove(data.path() / "settings.json");
        std::filesystem::remove(data.path() / "settings.json.bak");
        if (c.stored)
            std::ofstream(data.path() / "settings.json") << nlohmann::json{{Key::Language, c.stored}}.dump();
        Relaunch();
        game->Step(3);
        EXPECT_EQ(GameEntry::Localization.Get()->GetLanguage(), c.expected);
        nlohmann::json stored = Stored();
        if (c.storedAfter)
            EXPECT_EQ(stored[Key::Language], c.storedAfter);
        else
            EXPECT_FALSE(stored.contains(Key::Language));
    }
}

TEST_F(GameFlowTest, TheSwitchesOfTheSettingsPanelSurviveARelaunchAndTheLanguageSwitchRestarts) {
    Locale english("en_US.UTF-8");
    Relaunch();
    ASSERT_TRUE(game->ReachMenu());
    auto* ui = GameEntry::UI.Get();
    ASSERT_TRUE(UIExtension::OpenUIForm(*ui, UIFormId::SettingsForm));
    ASSERT_TRUE(game->StepUntil([&] { return game->HasForm("SettingsForm"); }, 30));
    auto* settings = dynamic_cast<SettingsForm*>(UIExtension::GetUIForm(*ui, UIFormId::SettingsForm));
    ASSERT_TRUE(settings);
    // The haptics service belongs to the fixture and outlives each process, so the count is
    // compared with a starting value, not with zero.
    const int pulses = haptics->pulseCount();
    ASSERT_TRUE(settings->OnButtonClick("OnVibrationButtonClick"));
    EXPECT_EQ(haptics->pulseCount(), pulses) << "turning vibration off gives no pulse";
    ASSERT_TRUE(settings->OnButtonClick("OnMusicButtonClick"));
    ASSERT_TRUE(settings->OnButtonClick("OnSoundButtonClick"));
    // The vibration, music and sound switches must not ask for a restart; checked here so that the
    // request below can only come from the language button.
    EXPECT_FALSE(GameRestart::Requested());
    ASSERT_TRUE(settings->OnButtonClick("OnLanguageButtonClick"));
    EXPECT_TRUE(GameRestart::Requested());

    // The request does not relaunch anything in this test, so it is done by hand. Destroying the
    // old process clears the request and leaves `ui` and `settings` dangling; components are
    // fetched anew below.
    Relaunch();
    ASSERT_TRUE(game->ReachMenu());
    EXPECT_FALSE(GameEntry::Vibration.Get()->SwitchOn());
    auto* sound = GameEntry::Sound.Get();
    EXPECT_TRUE(SoundExtension::IsMuted(*sound, "Music"));
    EXPECT_TRUE(SoundExtension::IsMuted(*sound, "Sound"));
    // No button for UI sounds was pressed: the sound button mutes both the "Sound" and "UISound"
    // groups.
    EXPECT_TRUE(SoundExtension::IsMuted(*sound, "UISound"));
    // The device language is still English, so this value can only have come from the store.
    EXPECT_EQ(GameEntry::Localization.Get()->GetLanguage(), framework::Language::ChineseSimplified);
    EXPECT_EQ(Stored()[Key::Language], "ChineseSimplified");
}
