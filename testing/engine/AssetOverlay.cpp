/*
 * Copies the loader's folder list, puts the new folder first and sets the result as the roots; the
 * earlier folders keep their order behind it.
 */
#include "testing/engine/AssetOverlay.h"

#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/loop/World.h"

namespace engine::fixture {

void PrependAssetRoot(World& world, const std::filesystem::path& folder) {
    AssetLoader& loader = world.Service<AssetLoader>();
    std::vector<std::filesystem::path> folders = loader.roots().folders();
    folders.insert(folders.begin(), folder);
    loader.SetRoots(AssetRoots(std::move(folders)));
}

}  // namespace engine::fixture
