// The level loop played the way a player plays it, headless, with the simulated advert network: from
// the launch through the menu, three levels won by a tap and a finger sweeping the hand from side to
// side, each ending on the success form (the first and third through the rewarded multiplier, the
// second through the base button) and coming back to the menu. After each level the store holds the
// next level and the wallet; the interstitial shows when the rule allows it (level 2 on, more than
// 20 s since the last advert ended); every analytics service records each level's start and end;
// and one seed plays the same game twice. Along the way the skin progress fills: level 1 offers a
// cone skin for free and the player claims it, each later win adds 40 points towards the next
// target, and before level 3 the player buys a cone in the shop and wears it; each run shows the
// cone worn when it starts.
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/util/Random.h"
#include "game/progress/CoinComponent.h"
#include "game/progress/SkinComponent.h"
#include "game/run/GameComponent.h"
#include "game/run/LevelComponent.h"
#include "game/run/SettleComponent.h"
#include "game/run/entities/Frimble.h"
#include "game/run/entities/FrimbleData.h"
#include "game/run/entities/FrimbleLower.h"
#include "game/services/AdsComponent.h"
#include "game/services/SDKComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/extensions/IntExtension.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/ChooseSkinForm.h"
#include "game/ui/GameSuccessForm.h"
#include "game/ui/SplashComponent.h"
#include "game/ui/UnlockSkinForm.h"
#include "tests/game/procedures/GameFlowFixture.h"

using namespace frimble;
using namespace frimble::flowtest;

namespace {

constexpr uint64_t kSeed = 11;
// The success form's buttons in window pixels (540 x 960, 0.75 of the 720 x 1280 canvas).
constexpr float kMultipleButtonY = 480 + 270 * 0.75f;
constexpr float kBaseButtonY = 480 + 430 * 0.75f;
// The skin reward form's claim button, the menu's skin button, the shop's first grid row (its
// middle cell is cone 2) and the shop's close button.
constexpr float kClaimY = 480 + 330 * 0.75f;
constexpr float kSkinButtonX = 84 * 0.75f, kSkinButtonY = 370 * 0.75f;
constexpr float kShopFirstRowY = 480 + (44 + 226.3f / 2) * 0.75f;
constexpr float kShopCloseX = 270 + 300 * 0.75f, kShopCloseY = 480 - 440 * 0.75f;
constexpr int kShopCone = 2;

struct LevelRecord {
    int level = 0;
    int baseCoin = 0;
    int multiple = 0;  // the multiplier paid, 0 through the base button
    int walletBeforeResult = 0;
    int wallet = 0;
    int storedLevel = 0;
    int storedCoin = 0;
    bool meterShown = false;             // the finish eater's meter opened
    bool interstitialRequested = false;  // the rule let the success form's request through
    bool interstitialShown = false;      // and game time stood still while it showed
    float flowSecondsAtResult = 0;
    int frames = 0;
    int coneAtStart = 0;         // the entity type of the cone on the hand's frimble as the run starts
    bool rewardOffered = false;  // the skin reward form opened over the success form
    int coneAfterResult = 0;     // the worn cone once back at the menu
    int skinTarget = 0;          // the stored progress target and percent after the level
    int skinPercent = 0;
    int spentInShop = 0;  // coins paid in the shop before this level's run (a gift paid them)
    bool operator==(const LevelRecord&) const = default;
};

class LevelLoopTest : public ::testing::Test {
protected:
    LevelLoopTest() { Haptics::SetService(haptics); }
    ~LevelLoopTest() override { Haptics::SetService(nullptr); }

    // One frame of the game and one frame of the advert facade's seconds: the facade's own counter
    // (a worker adding wall-clock seconds) is stopped, so that the rule reads the game's own time.
    void Step(int frames = 1) { game->StepWithAdvertClock(frames); }
    template <class Pred>
    bool StepUntil(Pred done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            Step();
        }
        return done();
    }
    void Tap(float x, float y) {
        auto& input = game->world->Service<engine::Input>();
        input.Inject({engine::PointerEvent::Type::Down, {x, y}});
        Step();
        input.Inject({engine::PointerEvent::Type::Up, {x, y}});
        Step();
    }
    bool Interactive() {
        return game->Procedure() == "ProcedureMain" && game->HasForm("MenuMainForm") &&
               !game->HasForm("SceneChangeForm") && SplashComponent::Instance() == nullptr;
    }
    nlohmann::json Stored(const engine::fixture::TempFolder& data) const {
        std::ifstream in(data.path() / "settings.json");
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }
    bool TimeStands() const { return game->world->time().timeScale == 0; }

