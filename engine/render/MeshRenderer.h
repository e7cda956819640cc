// Draws the mesh of the MeshFilter on the same object with the renderer's materials, one material
// slot per sub-mesh.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {};

}  // namespace engine
