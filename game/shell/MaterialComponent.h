// A cache of materials by asset name: each material file is loaded once, on first request, and
// handed to every renderer that asks for it; requests made while it loads wait for it.
#pragma once

#include <map>
#include <string>

#include "engine/async/Routine.h"
#include "engine/render/Material.h"
#include "framework/base/FrameworkComponent.h"

namespace engine {
class Renderer;
}

namespace frimble {

class MaterialComponent final : public framework::FrameworkComponent {
public:
    enum class LoadState { NotLoad = 0, Loading = 1, LoadComplete = 2 };

    MaterialComponent() { SetFrameMessages(0); }

    // Gives the renderer the material of that name, loading it first when nobody has. A failed load
    // is logged and leaves the name loading: later requests for it wait for ever.
    void SetMaterial(const std::string& materialAssetName, engine::Renderer& tempRenderer);
    // The cached material; null for a name never loaded.
    engine::MaterialPtr GetMaterial(const std::string& materialAssetName) const;
    LoadState GetLoadState(const std::string& materialAssetName) const;

    // A material file: one material object of the object format (as in a renderer's "materials").
    static engine::MaterialPtr ParseMaterial(std::string_view json, std::string& error);

private:
    engine::Routine WaitAndSet(std::string materialAssetName, engine::WeakRef<engine::Renderer> renderer);

    std::map<std::string, engine::MaterialPtr> materialGroup;
    std::map<std::string, LoadState> materialLoadingStateGroup;
};

}  // namespace frimble