    std::vector<LevelRecord> PlayThreeLevels(const engine::fixture::TempFolder& data) {
        std::vector<LevelRecord> records;
        std::ofstream(data.path() / "remote-config.json")
            << R"({"adverts": {"loadSeconds": 0, "advertSeconds": 1}})";
        engine::Random::InitState(kSeed);
        game = std::make_unique<GameProcess>(data.path());
        EXPECT_TRUE(game->ReachMenu());
        AdsComponent* ads = GameEntry::Ads.Get();
        EXPECT_TRUE(ads);
        if (!ads)
            return records;
        game->StopAdvertClock();

        for (int n = 0; n < 3; ++n) {
            LevelRecord record;
            EXPECT_TRUE(StepUntil([&] { return Interactive(); }, 600)) << "level " << n + 1;
            record.level = GameEntry::Level.Get()->ShowPlayerLevel();
            if (n == 2)
                record.spentInShop = BuyConeInShop();
            Tap(270, 600);
            EXPECT_TRUE(StepUntil([] { return GameEntry::Game.Get()->IsGameStart(); }, 60));
            // The finger sweeps the hand from one side to the other and back until the run ends.
            auto& input = game->world->Service<engine::Input>();
            engine::Vector2 finger{270, 700};
            input.Inject({engine::PointerEvent::Type::Down, finger});
            SettleComponent* settle = GameEntry::Settle.Get();
            for (; record.frames < 6000 && !settle->IsSettling(); ++record.frames) {
                // Out to the right, over to the left and back to the middle, every 160 frames.
                const int phase = (record.frames + 40) % 160;
                finger.x += phase < 80 ? 5.0f : -5.0f;
                input.Inject({engine::PointerEvent::Type::Move, finger});
                Step();
                if (record.coneAtStart == 0)
                    record.coneAtStart = ConeOnTheHand();
            }
            input.Inject({engine::PointerEvent::Type::Up, finger});
            EXPECT_TRUE(settle->IsSettling()) << "level " << record.level << " is won";
            record.baseCoin = GameEntry::Coin.Get()->GetLevelBaseCoin();
            GameEntry::SDK.Get()->ClearSentEvents();
            EXPECT_TRUE(StepUntil([&] { return game->HasForm("GameSuccessForm"); }, 120));
            record.flowSecondsAtResult = ads->InterstitialFlowTime();
            Step();
            for (const auto& event : GameEntry::SDK.Get()->SentCustomEvents())
                record.interstitialRequested |= event.missionName == "插屏广告逻辑调用";
            record.interstitialShown = StepUntil([&] { return TimeStands(); }, 10);
            EXPECT_TRUE(StepUntil([&] { return !TimeStands(); }, 180));
            Step(30);
            auto* form = dynamic_cast<GameSuccessForm*>(
                UIExtension::GetUIForm(*GameEntry::UI.Get(), UIFormId::GameSuccessForm));
            EXPECT_TRUE(form);
            if (!form)
                return records;
            record.walletBeforeResult = GameEntry::Coin.Get()->GetAllCoin();
            if (n == 0) {
                // The first win fills the skin progress at once: the offer is claimed for free.
                record.rewardOffered = StepUntil([&] { return game->HasForm("UnlockSkinForm"); }, 180);
                Step(30);
                Tap(270, kClaimY);
                EXPECT_TRUE(StepUntil([&] { return !game->HasForm("UnlockSkinForm"); }, 60));
            }
            if (n == 1) {
                Tap(270, kBaseButtonY);
            } else {
                Tap(270, kMultipleButtonY);
                EXPECT_TRUE(StepUntil([&] { return form->MarkMoveSpeed() == 0; }, 240));
                record.multiple = form->MultipleCount();
            }
            EXPECT_TRUE(StepUntil([&] { return game->Procedure() == "ProcedureMenu"; }, 240));
            record.wallet = GameEntry::Coin.Get()->GetAllCoin();
            const nlohmann::json stored = Stored(data);
            record.storedLevel = stored.value(Constant::Setting::GameLevel, 0);
            record.storedCoin = stored.value(Constant::Setting::GameCoin, -1);
            // The skin progress once the menu is back (its animation may outlast the success form).
            EXPECT_TRUE(StepUntil([&] { return Interactive(); }, 600));
            const nlohmann::json skins = Stored(data);
            record.coneAfterResult = GameEntry::Skin.Get()->GetFrimbleLowerCurrentIndex();
            record.skinTarget = skins.value(Constant::Setting::SkinFrimbleUnlockingId, -1);
            record.skinPercent = skins.value(Constant::Setting::SkinFrimbleUnlockingPercent, -1);
            records.push_back(record);
        }
        EXPECT_TRUE(StepUntil([&] { return Interactive(); }, 600)) << "back at the menu";
        return records;
    }

