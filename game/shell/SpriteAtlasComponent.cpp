/*
 * Loads a sprite atlas in two steps, first a JSON index and then the PNG page it names, and serves
 * sprites from it. Preloading and SetSprite both go through LoadAtlas and store the result in the
 * same map of atlases by type. While enabled, the component also answers the engine registry's
 * atlas requests: each starts a routine that polls that map until the interface atlas with the
 * wanted tag is there. Continuations hold weak references, since loads end after the calls that
 * began them.
 */
#include "game/shell/SpriteAtlasComponent.h"

#include <nlohmann/json.hpp>

#include "engine/loop/World.h"
#include "engine/render/Image.h"
#include "engine/ui/Image.h"
#include "framework/core/Log.h"
#include "framework/resource/ResourceComponent.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace frimble {

namespace {
// Keeps the trailing slash so that a file name can be appended directly: "a/b/c.json" gives
// "a/b/", and a path without a slash gives an empty string.
std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

std::string SpriteAtlasComponent::GetAssetName(SpriteAtlasType type) {
    return type == SpriteAtlasType::NormalUI ? "SpriteAtlas_NormalUI" : "";
}

SpriteAtlasComponent::AtlasPtr SpriteAtlasComponent::Atlas(SpriteAtlasType type) const {
    auto it = spriteAtlas.find(type);
    return it == spriteAtlas.end() ? nullptr : it->second;
}

void SpriteAtlasComponent::OnEnable() {
    // The registry keeps the handler, so it captures a weak reference; a request arriving after
    // the component is gone is dropped.
    engine::WeakRef<SpriteAtlasComponent> self(this);
    world().Service<engine::SpriteAtlasRegistry>().SetRequestHandler(
        [self](const std::string& key, engine::SpriteAtlasRegistry::Answer answer) {
            if (SpriteAtlasComponent* atlases = self.Get())
                atlases->RequestAtlas(key, std::move(answer));
        });
}

void SpriteAtlasComponent::OnDisable() {
    // FindService is used with a null check because the registry may be absent at this point, in
    // which case there is no handler to remove.
    if (auto* registry = world().FindService<engine::SpriteAtlasRegistry>())
        registry->SetRequestHandler({});
}

void SpriteAtlasComponent::LoadAtlas(SpriteAtlasType type, std::function<void(AtlasPtr)> done) {
    framework::ResourceComponent* resources = GameEntry::Resource.Get();
    if (!resources)
        resources = framework::FrameworkRegistry::GetComponent<framework::ResourceComponent>();
    if (!resources) {
        framework::Log::Error("Sprite atlas '{0}' can not be loaded: there is no resource manager.",
                              GetAssetName(type));
        return;
    }
    const std::string name = GetAssetName(type);
    const std::string indexAsset = AssetUtility::GetSpriteAtlasAsset(name);
    // The page is requested from inside the index callback, possibly much later, so the resource
    // component is held weakly and checked again there.
    engine::WeakRef<framework::ResourceComponent> manager(resources);
    framework::LoadAssetCallbacks onIndex;
    onIndex.success = [manager, name, indexAsset, done](const std::string&, engine::AssetBytes& bytes, float,
                                                        const framework::ObjectRef&) {
        // Malformed JSON yields a discarded value instead of an exception. It is not an object, so
        // the texture name stays empty and the load stops at the check below.
        auto json = nlohmann::json::parse(engine::AsText(bytes), nullptr, false);
        std::string tag = json.is_object() && json.contains("tag") && json["tag"].is_string()
                              ? json["tag"].get<std::string>()
                              : std::string();
        std::string texture = json.is_object() && json.contains("texture") && json["texture"].is_string()
                                  ? json["texture"].get<std::string>()
                                  : std::string();
        if (texture.empty() || !manager) {
            framework::Log::Error("Sprite atlas '{0}' names no texture page.", indexAsset);
            return;
        }
        // The index text is copied because it is needed again once the page has arrived, when
        // SpriteAtlas::Load combines it with the pixels.
        std::string indexJson(engine::AsText(bytes));
        framework::LoadAssetCallbacks onPage;
        onPage.success = [name, tag, indexJson, done](const std::string& pageAsset, engine::AssetBytes& page,
                                                      float, const framework::ObjectRef&) {
            // The pixels live in a shared pointer, which is passed on to the atlas, so they can
            // outlast this callback.
            auto pixels = std::make_shared<engine::TextureData>();
            std::string error;
            if (!engine::DecodePng(page.data(), page.size(), *pixels, error)) {
                framework::Log::Error("Sprite atlas page '{0}' can not be read: {1}", pageAsset, error);
                return;
            }
            if (AtlasPtr atlas = engine::SpriteAtlas::Load(name, tag, pixels, indexJson))
                done(atlas);
        };
        // The index names its page relative to its own folder: an index at "x/y.json" with the
        // texture "p.png" loads "x/p.png".
        manager->LoadAsset(FolderOf(indexAsset) + texture, Constant::AssetPriority::SpriteAtlasAsset,
                           std::move(onPage));
    };
    resources->LoadAsset(indexAsset, Constant::AssetPriority::SpriteAtlasAsset, std::move(onIndex));
}

void SpriteAtlasComponent::PreloadDefaultSpriteAtlas() {
    if (isLoadDefaultSpriteAtlas)
        return;
    // Set before the load begins, so a second call made while the files are still on their way
    // does not start another load. The flag therefore means that loading has started, not that the
    // atlas is here.
    isLoadDefaultSpriteAtlas = true;
    engine::WeakRef<SpriteAtlasComponent> self(this);
    LoadAtlas(SpriteAtlasType::NormalUI, [self](AtlasPtr atlas) {
        if (SpriteAtlasComponent* component = self.Get()) {
            // The map serves SetSprite and the polling routines, while Add makes the atlas known
            // to the engine's registry; the interface atlas needs both.
            component->spriteAtlas[SpriteAtlasType::NormalUI] = atlas;
            component->world().Service<engine::SpriteAtlasRegistry>().Add(atlas);
        }
    });
}

void SpriteAtlasComponent::SetSprite(engine::Image& image, const std::string& spriteName,
                                     SpriteAtlasType type) {
    // With the atlas in the map the sprite is set before this returns; otherwise the image changes
    // only when the load's callback runs.
    auto it = spriteAtlas.find(type);
    if (it != spriteAtlas.end()) {
        if (!it->second) {
            framework::Log::Error("图集错误");
            return;
        }
        image.sprite = GetSprite(spriteName, *it->second);
        return;
    }
    engine::WeakRef<SpriteAtlasComponent> self(this);
    engine::WeakRef<engine::Image> target(&image);
    LoadAtlas(type, [self, target, spriteName, type](AtlasPtr atlas) {
        SpriteAtlasComponent* component = self.Get();
        if (!component)
            return;
        // Stored in the same map that RequestAtlasCo polls, so an atlas first loaded for a single
        // sprite also ends the waits for its tag.
        component->spriteAtlas[type] = atlas;
        if (engine::Image* image = target.Get())
            image->sprite = component->GetSprite(spriteName, *atlas);
    });
}

engine::SpritePtr SpriteAtlasComponent::GetSprite(const std::string& tempName,
                                                  const engine::SpriteAtlas& tempSpriteAtlas) {
    // The cache key is the sprite name alone, without the atlas, so the first atlas asked for a
    // name decides what later calls get for it.
    auto it = sprite.find(tempName);
    if (it == sprite.end()) {
        engine::SpritePtr found = tempSpriteAtlas.GetSprite(tempName);
        sprite.emplace(tempName, found);
        return found;
    }
    if (!it->second) {
        framework::Log::Error("图集错误_" + tempName + "_");
        return nullptr;
    }
    return it->second;
}

void SpriteAtlasComponent::RequestAtlas(const std::string& mTag,
                                        engine::SpriteAtlasRegistry::Answer callback) {
    StartRoutine(RequestAtlasCo(mTag, std::move(callback)));
}

// Tag and callback are taken by value because the routine keeps them across frames, long after
// RequestAtlas has returned.
engine::Routine SpriteAtlasComponent::RequestAtlasCo(std::string mTag,
                                                     engine::SpriteAtlasRegistry::Answer callback) {
    while (true) {
        AtlasPtr atlas = Atlas(SpriteAtlasType::NormalUI);
        if (atlas && atlas->tag() == mTag) {
            callback(atlas);
            co_return;
        }
        co_yield nullptr;
    }
}

}  // namespace frimble
