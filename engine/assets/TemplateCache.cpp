/*
 * Serves templates by path from a map. On a miss, the loader runs the compile step, and its
 * completion callback enters the result in the map. The map has no lock, so the compile step stays
 * away from it and works from its own captures.
 */
#include "engine/assets/TemplateCache.h"

#include "engine/core/Log.h"
#include "engine/loop/World.h"

namespace engine {

TemplateCache::TemplateCache(World& world)
    : loader_(world.Service<AssetLoader>()), registry_(world.Service<ComponentRegistry>()) {}

int TemplateCache::Load(const std::string& path, int priority, SuccessCallback onSuccess,
                        AssetLoader::FailureCallback onFailure) {
    if (TemplatePtr cached = Find(path)) {
        // The lambda holds its own pointer, so the template survives a Clear made before the
        // callback runs.
        return loader_.Post(priority, [cached, onSuccess = std::move(onSuccess)] {
            if (onSuccess)
                onSuccess(cached);
        });
    }
    // The worker holds its own registry handle, so it never reads a registry that is gone.
    auto compile = [registry = registry_, path](AssetBytes& bytes, TemplatePtr& out, std::string& error) {
        out = CompileTemplateText(AsText(bytes), path, registry, &error);
        return out != nullptr;
    };
    auto done = [this, path, onSuccess = std::move(onSuccess)](TemplatePtr& compiled) {
        // Two requests may have raced to compile the same file; the first one wins.
        auto [it, inserted] = cache_.try_emplace(path, compiled);
        // A request that lost the race drops its own copy unlogged and passes on the stored one.
        if (inserted)
            LogTemplateProblems(*compiled);
        if (onSuccess)
            onSuccess(it->second);
    };
    auto failed = [onFailure = std::move(onFailure)](const std::string& error) {
        if (onFailure)
            onFailure(error);
        else
            Log::Error("{0}", error);
    };
    return loader_.LoadAs<TemplatePtr>(path, priority, std::move(compile), std::move(done),
                                       std::move(failed));
}

// The map's transparent comparator lets a string_view be looked up without building a string.
TemplatePtr TemplateCache::Find(std::string_view path) const {
    auto it = cache_.find(path);
    return it == cache_.end() ? nullptr : it->second;
}

}  // namespace engine
