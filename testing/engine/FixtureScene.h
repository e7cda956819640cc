// A small lit, fogged scene built in code for the renderer's golden picture and benchmark: a road
// with borders, frimbles (waffle cones with three-layer cream swirls and candies), a gate with a
// see-through panel, candies and blocks, and a start screen drawn over it on a real canvas (coin
// counter, level bar, a meter, title, glow and start button) with sprites from the game's UI atlas.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetPath.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class SpriteAtlas;
class World;
}  // namespace engine

namespace engine::fixture {

struct FixtureOptions {
    // Benchmarks: candies are added along the road, and small images and texts on a second canvas,
    // until the scene has at least this many mesh objects and canvas graphics.
    int minimumMeshes = 0;
    int minimumCanvasElements = 0;
    // Where the UI atlas is looked for; unset: AssetRoots::Default(). Without it (the generated
    // assets not built) the canvas draws its images in plain colours.
    std::optional<AssetRoots> assetRoots;
};

class FixtureScene {
public:
    FixtureScene(World& world, const FixtureOptions& options = {});
    ~FixtureScene();
    FixtureScene(const FixtureScene&) = delete;
    FixtureScene& operator=(const FixtureScene&) = delete;

    // The objects with a renderer that the scene made, and the graphics on its canvases.
    int meshObjectCount() const { return meshObjects_; }
    int canvasElementCount() const { return canvasElements_; }

    // Whether the canvas images show the atlas's sprites or plain colours, and a line that says
    // which (and, for plain colours, why) for test and benchmark output.
    bool usesAtlas() const { return atlas_ != nullptr; }
    const std::string& canvasVariant() const { return variant_; }

private:
    void LoadAtlas(const AssetRoots& roots);
    void BuildCanvas();
    void BuildCrowd(int count);
    // An image showing the atlas's sprite `spriteName`, or `plain` without the atlas (or sprite).
    Image& AddImage(GameObject& go, const char* spriteName, const Color& plain);
    // A wide button background from a square sprite, without stretching its rounded ends.
    void AddPill(GameObject& go, const char* spriteName, const Color& plain,
                 const Color& tint = Color::White());

    World& world_;
    int meshObjects_ = 0;
    int canvasElements_ = 0;
    std::shared_ptr<SpriteAtlas> atlas_;
    std::string variant_;
};

}  // namespace engine::fixture
