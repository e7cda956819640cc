/*
 * Paints the dispenser with the three colours the table lists for its id. The id is written first,
 * so the contact tag has it even when a later check ends the painting. The cream renderer and the
 * collections are checked before the first material changes, and the cream's slots are edited in a
 * local list that goes back to the renderer at the end.
 */
#include "game/run/gears/GearCream.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/run/FrimbleComponent.h"
#include "game/shell/GameEntry.h"

namespace frimble {

void GearCream::SetRandom(int tId) {
    WriteId(ChooseId(tId));
    FrimbleComponent* frimbles = GameEntry::Frimble.Get();
    if (!frimbles) {
        engine::Log::Error("Cream dispenser '{0}': there are no cream colours to show.", gameObject().name());
        return;
    }
    // The table lends one list for every call: keep a copy.
    const std::vector<int> colors = frimbles->GetCreamColor(id);
    const MaterialCollection* collection1 = renderer1MaterialCollection.Get();
    const MaterialCollection* collection2 = renderer2MaterialCollection.Get();
    engine::Renderer* flow = rendererGroup2.Get();
    if (static_cast<int>(colors.size()) < kColorCount) {
        engine::Log::Error("Cream dispenser '{0}': cream colour {1} is not in the table.",
                           gameObject().name(), id);
        return;
    }
    if (static_cast<int>(rendererGroup1.size()) < kColorCount || !flow || !collection1 || !collection2) {
        engine::Log::Error(
            "Cream dispenser '{0}' needs {1} nozzle renderers, a cream renderer and two material "
            "collections.",
            gameObject().name(), kColorCount);
        return;
    }
    std::vector<engine::MaterialPtr> flowMaterials = flow->sharedMaterials();
    // Too few slots are reported but do not stop the painting: with two slots the third colour
    // goes to the nozzle alone.
    if (static_cast<int>(flowMaterials.size()) < kColorCount)
        engine::Log::Error("Cream dispenser '{0}': its cream renderer has {1} material slots, not {2}.",
                           gameObject().name(), flowMaterials.size(), kColorCount);
    for (int i = 0; i < kColorCount; ++i) {
        const int color = colors[static_cast<size_t>(i)];
        // A colour without a material leaves the old one in place.
        if (engine::MeshRenderer* nozzle = rendererGroup1[static_cast<size_t>(i)].Get())
            if (engine::MaterialPtr m = ColorMaterial(*collection1, color))
                nozzle->set_sharedMaterial(std::move(m));
        if (static_cast<size_t>(i) < flowMaterials.size())
            if (engine::MaterialPtr m = ColorMaterial(*collection2, color))
                flowMaterials[static_cast<size_t>(i)] = std::move(m);
    }
    // Without this call the edited list would not reach the renderer.
    flow->set_sharedMaterials(flowMaterials);
}

engine::MaterialPtr GearCream::ColorMaterial(const MaterialCollection& collection, int color) const {
    // Colours count from 1 and the collection from 0: of 8 materials, colour 8 is entry 7, while 0
    // and 9 are reported.
    if (color < 1 || color > collection.AllCount()) {
        engine::Log::Error("Cream dispenser '{0}': colour {1} is not among the {2} materials of '{3}'.",
                           gameObject().name(), color, collection.AllCount(), collection.gameObject().name());
        return nullptr;
    }
    return collection.GetWithId(color - 1);
}

}  // namespace frimble
