// How the framework's data stores (config, data tables, dictionaries) get the bytes of an asset:
// a loader function that answers through a callback, in a later frame. The resource manager
// installs its own on the base component; until then a file loader reads from the asset root.
#pragma once

#include <functional>
#include <string>

namespace framework {

// `ok` false: `bytes` is empty and `error` says why.
using AssetCallback = std::function<void(bool ok, std::string bytes, std::string error)>;
// Loads `path` (relative to the asset root, for example "Assets/GameMain/Configs/DefaultConfig.txt");
// a higher `priority` is served first among requests waiting together.
using AssetLoader = std::function<void(const std::string& path, int priority, AssetCallback done)>;

}  // namespace framework
