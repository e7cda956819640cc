// A long headless game played by a monkey: level after level from the launch, each started with a
// tap, the hand dragged by a finger that wanders at random speeds and sometimes lifts and touches
// again, stray taps on the run screen, and a random choice of the success form's buttons or taps
// anywhere a result screen may have one, pressed after a random wait. It checks that every level reaches the
// next one and that the store holds what the game holds; it prints the resident memory and the number of live
// behaviours every ten levels, so that a long run shows whether either grows once the pools are warm.
//
// FRIMBLE_SOAK_LEVELS sets the number of levels (the build registers 20 for a release build and
// 2 for the others); FRIMBLE_SOAK_SEED the monkey's and the game's seed.
//   FRIMBLE_SOAK_LEVELS=1000 build/release/tests/soak_tests
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "engine/util/Random.h"
#include "game/progress/CoinComponent.h"
#include "game/run/GameComponent.h"
#include "game/run/LevelComponent.h"
#include "game/run/SettleComponent.h"
#include "game/services/AdsComponent.h"
#include "game/shell/Constant.h"
#include "game/ui/SplashComponent.h"
#include "tests/game/procedures/GameFlowFixture.h"

using namespace frimble;
using namespace frimble::flowtest;

namespace {

constexpr float kWidth = 540, kHeight = 960;
// The success form's buttons in window pixels (0.75 of the 720 x 1280 canvas).
constexpr float kMultipleButtonY = 480 + 270 * 0.75f;
constexpr float kBaseButtonY = 480 + 430 * 0.75f;
// Frames a level may take, from the menu to the next menu, before the monkey counts it as stuck.
constexpr int kLevelFrameLimit = 20000;

int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// Resident memory of this process in KiB, from /proc/self/status.
long ResidentKiB() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

class Monkey {
public:
    Monkey(GameProcess& game, uint64_t seed) : game_(game), random_(seed) {}

    // One frame of the game, with the advert facade's seconds stepped by the game's frame (its own
    // counter counts wall-clock seconds and is stopped, so the run repeats).
    void Step(int frames = 1) {
        game_.StepWithAdvertClock(frames);
        frames_ += frames;
    }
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
        Inject(engine::PointerEvent::Type::Down, x, y);
        Step();
        Inject(engine::PointerEvent::Type::Up, x, y);
        Step();
    }
    bool AtMenu() const {
        return game_.Procedure() == "ProcedureMain" && game_.HasForm("MenuMainForm") &&
               !game_.HasForm("SceneChangeForm") && SplashComponent::Instance() == nullptr;
    }

    // Plays from the menu until the game is back at the menu; what it was waiting for when it got
    // stuck, or nothing.
    std::string PlayLevel() {
        const int start = frames_;
        if (!StepUntil([&] { return AtMenu(); }, 1200))
            return "the menu";
        Tap(Between(120, 420), Between(450, 750));
        if (!StepUntil([] { return GameEntry::Game.Get()->IsGameStart(); }, 120))
            return "the run to start after a tap; open forms:" + OpenForms();
        SettleComponent* settle = GameEntry::Settle.Get();
        while (!settle->IsSettling() && frames_ - start < kLevelFrameLimit)
            Wander(settle);
        if (!settle->IsSettling())
            return "the run to end";
        // Whatever the result screen, press one of its buttons after a while, and again until
        // the game leaves for the menu scene.
        bool left = false;
        auto leaving = [&] { return left = left || game_.Procedure() == "ProcedureMenu"; };
        while (frames_ - start < kLevelFrameLimit && !leaving()) {
            StepUntil(leaving, Frames(20, 200));
            if (left || TimeStands())
                continue;  // gone, or an advert is showing
            if (game_.HasForm("GameSuccessForm") && Chance(0.6))
                Tap(Between(200, 340), Chance(0.5) ? kMultipleButtonY : kBaseButtonY);
            else  // anywhere a result screen may have a button: claims, closes, continues
                Tap(Between(40, kWidth - 40), Between(kHeight * 0.2f, kHeight - 40));
        }
        if (left)
            return {};
        return "a result screen to lead back to the menu; open forms:" + OpenForms();
    }