    // The cone entity type on the frimble that the hand holds; 0 while it is not there.
    static int ConeOnTheHand() {
        Frimble* part = GameEntry::Game.Get()->GetFrimbleControl().PartAt(0);
        FrimbleLower* lower = part && part->Data() ? part->Data()->Lower() : nullptr;
        return lower ? lower->TypeId() : 0;
    }
    // From the menu: opens the shop, buys cone 2 with a tap on its cell and closes the shop; the
    // coins paid.
    int BuyConeInShop() {
        // Three levels do not earn a cone's price: a gift of exactly that much, so that the wallet's
        // story from level to level stays the runs' own.
        SkinComponent& skins = *GameEntry::Skin.Get();
        GameEntry::Coin.Get()->AddCoin(skins.GetFrimbleLowerCoinValue(kShopCone));
        Step();
        const int before = GameEntry::Coin.Get()->GetAllCoin();
        Tap(kSkinButtonX, kSkinButtonY);
        EXPECT_TRUE(StepUntil([&] { return game->HasForm("ChooseSkinForm"); }, 30));
        Step(25);
        Tap(270, kShopFirstRowY);
        Step(5);
        Tap(kShopCloseX, kShopCloseY);
        EXPECT_TRUE(StepUntil([&] { return !game->HasForm("ChooseSkinForm"); }, 60));
        return before - GameEntry::Coin.Get()->GetAllCoin();
    }

    // The lines of one analytics service's file.
    static std::vector<nlohmann::json> Analytics(const engine::fixture::TempFolder& data,
                                                 const char* service) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(data.path() / "analytics" / (std::string(service) + ".jsonl"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }

    std::shared_ptr<sdk::NullHaptics> haptics = std::make_shared<sdk::NullHaptics>();
    std::unique_ptr<GameProcess> game;
};

TEST_F(LevelLoopTest,
       ThreeWonLevelsStoreTheirProgressShowTheInterstitialByTheRuleAndReplayTheSameForOneSeed) {
    engine::fixture::TempFolder firstData{"frimble-loop-"};
    const std::vector<LevelRecord> first = PlayThreeLevels(firstData);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(first.size(), 3u);
    int wallet = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        const LevelRecord& r = first[i];
        SCOPED_TRACE("level " + std::to_string(r.level));
        std::printf(
            "level %d: base %d multiple %d wallet %d -> %d flow %.1f s interstitial %d/%d frames %d\n",
            r.level, r.baseCoin, r.multiple, r.walletBeforeResult, r.wallet, r.flowSecondsAtResult,
            r.interstitialRequested, r.interstitialShown, r.frames);
        EXPECT_EQ(r.level, static_cast<int>(i) + 1);
        EXPECT_EQ(r.storedLevel, r.level + 1);
        EXPECT_GT(r.baseCoin, 0);
        EXPECT_GT(r.walletBeforeResult, wallet) << "the finish paid the run's coins";
        if (i == 1) {
            EXPECT_EQ(r.wallet, r.walletBeforeResult) << "the base button pays nothing more";
        } else {
            EXPECT_TRUE(r.multiple == 2 || r.multiple == 4 || r.multiple == 5) << r.multiple;
            EXPECT_EQ(r.wallet, r.walletBeforeResult + r.baseCoin * r.multiple);
        }
        EXPECT_EQ(r.storedCoin, r.wallet);
        const bool ruleAllows = r.level >= 2 && r.flowSecondsAtResult > AdsComponent::interstitialCd;
        EXPECT_EQ(r.interstitialRequested, ruleAllows);
        EXPECT_EQ(r.interstitialShown, ruleAllows);
        wallet = r.wallet;
    }
    EXPECT_FALSE(first[0].interstitialRequested) << "never on level 1";

