/*
 * Loads materials by name and sets them on renderers as the shared material. SetMaterial takes one
 * of three paths: a cached material is set at once, a name already loading starts a routine that
 * waits for it, and a new name starts a load whose callback parses the file, caches the result and
 * sets it. Two maps under the same key hold the material and its load state. Callbacks and
 * routines hold weak references, because the component or the renderer may be gone when the load
 * ends.
 */
#include "game/shell/MaterialComponent.h"

#include "engine/assets/FieldCodec.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/Renderer.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/core/Log.h"
#include "framework/resource/ResourceComponent.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace frimble {

namespace {
// A material file names no other object.
class NoRefs final : public engine::FieldParseContext {
public:
    bool ReadRef(const engine::Json&, engine::RefTarget&) override {
        return Fail("a material holds no references");
    }
};
}  // namespace

engine::MaterialPtr MaterialComponent::ParseMaterial(std::string_view json, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, so bad input
    // ends in the error string and a null result instead of a throw.
    engine::Json j = engine::Json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "a material file holds one JSON object";
        return nullptr;
    }
    std::vector<engine::MaterialPtr> materials;
    NoRefs ctx;
    // The codec reads a list of materials, so the single object is wrapped in a one-element array,
    // {...} becoming [{...}], and exactly one material must come back.
    if (!engine::InlineMaterialsCodec::Parse(engine::Json::array({j}), materials, ctx) ||
        materials.size() != 1) {
        error = ctx.error();
        return nullptr;
    }
    return materials.front();
}

engine::MaterialPtr MaterialComponent::GetMaterial(const std::string& materialAssetName) const {
    auto it = materialGroup.find(materialAssetName);
    return it == materialGroup.end() ? nullptr : it->second;
}

MaterialComponent::LoadState MaterialComponent::GetLoadState(const std::string& materialAssetName) const {
    auto it = materialLoadingStateGroup.find(materialAssetName);
    return it == materialLoadingStateGroup.end() ? LoadState::NotLoad : it->second;
}

void MaterialComponent::SetMaterial(const std::string& materialAssetName, engine::Renderer& tempRenderer) {
    if (auto it = materialGroup.find(materialAssetName); it != materialGroup.end()) {
        if (!it->second) {
            framework::Log::Error("材质球错误");
            return;
        }
        tempRenderer.set_sharedMaterial(it->second);
        return;
    }
    // A reference to a std::map element stays valid when other names are inserted, so the state
    // can be changed through it further down without a second lookup.
    LoadState& state =
        materialLoadingStateGroup.try_emplace(materialAssetName, LoadState::NotLoad).first->second;
    if (state == LoadState::Loading) {
        // The renderer passed in now gets its material in a later frame; it is held weakly so that
        // waiting does not depend on it staying alive.
        StartRoutine(WaitAndSet(materialAssetName, engine::WeakRef<engine::Renderer>(&tempRenderer)));
        return;
    }
    framework::ResourceComponent* resources = GameEntry::Resource.Get();
    if (!resources)
        resources = framework::FrameworkRegistry::GetComponent<framework::ResourceComponent>();
    // The state is still NotLoad on this path, so a later request for the same name tries the load
    // again.
    if (!resources) {
        framework::Log::Error("Material '{0}' can not be loaded: there is no resource manager.",
                              materialAssetName);
        return;
    }
    // Set before LoadAsset is called, so that further requests take the waiting path and a
    // callback that ran inside the call would not have its LoadComplete overwritten.
    state = LoadState::Loading;
    engine::WeakRef<MaterialComponent> self(this);
    engine::WeakRef<engine::Renderer> renderer(&tempRenderer);
    framework::LoadAssetCallbacks callbacks;
    callbacks.success = [self, renderer, materialAssetName](const std::string& asset,
                                                            engine::AssetBytes& bytes, float,
                                                            const framework::ObjectRef&) {
        MaterialComponent* component = self.Get();
        if (!component)
            return;
        std::string error;
        engine::MaterialPtr material = ParseMaterial(engine::AsText(bytes), error);
        if (!material) {
            framework::Log::Error("Material '{0}' can not be read: {1}", asset, error);
            return;
        }
        // The material goes into the cache before the state becomes LoadComplete; WaitAndSet
        // relies on this, since it reads the cache as soon as it sees that state.
        component->materialGroup[materialAssetName] = material;
        if (engine::Renderer* target = renderer.Get())
            target->set_sharedMaterial(material);
        component->materialLoadingStateGroup[materialAssetName] = LoadState::LoadComplete;
    };
    resources->LoadAsset(AssetUtility::GetMaterialAsset(materialAssetName),
                         Constant::AssetPriority::MaterialAsset, std::move(callbacks));
}

// The name is taken by value because the routine lives on across frames, after the string its
// caller passed may have been destroyed.
engine::Routine MaterialComponent::WaitAndSet(std::string materialAssetName,
                                              engine::WeakRef<engine::Renderer> renderer) {
    while (GetLoadState(materialAssetName) != LoadState::LoadComplete)
        co_yield nullptr;
    if (engine::Renderer* target = renderer.Get())
        target->set_sharedMaterial(GetMaterial(materialAssetName));
}

}  // namespace frimble