    int frames() const { return frames_; }

private:
    // A stretch of the run: the finger down somewhere low on the screen, moving sideways at a random
    // speed for a random while, then lifted; now and then a stray tap instead.
    void Wander(SettleComponent* settle) {
        if (Chance(0.1)) {
            Tap(Between(40, kWidth - 40), Between(kHeight * 0.5f, kHeight - 40));
            return;
        }
        float x = Between(60, kWidth - 60), y = Between(kHeight * 0.55f, kHeight - 60);
        Inject(engine::PointerEvent::Type::Down, x, y);
        Step();
        float speed = Between(-9, 9);
        const int length = Frames(30, 240);
        for (int i = 0; i < length && !settle->IsSettling(); ++i) {
            if (Chance(0.05))
                speed = Between(-9, 9);
            x += speed;
            if (x < 10 || x > kWidth - 10)
                speed = -speed;
            y += Between(-2, 2);
            Inject(engine::PointerEvent::Type::Move, x, y);
            Step();
        }
        Inject(engine::PointerEvent::Type::Up, x, y);
        Step(Frames(1, 20));
    }
    std::string OpenForms() const {
        std::string forms;
        for (const std::string& form : game_.Forms())
            forms += " " + form;
        return forms;
    }
    bool TimeStands() const { return game_.world->time().timeScale == 0; }
    void Inject(engine::PointerEvent::Type type, float x, float y) {
        game_.world->Service<engine::Input>().Inject({type, {x, y}});
    }
    float Between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
    int Frames(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

    GameProcess& game_;
    std::mt19937_64 random_;
    int frames_ = 0;
};

}  // namespace

TEST(Soak, TheMonkeyPlaysLevelAfterLevelAndTheStoreKeepsUp) {
    const int levels = EnvInt("FRIMBLE_SOAK_LEVELS", 2);
    const uint64_t seed = static_cast<uint64_t>(EnvInt("FRIMBLE_SOAK_SEED", 5));
    ASSERT_GT(levels, 0);
    auto haptics = std::make_shared<sdk::NullHaptics>();
    Haptics::SetService(haptics);
    engine::fixture::TempFolder data{"frimble-soak-"};
    std::ofstream(data.path() / "remote-config.json")
        << R"({"adverts": {"loadSeconds": 0, "advertSeconds": 1}})";
    engine::Random::InitState(seed);
    auto game = std::make_unique<GameProcess>(data.path());
    ASSERT_TRUE(game->ReachMenu());
    ASSERT_TRUE(game->StopAdvertClock()) << "the advert facade";

    Monkey monkey(*game, seed);
    const int firstLevel = GameEntry::Level.Get()->ShowPlayerLevel();
    const auto began = std::chrono::steady_clock::now();
    std::printf("soak: %d levels, seed %llu\n", levels, static_cast<unsigned long long>(seed));
    for (int n = 1; n <= levels; ++n) {
        const int before = GameEntry::Level.Get()->ShowPlayerLevel();
        const std::string stuck = monkey.PlayLevel();
        ASSERT_EQ(stuck, "") << "level " << before << " (" << n << " of " << levels
                             << ") is stuck waiting for " << stuck;
        ASSERT_TRUE(monkey.StepUntil([&] { return monkey.AtMenu(); }, 1200)) << "back at the menu";
        const int after = GameEntry::Level.Get()->ShowPlayerLevel();
        EXPECT_GE(after, before) << "a level never goes back";
        std::ifstream in(data.path() / "settings.json");
        const nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(stored.is_object()) << "settings.json after level " << before;
        EXPECT_EQ(stored.value(Constant::Setting::GameLevel, 0), after);
        EXPECT_EQ(stored.value(Constant::Setting::GameCoin, -1), GameEntry::Coin.Get()->GetAllCoin());
        if (n % 10 == 0 || n == levels) {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            std::printf(
                "soak: %4d levels, shown level %4d, %8d frames, %6.1f s, rss %6ld KiB, %zu behaviours\n", n,
                after, monkey.frames(), seconds, ResidentKiB(), game->world->behaviourCount());
            std::fflush(stdout);
        }
    }
    EXPECT_GT(GameEntry::Level.Get()->ShowPlayerLevel(), firstLevel) << "the monkey won at least one level";
    game.reset();
    Haptics::SetService(nullptr);
}
