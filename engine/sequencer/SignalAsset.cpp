/*
 * Looks up signal assets by name: Get stores a new asset when the name is missing, while Find
 * leaves the map unchanged and returns null.
 */
#include "engine/sequencer/SignalAsset.h"

namespace engine {

std::shared_ptr<SignalAsset> SignalAssetLibrary::Get(std::string_view name) {
    if (auto it = assets_.find(name); it != assets_.end())
        return it->second;
    auto asset = std::make_shared<SignalAsset>(std::string(name));
    assets_.emplace(std::string(name), asset);
    return asset;
}

std::shared_ptr<SignalAsset> SignalAssetLibrary::Find(std::string_view name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : it->second;
}

}  // namespace engine
