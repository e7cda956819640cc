// Coats the first three meshes of `sourceGroup` with jam. The first colour is revealed through the
// two-slot material's mask; a later colour blends over the one shown; each takes 20 frames, after
// which only the coats are drawn. The scene calls Init and Generate; nothing in the game's code does.
//
// Each coat is a clone of its source, parented to it at 1.01 times its size, with its own copy of
// jam material 0, so that changing one coat never touches a shared material. Jam colour c is
// `jamMaterialGroup[c - 1]`, which carries its look in slot 0 and its surface values.
#pragma once

#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace frimble {

class JamGenerator final : public engine::Behaviour {
public:
    static constexpr int kCoatCount = 3;
    static constexpr int kFlowFrames = 20;

    JamGenerator() { SetFrameMessages(0); }

    // Hides every coat and forgets the colour, so that the next Generate reveals again.
    void Init();
    // Starts coating with jam colour `colorId` (1-based); a colour already shown does nothing, and
    // so does a colour without a jam material or a generator without three sources (logged).
    void Generate(int colorId);

    // The colour shown, 0 for none.
    int OldColor() const { return oldColor; }
    // The coat clones, empty until the first Generate.
    const std::vector<engine::WeakRef<engine::GameObject>>& JamGroup() const { return jamGroup; }

    float maskMin = 0;
    float maskMax = 1;
    float direction = 0;
    std::vector<engine::WeakRef<engine::Transform>> sourceGroup;
    std::vector<engine::MaterialPtr> jamMaterialGroup;

private:
    engine::Task<void> GenerateJamAsync(int colorId);
    void CreateJamGroup();
    void InitJamGroup(int colorId);
    engine::Task<void> Flow(int colorId);
    bool CanCoat(int colorId) const;
    std::vector<engine::MaterialPtr> CoatMaterials() const;

    std::vector<engine::WeakRef<engine::GameObject>> jamGroup;
    int oldColor = 0;
};

}  // namespace frimble
