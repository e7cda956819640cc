// Generated models made of several solids merged into one mesh, for the things the game shows that
// are more than one primitive.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

namespace engine::mesh {

// A cartoon right hand, palm up and fingers forward (+z), as it carries the first frimble: the
// pivot is the middle of the palm's top, where a cone stands. Two sub-meshes: 0 the skin, 1 the
// sleeve cuff around the wrist.
struct HandParams {
    float size = 1.0f;  // palm width
    Color skin{1.0f, 0.80f, 0.66f, 1};
    Color cuff{0.25f, 0.55f, 0.95f, 1};
    float fingerCurl = 12.0f;  // degrees each finger bends up
};
MeshPtr CartoonHand(const HandParams& params = {});

}  // namespace engine::mesh
