// The interface atlas: loaded once, kept for the whole run, and handed out sprite by sprite from a
// name cache. It also answers the engine's requests for late-bound atlases (images made from form
// assets name their atlas by tag and wait until it is here).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/async/Routine.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiRegistration.h"
#include "framework/base/FrameworkComponent.h"

namespace engine {
class Image;
}

namespace frimble {

class SpriteAtlasComponent final : public framework::FrameworkComponent {
public:
    enum class SpriteAtlasType { NormalUI = 0 };
    using AtlasPtr = std::shared_ptr<const engine::SpriteAtlas>;

    SpriteAtlasComponent() { SetFrameMessages(0); }

    // "SpriteAtlas_NormalUI" for NormalUI, "" for anything else.
    static std::string GetAssetName(SpriteAtlasType type);

    // The first call loads the interface atlas; later calls do nothing.
    void PreloadDefaultSpriteAtlas();
    // Gives the image the sprite of that name from the atlas of that type, loading the atlas first
    // when it is not here (each such call loads it anew; a failed load leaves the image as it is).
    void SetSprite(engine::Image& image, const std::string& spriteName,
                   SpriteAtlasType type = SpriteAtlasType::NormalUI);
    // The sprite of that name, cached by name on first use; a name the atlas lacks is cached as none
    // and reported from the second lookup on.
    engine::SpritePtr GetSprite(const std::string& tempName, const engine::SpriteAtlas& tempSpriteAtlas);
    // Answers a late-bound atlas request once the interface atlas with that tag is here, checking
    // once a frame; a request for another tag is never answered.
    void RequestAtlas(const std::string& mTag, engine::SpriteAtlasRegistry::Answer callback);

    bool IsLoadDefaultSpriteAtlas() const { return isLoadDefaultSpriteAtlas; }
    // The atlas held for `type`; null when none is (yet).
    AtlasPtr Atlas(SpriteAtlasType type) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Loads the index and then its page; `done` gets the atlas (never called on a failure, logged).
    void LoadAtlas(SpriteAtlasType type, std::function<void(AtlasPtr)> done);
    engine::Routine RequestAtlasCo(std::string mTag, engine::SpriteAtlasRegistry::Answer callback);

    std::map<SpriteAtlasType, AtlasPtr> spriteAtlas;
    std::map<std::string, engine::SpritePtr> sprite;
    bool isLoadDefaultSpriteAtlas = false;
};

}  // namespace frimble
