// The framework scene in a headless world with its outside services: the simulated advert network
// and the local analytics files in a fresh data folder (or fakes a test puts in first), and the
// launch's two service steps, as the launch procedure makes them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetPath.h"
#include "engine/loop/World.h"
#include "framework/sound/SoundComponent.h"
#include "game/root/FrameworkScene.h"
#include "game/run/LevelComponent.h"
#include "game/services/AdsComponent.h"
#include "game/services/MediationAds.h"
#include "game/services/SDKComponent.h"
#include "game/services/ServiceSdks.h"
#include "game/shell/GameEntry.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "tests/sdk/TempFolder.h"

namespace frimble::servicestest {

inline constexpr float kFrame = 1.0f / 60.0f;

class ServicesWorld {
public:
    explicit ServicesWorld(const std::string& name) : data(name) {}

    ServiceSdks& sdks() { return world.Service<ServiceSdks>(); }

    // Loads the scene and runs its first frame; `beforeStart` may change the scene's components.
    template <class Before>
    void Load(Before&& beforeStart) {
        std::string error;
        ASSERT_TRUE(LoadFrameworkScene(world, engine::AssetRoots({FRIMBLE_SOURCE_DIR}), data.path(), error))
            << error;
        beforeStart();
        world.Step(kFrame);
    }
    void Load() {
        Load([] {});
    }
    // What the launch does for the services.
    void Launch() {
        Ads().Initialize();
        Sdk().InitSdkEventGroup();
    }

    void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i)
            world.Step(kFrame);
    }
    template <class Pred>
    bool RunUntil(Pred pred, double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) {
            if (pred())
                return true;
            world.Step(kFrame);
        }
        return pred();
    }

    AdsComponent& Ads() { return *GameEntry::Ads.Get(); }
    SDKComponent& Sdk() { return *GameEntry::SDK.Get(); }
    MediationAds& Adapter() {
        return *world.persistentScene().roots().front()->GetComponentInChildren<MediationAds>(true);
    }
    sdk::SimulatedAdNetwork& Network() { return static_cast<sdk::SimulatedAdNetwork&>(*sdks().mediation); }
    void SetLevel(int level) { GameEntry::Level.Get()->SetShowLevel(level); }
    float ListenerVolume() { return GameEntry::Sound.Get()->Audio().ListenerVolume(); }
    float TimeScale() { return world.time().timeScale; }

    // The custom events sent, by name, in order.
    std::vector<std::string> SentNames() {
        std::vector<std::string> names;
        for (const auto& e : Sdk().SentCustomEvents())
            names.push_back(e.missionName);
        return names;
    }

    sdktest::TempFolder data;
    engine::World world;
};

}  // namespace frimble::servicestest
