// The whole game as the executable starts it (framework scene, splash, procedures), headless on a
// 540 x 960 phone screen with a fixed 1/60 s frame, over a data folder that outlives one process so
// that a second one is a relaunch. Touches are window pixels (origin top left).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/scene/SceneComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/root/FrameworkScene.h"
#include "game/services/AdsComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameRestart.h"
#include "game/shell/haptics/Haptics.h"
#include "game/ui/SplashComponent.h"
#include "sdk/haptics/NullHaptics.h"
#include "testing/engine/AssetOverlay.h"
#include "testing/engine/TempFolder.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace frimble::flowtest {

// One process of the game.
struct GameProcess {
    // `overlay`, when given, is an asset root searched before all others (replaced tables).
    explicit GameProcess(const std::filesystem::path& data, const std::filesystem::path& overlay = {}) {
        std::string error;
        if (!overlay.empty())
            engine::fixture::PrependAssetRoot(*world, overlay);
        entry = StartGame(*world, engine::AssetRoots({FRIMBLE_SOURCE_DIR}), data, error);
        EXPECT_TRUE(entry) << error;
    }
    ~GameProcess() { GameRestart::Clear(); }

    void Step(int frames = 1, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i)
            world->Step(seconds);
    }
    // The advert facade counts the seconds since the last advert on a worker, in wall-clock time; a
    // scripted game stops that worker and steps the count by its own frames, so the run repeats.
    // False when there is no facade.
    bool StopAdvertClock() {
        AdsComponent* ads = GameEntry::Ads.Get();
        if (!ads)
            return false;
        // The worker adds at most one more second after it is told to stop.
        ads->flowClock().set_removeAds(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        ads->flowClock().Zero();
        return true;
    }
    // Frames of the game, each adding its 1/60 s to the stopped advert clock.
    void StepWithAdvertClock(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world->Step(1.0f / 60.0f);
            if (AdsComponent* ads = GameEntry::Ads.Get())
                ads->flowClock().Add(1.0f / 60.0f);
        }
    }
    // Steps until `done` holds; false after `limit` frames.
    template <class Pred>
    bool StepUntil(Pred done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            Step();
        }
        return done();
    }
    std::string Procedure() const {
        auto* procedures = framework::FrameworkRegistry::GetComponent<framework::ProcedureComponent>();
        if (!procedures || !procedures->GetProcedureFsm())
            return {};
        std::string name = procedures->GetProcedureFsm()->CurrentStateName();
        size_t colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }
    std::vector<std::string> Forms() const {
        std::vector<std::string> names;
        if (auto* ui = GameEntry::UI.Get())
            for (framework::UIForm* form : ui->GetAllLoadedUIForms())
                names.push_back(framework::SceneComponent::GetSceneName(form->UIFormAssetName()));
        return names;
    }
    bool HasForm(const std::string& name) const {
        for (const std::string& form : Forms())
            if (form == name)
                return true;
        return false;
    }
    // Until the main procedure shows the menu form.
    bool ReachMenu() {
        return StepUntil([&] { return Procedure() == "ProcedureMain" && HasForm("MenuMainForm"); });
    }
    // The procedures passed through from now until `count` have been seen (the current one first),
    // and the most scene-change covers open at once meanwhile.
    struct Passage {
        std::vector<std::string> procedures;
        int covers = 0;
    };
    Passage WatchProcedures(size_t count) {
        Passage passage{{Procedure()}, 0};
        StepUntil([&] {
            if (passage.procedures.back() != Procedure())
                passage.procedures.push_back(Procedure());
            const std::vector<std::string> forms = Forms();
            passage.covers = std::max(
                passage.covers, static_cast<int>(std::count(forms.begin(), forms.end(), "SceneChangeForm")));
            return passage.procedures.size() >= count;
        });
        return passage;
    }
    void Tap(float x, float y) {
        auto& input = world->Service<engine::Input>();
        input.Inject({engine::PointerEvent::Type::Down, {x, y}});
        Step();
        input.Inject({engine::PointerEvent::Type::Up, {x, y}});
        Step();
    }

    uitest::FakeWindow window{540, 960};
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>(&window);
    engine::GameObject* entry = nullptr;
};

class GameFlowTest : public ::testing::Test {
protected:
    GameFlowTest() {
        Haptics::SetService(haptics);
        Relaunch();
    }
    ~GameFlowTest() override {
        game.reset();
        Haptics::SetService(nullptr);
    }
    void Relaunch() {
        game.reset();
        game = std::make_unique<GameProcess>(data.path());
    }
    // A launch whose advert network behaves as `adverts` says (and whose assets are `overlay` over
    // the shipped ones, when given), up to an interactive menu.
    void LaunchToMenu(const std::string& adverts, const std::filesystem::path& overlay = {}) {
        game.reset();
        std::ofstream(data.path() / "remote-config.json") << R"({"adverts": )" + adverts + "}";
        game = std::make_unique<GameProcess>(data.path(), overlay);
        ASSERT_TRUE(game->ReachMenu());
        ASSERT_NO_FATAL_FAILURE(WaitForQuietMenu());
    }
    // Until the menu form shows with neither the splash nor the scene-change cover over it.
    void WaitForQuietMenu() {
        ASSERT_TRUE(game->StepUntil(
            [&] { return SplashComponent::Instance() == nullptr && !game->HasForm("SceneChangeForm"); },
            240));
    }
    nlohmann::json Stored() const {
        std::ifstream in(data.path() / "settings.json");
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }

    engine::fixture::TempFolder data{"frimble-flow-"};
    std::shared_ptr<sdk::NullHaptics> haptics = std::make_shared<sdk::NullHaptics>();
    std::unique_ptr<GameProcess> game;
};

}  // namespace frimble::flowtest
