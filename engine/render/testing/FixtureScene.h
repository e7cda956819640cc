// A small lit, fogged scene built in code for the renderer's golden picture and benchmark: a road
// with borders, frimbles (waffle cones with three-layer cream swirls and candies), a gate with a
// see-through panel, candies and blocks, and a few canvas quads and texts drawn over it.
#pragma once

#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::fixture {

struct FixtureOptions {
    // Benchmarks: candies are added along the road, and small quads and texts to the canvas, until
    // the scene has at least this many mesh objects and canvas elements.
    int minimumMeshes = 0;
    int minimumCanvasElements = 0;
};

class FixtureScene {
public:
    FixtureScene(World& world, const FixtureOptions& options = {});
    ~FixtureScene();
    FixtureScene(const FixtureScene&) = delete;
    FixtureScene& operator=(const FixtureScene&) = delete;

    // The objects with a renderer that the scene made, and the canvas elements of each frame.
    int meshObjectCount() const { return meshObjects_; }
    int canvasElementCount() const;

private:
    void BuildCanvas(RenderFrame& frame) const;

    World& world_;
    FixtureOptions options_;
    int hook_ = 0;
    int meshObjects_ = 0;
    TexturePtr icon_;
};

}  // namespace engine::fixture
