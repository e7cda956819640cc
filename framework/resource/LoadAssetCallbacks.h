// What a resource load reports: the bytes of the asset on success, or a status and a message.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/AssetLoader.h"
#include "framework/core/ObjectRef.h"

namespace framework {

enum class LoadResourceStatus {
    Success = 0,
    NotExist,         // no asset root has the file
    NotReady,         // the resources are not ready for loading
    DependencyError,  // a dependency did not load (assets here have none)
    TypeError,        // the asset is not of the asked kind
    AssetError,       // a refused name, or a file that could not be read
};

std::string_view LoadResourceStatusName(LoadResourceStatus status);

struct LoadAssetCallbacks {
    // `asset` may be moved from. `duration`: real seconds from the request to the result.
    using Success = std::function<void(const std::string& assetName, engine::AssetBytes& asset,
                                       float duration, const ObjectRef& userData)>;
    using Failure = std::function<void(const std::string& assetName, LoadResourceStatus status,
                                       const std::string& errorMessage, const ObjectRef& userData)>;
    Success success;
    Failure failure;  // when unset, a failure is logged as an error
};

}  // namespace framework
