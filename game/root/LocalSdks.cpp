/*
 * Fills the world's ServiceSdks entries that are still empty, after reading the remote
 * configuration once for those that use it.
 */
#include "game/root/LocalSdks.h"

#include "engine/loop/World.h"
#include "engine/util/Random.h"
#include "game/services/ServiceSdks.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/config/RemoteConfigFile.h"

namespace frimble {

void InstallLocalSdks(engine::World& world, const std::filesystem::path& dataFolder) {
    ServiceSdks& sdks = world.Service<ServiceSdks>();
    // Set on every call, unlike the services below, which are kept when already present.
    sdks.applicationVersion = kApplicationVersion;
    const sdk::RemoteConfigFile remoteConfig = sdk::RemoteConfigFile::Load(dataFolder);
    if (!sdks.mediation) {
        // Drawing from a copy leaves the global sequence where it was, so adding adverts does not
        // change the game's own random results.
        engine::RandomSource copy = engine::Random::Global();
        const bool windowed = world.window() && !world.window()->IsHeadless();
        sdks.mediation = std::make_shared<sdk::SimulatedAdNetwork>(world, remoteConfig.adverts,
                                                                   copy.NextUInt64(), !windowed);
    }
    // The clock captures the world by reference, so it must not be called after the world is gone.
    if (!sdks.progress)
        sdks.progress = std::make_shared<sdk::LocalProgressAnalytics>(
            dataFolder, remoteConfig, [&world] { return world.time().unscaledTime; });
    if (!sdks.mission)
        sdks.mission = std::make_shared<sdk::LocalMissionAnalytics>(dataFolder);
    if (!sdks.social)
        sdks.social = std::make_shared<sdk::LocalSocialAnalytics>(dataFolder);
}

}  // namespace frimble
