// Test and benchmark worlds whose assets are the shipped ones with some files replaced: a folder
// searched before every asset root the world's loader already has.
#pragma once

#include <filesystem>

namespace engine {
class World;
}

namespace engine::fixture {

void PrependAssetRoot(World& world, const std::filesystem::path& folder);

}  // namespace engine::fixture