    // The skins: cone 5 offered and claimed after level 1, then the next target (top 4) filled by 40
    // points a win; cone 2 bought before level 3. Each run starts with the cone worn.
    SkinComponent& skins = *GameEntry::Skin.Get();
    EXPECT_TRUE(first[0].rewardOffered);
    EXPECT_FALSE(first[1].rewardOffered);
    EXPECT_EQ(first[0].coneAtStart, skins.GetFrimbleLowerEntityId(1));
    EXPECT_EQ(first[0].coneAfterResult, 5);
    EXPECT_EQ(first[1].coneAtStart, skins.GetFrimbleLowerEntityId(5)) << "the claimed cone";
    EXPECT_EQ(first[2].spentInShop, skins.GetFrimbleLowerCoinValue(kShopCone));
    EXPECT_EQ(first[2].coneAtStart, skins.GetFrimbleLowerEntityId(kShopCone)) << "the bought cone";
    EXPECT_EQ(first[2].coneAfterResult, kShopCone);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].skinTarget, 20004) << "level " << i + 1;
        EXPECT_EQ(first[i].skinPercent, static_cast<int>(i) * 40) << "level " << i + 1;
    }
    EXPECT_TRUE(first[1].interstitialShown) << "level 2 was played long after the level-1 advert";

    // Each level's start and end, as each service records them, and the run screen's and success
    // form's own events with the 5-digit level.
    using Match = std::function<bool(const nlohmann::json&, const std::string& mission, bool start)>;
    const std::map<std::string, Match> services{
        {"progress",
         [](const nlohmann::json& l, const std::string& mission, bool start) {
             return l.value("event", "") == "progression" && l.value("name", "") == mission &&
                    l.value("status", "") == (start ? "start" : "complete");
         }},
        {"mission",
         [](const nlohmann::json& l, const std::string& mission, bool start) {
             return l.value("event", "") == (start ? "missionBegin" : "missionCompleted") &&
                    l.value("mission", "") == mission;
         }},
        {"social",
         [](const nlohmann::json& l, const std::string& mission, bool start) {
             return l.value("event", "") == "appEvent" &&
                    l.value("name", "") == (start ? "LevelBegin" : "LevelSuccess") &&
                    l["parameters"].value("Level", "") == mission;
         }},
    };
    for (const auto& [service, matches] : services) {
        SCOPED_TRACE(service);
        const std::vector<nlohmann::json> lines = Analytics(firstData, service.c_str());
        for (int level = 1; level <= 3; ++level) {
            const std::string mission = IntExtension::ToLevelString(level);
            const std::string padded = SDKComponent::PadNumber(level);
            int starts = 0, ends = 0, startEvents = 0, successEvents = 0;
            for (const nlohmann::json& line : lines) {
                starts += matches(line, mission, true);
                ends += matches(line, mission, false);
                const std::string text = line.dump();
                const bool ofLevel = text.find("\"Level\":\"" + padded + "\"") != std::string::npos;
                startEvents += ofLevel && text.find("\"关卡开始\"") != std::string::npos;
                successEvents += ofLevel && text.find("\"关卡成功\"") != std::string::npos;
            }
            EXPECT_EQ(starts, 1) << mission;
            EXPECT_EQ(ends, 1) << mission;
            EXPECT_EQ(startEvents, 1) << mission;
            EXPECT_EQ(successEvents, 1) << mission;
        }
    }

    game.reset();
    engine::fixture::TempFolder secondData{"frimble-loop-"};
    const std::vector<LevelRecord> second = PlayThreeLevels(secondData);
    EXPECT_EQ(second, first);
}

}  // namespace
