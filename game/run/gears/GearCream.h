// The cream dispenser: shows the three colours of its cream colour on the nozzle's parts
// (`rendererGroup1`, one renderer each) and on the three material slots of the flowing cream
// (`rendererGroup2`). The colours are the cream colour table's numbers, 1-based into the two
// material collections.
#pragma once

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/run/gears/Gear.h"
#include "game/shell/collections/MaterialCollection.h"

namespace frimble {

class GearCream final : public Gear {
public:
    static constexpr int kColorCount = 3;

    void SetRandom(int tId) override;

    std::vector<engine::WeakRef<engine::MeshRenderer>> rendererGroup1;
    engine::WeakRef<engine::Renderer> rendererGroup2;
    engine::WeakRef<MaterialCollection> renderer1MaterialCollection;
    engine::WeakRef<MaterialCollection> renderer2MaterialCollection;

private:
    // The material of colour number `color` in `collection`, null (reported) when it has none.
    engine::MaterialPtr ColorMaterial(const MaterialCollection& collection, int color) const;
};

}  // namespace frimble
