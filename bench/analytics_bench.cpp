// One custom analytics event through the fan-out into the three local services, each of which
// writes it as a line of its event file at once: the time per event (the writes included) and the
// bytes written per event.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/loop/World.h"
#include "game/services/AnalyticsServices.h"
#include "game/services/SDKComponent.h"
#include "game/services/ServiceSdks.h"
#include "sdk/analytics/LocalAnalytics.h"

using namespace frimble;

namespace {

void BM_AnalyticsEventToThreeFiles(benchmark::State& state) {
    const auto data =
        std::filesystem::temp_directory_path() / ("frimble-analytics-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    {
        engine::World world;
        auto progress = std::make_shared<sdk::LocalProgressAnalytics>(
            data, sdk::RemoteConfigFile{}, [&world] { return world.time().unscaledTime; });
        auto mission = std::make_shared<sdk::LocalMissionAnalytics>(data);
        auto social = std::make_shared<sdk::LocalSocialAnalytics>(data);
        ServiceSdks& sdks = world.Service<ServiceSdks>();
        sdks.progress = progress;
        sdks.mission = mission;
        sdks.social = social;

        engine::GameObject& root = world.CreateGameObject("SDK");
        auto& fanOut = root.AddComponent<SDKComponent>();
        root.CreateChild("ProgressAnalytics").AddComponent<ProgressAnalyticsEvent>();
        auto& missionService = root.CreateChild("MissionAnalytics").AddComponent<MissionAnalyticsEvent>();
        root.CreateChild("SocialAnalytics").AddComponent<SocialAnalyticsEvent>();
        world.Step(1.0f / 60.0f);
        missionService.Init();  // started, so its events go to the file rather than wait
        fanOut.InitSdkEventGroup();

        const SDKComponent::Parameters parameters = SDKComponent::LevelParameters(12);
        auto bytes = [&] {
            return progress->log().bytesWritten() + mission->log().bytesWritten() +
                   social->log().bytesWritten();
        };
        const uint64_t before = bytes();
        for (auto _ : state)
            fanOut.MissionCustom("关卡开始", parameters);
        state.counters["bytesPerEvent"] =
            static_cast<double>(bytes() - before) / static_cast<double>(state.iterations());
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_AnalyticsEventToThreeFiles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
