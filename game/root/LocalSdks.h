// Chooses the outside services of a run: the simulated advert network and the local analytics
// services, all reading remote-config.json in the data folder and writing their files there. The
// advert network draws from a source seeded from the game's random seed (without moving the
// game's own sequence) and, without a window to click in, closes each advert by itself when its
// length has passed. Entries a test filled before are kept.
#pragma once

#include <filesystem>

namespace engine {
class World;
}

namespace frimble {

// The application's version text, as the mission service's channel carries it.
inline constexpr const char* kApplicationVersion = "1.0";

void InstallLocalSdks(engine::World& world, const std::filesystem::path& dataFolder);

}  // namespace frimble
