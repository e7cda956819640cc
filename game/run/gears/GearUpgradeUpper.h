// The top upgrade gate: always offers the top skin the player wears, shown as that skin's material
// (`typeGroup[id - 1]`) on its sign.
#pragma once

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/run/gears/GearUpgrade.h"

namespace frimble {

class GearUpgradeUpper final : public GearUpgrade {
public:
    GearUpgradeUpper() : GearUpgrade(CustomEventId::ChangeSkinFrimbleUpper) {}

    // Takes the worn top skin whatever `tId` is.
    void SetRandom(int tId) override;

    engine::WeakRef<engine::Renderer> textureRenderer;
    std::vector<engine::MaterialPtr> typeGroup;
};

}  // namespace frimble
