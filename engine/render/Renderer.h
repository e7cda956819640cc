// Base of the components that draw something: the material slots with their shared and instance
// semantics, the enabled flag, shadow and sorting fields, and whether any camera sees it.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class MeshFilter;
class RenderService;

// Kept for content that sets it; the renderer has no reflection probes and draws the same either way.
enum class ReflectionProbeUsage { Off, BlendProbes, BlendProbesAndSkybox, Simple };

class Renderer : public Behaviour {
public:
    Renderer() { SetFrameMessages(0); }

    // The materials as assigned, shared with whoever else holds them.
    MaterialPtr sharedMaterial() const { return slots_.empty() ? nullptr : slots_.front().material; }
    void set_sharedMaterial(MaterialPtr material);
    std::vector<MaterialPtr> sharedMaterials() const;
    void set_sharedMaterials(const std::vector<MaterialPtr>& materials);

    // This renderer's own copy of slot 0: made from the shared material on first access and kept,
    // so that changing it changes only this renderer. Null when there is no material.
    MaterialPtr material();
    // Assigns slot 0 (as shared: a later `material()` copies it).
    void set_material(MaterialPtr material) { set_sharedMaterial(std::move(material)); }
    // A new list of this renderer's own copies of every slot; editing the list does nothing until
    // it is handed back with `set_materials`.
    std::vector<MaterialPtr> materials();
    void set_materials(const std::vector<MaterialPtr>& materials) { set_sharedMaterials(materials); }
    int materialCount() const { return static_cast<int>(slots_.size()); }

    bool receiveShadows = true;
    int sortingOrder = 0;
    ReflectionProbeUsage reflectionProbeUsage = ReflectionProbeUsage::BlendProbes;

    // True while at least one camera sees the renderer (as of the last frame drawn).
    bool isVisible() const { return visible_; }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class RenderService;
    struct Slot {
        MaterialPtr material;
        bool owned = false;  // an instance this renderer made
        // The material version the slot's draw record was last written from (kNoMaterial: the
        // defaults of an empty slot; 0: not written since the slot was set).
        uint64_t drawnVersion = 0;
    };
    static constexpr uint64_t kNoMaterial = ~0ull;
    // Where the render service last wrote this renderer's draw records and what they were made from,
    // so that a frame rewrites only what changed. `layout` 0: the records are not to be trusted.
    struct Drawn {
        uint64_t layout = 0;
        size_t start = 0;
        size_t count = 0;
        uint32_t transformChanges = 0;
    };
    MaterialPtr Instance(Slot& slot);

    std::vector<Slot> slots_;
    Drawn drawn_;
    bool visible_ = false;
    int registryIndex_ = -1;
};

}  // namespace engine
