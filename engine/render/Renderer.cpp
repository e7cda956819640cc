/*
 * Holds the material slots and decides when a renderer gets a private material. The shared
 * accessors read and assign slots without copying, while material() and materials() go through
 * Instance, which swaps a copy into the slot. Enabling registers the renderer with the world's
 * RenderService, and disabling removes it.
 */
#include "engine/render/Renderer.h"

#include "engine/loop/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderService.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Renderer::set_sharedMaterial(MaterialPtr material) {
    if (slots_.empty())
        slots_.emplace_back();
    // Replacing the whole Slot also puts drawnVersion back to 0, so the draw record counts as not
    // written.
    slots_.front() = Slot{std::move(material), false};
}

std::vector<MaterialPtr> Renderer::sharedMaterials() const {
    std::vector<MaterialPtr> out;
    out.reserve(slots_.size());
    for (const Slot& s : slots_)
        out.push_back(s.material);
    return out;
}

void Renderer::set_sharedMaterials(const std::vector<MaterialPtr>& materials) {
    // A material handed back that this renderer made stays its own (the usual copy, edit, set).
    std::vector<Slot> next;
    next.reserve(materials.size());
    for (const MaterialPtr& m : materials) {
        bool owned = false;
        // Every old slot is searched, not just the one at the same index, so reordering the list
        // keeps ownership.
        for (const Slot& s : slots_)
            if (s.owned && s.material == m && m)
                owned = true;
        next.push_back(Slot{m, owned});
    }
    slots_ = std::move(next);
}

MaterialPtr Renderer::Instance(Slot& slot) {
    // An owned slot is returned as it is, so repeated calls give the same copy and add "
    // (Instance)" only once.
    if (slot.material && !slot.owned) {
        slot.material = Material::Copy(*slot.material);
        slot.material->set_name(slot.material->name() + " (Instance)");
        slot.owned = true;
    }
    return slot.material;
}

MaterialPtr Renderer::material() {
    if (slots_.empty())
        return nullptr;
    return Instance(slots_.front());
}

std::vector<MaterialPtr> Renderer::materials() {
    std::vector<MaterialPtr> out;
    out.reserve(slots_.size());
    for (Slot& s : slots_)
        out.push_back(Instance(s));
    return out;
}

void Renderer::OnEnable() {
    world().Service<RenderService>().Add(*this);
}

void Renderer::OnDisable() {
    if (RenderService* service = world().FindService<RenderService>())
        service->Remove(*this);
}

}  // namespace engine
