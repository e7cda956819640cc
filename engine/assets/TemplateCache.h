// Object templates and scenes by asset path: read and compiled on the asset worker once, then
// shared read-only by every later request. Results arrive like every asset load, in the
// AssetLoads phase of a later frame, even when the template is already cached.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"

namespace engine {

class World;

class TemplateCache {
public:
    using SuccessCallback = std::function<void(const TemplatePtr&)>;

    explicit TemplateCache(World& world);

    // The template of `path`. A fatal error goes to `onFailure` (logged when there is none); the
    // problems of a template are logged once, when it is first compiled. Returns the request id.
    int Load(const std::string& path, int priority, SuccessCallback onSuccess,
             AssetLoader::FailureCallback onFailure = {});

    // The cached template of `path`, nullptr when it has not been loaded.
    TemplatePtr Find(std::string_view path) const;
    void Clear() { cache_.clear(); }
    size_t size() const { return cache_.size(); }

private:
    AssetLoader& loader_;
    ComponentRegistry registry_;
    std::map<std::string, TemplatePtr, std::less<>> cache_;
};

}  // namespace engine
