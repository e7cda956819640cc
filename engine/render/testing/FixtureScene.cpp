/*
 * Fills a World with a fixed road scene and draws a fixed canvas over it, both of which can be
 * padded to a minimum size for load tests. The constructor sets fog, sky, camera and light, spawns
 * objects from shared meshes and materials, adds extras up to the requested count, and last
 * registers a render hook that calls BuildCanvas on the current frame. The mesh count is kept by
 * hand beside the spawns and decides how many extras follow, so the padding has to come after the
 * fixed objects. The hook captures this, so the fixture must stay at one address and the world
 * must outlive it.
 */
#include "engine/render/testing/FixtureScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/mesh/Models.h"
#include "engine/render/mesh/Primitives.h"

namespace engine::fixture {

namespace {

// The cream colours of the game, by colour number.
const Color kCream[] = {{0.874f, 0.866f, 0.847f}, {0.886f, 0.368f, 0.494f}, {0.513f, 0.294f, 0.223f},
                        {0.58f, 0.717f, 0.223f},  {1.0f, 0.674f, 0.0f},     {0.054f, 0.596f, 1.0f}};

// Transparency follows from alpha: the gate's glass at 0.45 becomes transparent, while colours
// given without an alpha stay opaque.
MaterialPtr Solid(const Color& c, const char* name) {
    MaterialPtr m = Material::Create(name);
    m->color = c;
    if (c.a < 1.0f)
        m->transparent = true;
    return m;
}

// With a null parent the object is created at the root of the world. With a null mesh it gets no
// filter or renderer and serves as a pivot, or as a holder for a camera or light. Nothing is
// counted here; callers add to the mesh count themselves.
GameObject& Spawn(World& world, GameObject* parent, const char* name, const MeshPtr& mesh,
                  const MaterialPtr& material, Vector3 position, Vector3 euler = {},
                  Vector3 scale = Vector3::One()) {
    GameObject& go = parent ? parent->CreateChild(name) : world.CreateGameObject(name);
    go.transform().set_localPosition(position);
    go.transform().set_localEulerAngles(euler);
    go.transform().set_localScale(scale);
    if (mesh) {
        go.AddComponent<MeshFilter>(mesh);
        go.AddComponent<MeshRenderer>().set_sharedMaterial(material);
    }
    return go;
}

// A disc with a darker ring and a soft edge: a coin icon for the canvas.
TexturePtr CoinTexture() {
    auto t = std::make_shared<TextureData>();
    t->id = TextureData::NextId();
    t->width = t->height = 64;
    t->rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Offsets are taken at pixel centres, so the disc is symmetric: x = 0 gives -0.984 and
            // x = 63 gives +0.984.
            float dx = (static_cast<float>(x) + 0.5f - 32.0f) / 32.0f,
                  dy = (static_cast<float>(y) + 0.5f - 32.0f) / 32.0f;
            float r = std::sqrt(dx * dx + dy * dy);
            // Opaque up to r = 0.958, then falling to 0 at r = 1, a soft edge about 1.3 pixels
            // wide.
            float alpha = Mathf::Clamp01((1.0f - r) * 24.0f);
            bool ring = r > 0.72f && r < 0.82f;
            // Brightens the side towards the first row and column by up to a quarter. The products
            // must be clamped before the cast: red 1.0 x 1.25 x 255 would be 318, outside a byte.
            float shine = 1.0f + 0.25f * Mathf::Clamp01(-(dx + dy));
            Color c = ring ? Color{0.85f, 0.55f, 0.05f} : Color{1.0f, 0.80f, 0.15f};
            uint8_t* p = &t->rgba[static_cast<size_t>(y * 64 + x) * 4];
            p[0] = static_cast<uint8_t>(Mathf::Clamp01(c.r * shine) * 255.0f);
            p[1] = static_cast<uint8_t>(Mathf::Clamp01(c.g * shine) * 255.0f);
            p[2] = static_cast<uint8_t>(Mathf::Clamp01(c.b * shine) * 255.0f);
            p[3] = static_cast<uint8_t>(alpha * 255.0f);
        }
    return t;
}

// x and y give the corner with the lowest coordinates before turning; the turn is about the
// centre. A 40 x 40 quad at (478, 36) turned by 45 degrees keeps its centre (498, 56), and its
// first corner moves to about (498, 27.7), which makes a diamond. Corners and uvs share one index
// order, so the texture turns with the quad.
UiDrawItem Quad(float x, float y, float w, float h, const Color& color, TexturePtr texture = nullptr,
                float degrees = 0.0f) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Quad;
    float cx = x + w * 0.5f, cy = y + h * 0.5f;
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    const Vector2 local[4] = {
        {-w * 0.5f, -h * 0.5f}, {w * 0.5f, -h * 0.5f}, {w * 0.5f, h * 0.5f}, {-w * 0.5f, h * 0.5f}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        item.quad.corners[i] = {cx + local[i].x * c - local[i].y * s, cy + local[i].x * s + local[i].y * c};
        item.quad.uvs[i] = uvs[i];
    }
    item.quad.color = color;
    item.quad.texture = std::move(texture);
    return item;
}

UiDrawItem Text(std::string text, Rect rect, float size, const Color& color,
                TextAlign align = TextAlign::MiddleCenter) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.text.text = std::move(text);
    item.text.rect = rect;
    item.text.fontSize = size;
    item.text.color = color;
    item.text.align = align;
    return item;
}

// Made once and passed to the spawns, so that the frimbles, the pickup and the benchmark rows
// share meshes and materials instead of each making their own.
struct Parts {
    MeshPtr cone, coneSmall, cherry, stem, sprinkle;
    std::vector<MeshPtr> cream;
    TexturePtr waffle;
    MaterialPtr waffleMaterial, cherryMaterial, stemMaterial;
    std::vector<MaterialPtr> creamMaterials, sprinkleMaterials;
};

Parts MakeParts() {
    Parts p;
    mesh::ConeParams cone;
    cone.waffle = true;
    cone.topRadius = 0.42f;
    cone.height = 1.0f;
    cone.lipRadius = 0.05f;
    cone.waffleCell = 0.15f;
    p.cone = mesh::Cone(cone);
    mesh::CreamSwirlParams swirl;
    swirl.radius = 0.34f;
    swirl.tubeRadius = 0.17f;
    swirl.height = 0.62f;
    swirl.turns = 3.0f;
    // Three turns in three layers give one whole turn per layer, which the colour seam at the back
    // relies on; change both numbers together.
    p.cream = mesh::CreamLayers(swirl, 3);
    p.cherry = mesh::Sphere(0.1f, 20, 12);
    p.stem = mesh::Cylinder(0.012f, 0.16f, 8);
    p.sprinkle = mesh::Capsule(0.018f, 0.09f, 8);
    p.waffle = mesh::WaffleTexture(64);
    p.waffleMaterial = Material::Create("Waffle");
    p.waffleMaterial->mainTexture = p.waffle;
    p.cherryMaterial = Solid({0.86f, 0.08f, 0.16f}, "Cherry");
    p.stemMaterial = Solid({0.35f, 0.55f, 0.15f}, "Stem");
    // Keeps the order of kCream, so colour number k is found at index k - 1.
    for (const Color& c : kCream)
        p.creamMaterials.push_back(Solid(c, "Cream"));
    const Color sprinkles[] = {{1, 0.95f, 0.3f}, {0.3f, 0.8f, 1}, {1, 1, 1}, {0.5f, 0.9f, 0.4f}};
    for (const Color& c : sprinkles)
        p.sprinkleMaterials.push_back(Solid(c, "Sprinkle"));
    return p;
}

// A cone with a three-layer top, a cherry and sprinkles; `layers` are cream colour numbers.
GameObject& Frimble(World& world, const Parts& parts, Vector3 at, const int (&layers)[3], float yaw,
                    int& count) {
    GameObject& root = Spawn(world, nullptr, "Frimble", nullptr, nullptr, at, {0, yaw, 0});
    Spawn(world, &root, "Cone", parts.cone, parts.waffleMaterial, {0, 0, 0});
    // The cone is 1.0 high and the swirl stands on its own origin, so 0.97 sinks the cream 0.03
    // into the rim and leaves no gap.
    GameObject& top = Spawn(world, &root, "Top", nullptr, nullptr, {0, 0.97f, 0});
    // The layers share one position because they are parts of a single swirl. Colour numbers must
    // be 1 to 6; 0 or 7 would index outside creamMaterials.
    for (int i = 0; i < 3; ++i)
        Spawn(world, &top, "Layer", parts.cream[static_cast<size_t>(i)],
              parts.creamMaterials[static_cast<size_t>(layers[i] - 1)], {0, 0, 0});
    Spawn(world, &top, "Cherry", parts.cherry, parts.cherryMaterial, {0, 0.78f, 0});
    // The cherry's top is at 0.78 + 0.1 = 0.88 and the stem is 0.16 long, so centred at 0.91 its
    // lower end is buried in the cherry.
    Spawn(world, &top, "Stem", parts.stem, parts.stemMaterial, {0.02f, 0.91f, 0}, {0, 0, -18});
    // Steps of 1.05 radians, about 60 degrees, carry six sprinkles once round the cream. Height
    // and radius cycle through three levels, higher ones closer in as the swirl narrows: i = 4
    // gives angle 4.5, radius 0.25, height 0.33 and colour 0.
    for (int i = 0; i < 6; ++i) {
        float a = static_cast<float>(i) * 1.05f + 0.3f;
        float r = 0.27f - 0.02f * static_cast<float>(i % 3);
        float y = 0.22f + 0.11f * static_cast<float>(i % 3);
        Spawn(world, &top, "Sprinkle", parts.sprinkle, parts.sprinkleMaterials[static_cast<size_t>(i % 4)],
              {r * std::cos(a), y, r * std::sin(a)}, {70.0f, a * kRad2Deg, 20.0f * static_cast<float>(i)});
    }
    // One cone, three layers, cherry, stem and six sprinkles; the root and Top have no mesh. Keep
    // this in step with the spawns above.
    count += 12;
    return root;
}

}  // namespace

FixtureScene::FixtureScene(World& world, const FixtureOptions& options) : world_(world), options_(options) {
    world.Service<RenderService>();
    RenderSettings& settings = world.Service<RenderSettings>();
    const Color fog{112 / 255.0f, 214 / 255.0f, 1.0f};  // "#70D6FF"
    settings.fog = true;
    settings.fogColor = fog;
    settings.fogMode = FogMode::Linear;
    settings.fogStartDistance = 14.0f;
    settings.fogEndDistance = 48.0f;
    settings.ambientLight = {0.50f, 0.50f, 0.58f};
    settings.skyTop = {0.24f, 0.56f, 0.98f};
    // The horizon has the fog's colour, so ground that fades out in the distance merges with the
    // sky.
    settings.skyHorizon = fog;

    GameObject& cameraObject = Spawn(world, nullptr, "Main Camera", nullptr, nullptr, {0, 3.4f, -4.0f});
    cameraObject.set_tag("MainCamera");
    // LookAt works from the object's position, so it comes after Spawn has set it. The view points
    // about 22 degrees downwards.
    cameraObject.transform().LookAt({0, 0.7f, 2.8f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 55.0f;
    // The ground runs on past this distance, but fog is complete at 48, so the cut does not show.
    camera.farClipPlane = 120.0f;
    camera.clearFlags = CameraClear::Sky;

    GameObject& sun = Spawn(world, nullptr, "Sun", nullptr, nullptr, {0, 10, 0}, {48, -35, 0});
    Light& light = sun.AddComponent<Light>();
    light.color = {1.0f, 0.96f, 0.9f};
    light.intensity = 0.8f;

    // A reference, so that Frimble can add to the member directly. The fixed objects below add 81:
    // 4 for the ground, road and borders, 28 stripes, the hand, 36 for three frimbles, the pickup,
    // 6 for the gate and 5 single solids.
    int& n = meshObjects_;
    // Ground, road, borders and lane marks.
    Spawn(world, nullptr, "Ground", mesh::Plane(240, 240), Solid({0.55f, 0.84f, 0.47f}, "Grass"),
          {0, -0.62f, 40});
    // Centred half its thickness down, so the road's surface is y = 0, the level the objects on it
    // are placed against.
    Spawn(world, nullptr, "Road", mesh::Box({5.4f, 0.3f, 90}), Solid({1.0f, 0.76f, 0.64f}, "Road"),
          {0, -0.15f, 38});
    // At x = 2.88 with a width of 0.36 the inner side is at 2.70, exactly the edge of the 5.4 wide
    // road.
    MeshPtr rail = mesh::RoundedBox({0.36f, 0.5f, 90}, 0.14f, 4);
    MaterialPtr railMaterial = Solid({1.0f, 0.52f, 0.70f}, "Border");
    Spawn(world, nullptr, "BorderLeft", rail, railMaterial, {-2.88f, 0.05f, 38});
    Spawn(world, nullptr, "BorderRight", rail, railMaterial, {2.88f, 0.05f, 38});
    // Centred at y = 0.01, its top lies 0.02 above the road; level with it, the two surfaces would
    // flicker.
    MeshPtr stripe = mesh::Box({0.12f, 0.02f, 1.1f});
    MaterialPtr stripeMaterial = Solid({1, 1, 1}, "Stripe");
    n += 4;
    for (int i = 0; i < 14; ++i) {
        for (float x : {-0.9f, 0.9f})
            Spawn(world, nullptr, "Stripe", stripe, stripeMaterial,
                  {x, 0.01f, -2.0f + 3.0f * static_cast<float>(i)});
        n += 2;
    }

    // The chain: the leading frimble and two behind it, and a spare cone to pick up.
    Parts parts = MakeParts();
    // Spawn takes a single material, so the hand starts with none and gets its pair right after.
    // The renderer is sure to exist only because a mesh was passed.
    GameObject& hand = Spawn(world, nullptr, "Hand", mesh::CartoonHand({0.62f}), nullptr, {0, 0.32f, 0.22f});
    hand.GetComponent<MeshRenderer>()->set_sharedMaterials(
        {Material::Create("Skin"), Material::Create("Cuff")});
    ++n;
    Frimble(world, parts, {0, 0.32f, 0.25f}, {1, 2, 3}, 0, n);
    Frimble(world, parts, {0.35f, 0, 1.7f}, {2, 2, 5}, 40, n);
    Frimble(world, parts, {0.9f, 0, 3.0f}, {6, 4, 1}, 80, n);
    Spawn(world, nullptr, "Pickup", parts.cone, parts.waffleMaterial, {-1.6f, 0, 4.2f}, {0, 20, 0});
    ++n;

    // A gate with see-through panels, lower candies and a block to dodge.
    MeshPtr post = mesh::Capsule(0.17f, 2.5f, 24);
    MaterialPtr postMaterial = Solid({0.62f, 0.42f, 0.95f}, "GatePost");
    for (float x : {-2.45f, 0.0f, 2.45f})
        Spawn(world, nullptr, "Post", post, postMaterial, {x, 1.1f, 8.5f});
    Spawn(world, nullptr, "Bar", mesh::RoundedBox({5.3f, 0.34f, 0.34f}, 0.12f, 4), postMaterial,
          {0, 2.35f, 8.5f});
    // Spans 0.12 to 2.32 from the middle, while the posts' facing sides are at 0.17 and 2.28, so
    // the panel's side edges are hidden inside them.
    Spawn(world, nullptr, "PanelLeft", mesh::Box({2.2f, 1.9f, 0.06f}),
          Solid({0.25f, 0.65f, 1.0f, 0.45f}, "Glass"), {-1.22f, 1.05f, 8.5f});
    Spawn(world, nullptr, "PanelRight", mesh::Box({2.2f, 1.9f, 0.06f}),
          Solid({1.0f, 0.55f, 0.2f, 0.45f}, "Glass"), {1.22f, 1.05f, 8.5f});
    n += 6;
    Spawn(world, nullptr, "Donut", mesh::Torus(0.32f, 0.14f, 40, 18), Solid({1.0f, 0.45f, 0.65f}, "Frosting"),
          {-1.5f, 0.16f, 2.0f}, {12, 0, 0});
    // These solids are centred on their origin, so y is half the height to rest on the road. The
    // candy lies on its side, so its radius 0.13 counts instead.
    Spawn(world, nullptr, "Gumball", mesh::Sphere(0.26f, 28, 14), Solid({0.3f, 0.8f, 1.0f}, "Gumball"),
          {1.8f, 0.26f, 5.6f});
    Spawn(world, nullptr, "Candy", mesh::Capsule(0.13f, 0.6f, 20), Solid({1.0f, 0.85f, 0.2f}, "Candy"),
          {-0.6f, 0.13f, 6.0f}, {0, 30, 90});
    Spawn(world, nullptr, "Block", mesh::RoundedBox({1.6f, 0.9f, 0.6f}, 0.12f, 4),
          Solid({0.95f, 0.3f, 0.3f}, "Trap"), {-1.4f, 0.45f, 13.0f});
    Spawn(world, nullptr, "Cylinder", mesh::Cylinder(0.35f, 0.5f, 28), Solid({0.4f, 0.85f, 0.6f}, "Mint"),
          {1.6f, 0.25f, 16.0f});
    n += 5;

    // Benchmark load: rows of candies further along the road, sharing a few meshes and materials.
    if (options.minimumMeshes > n) {
        MeshPtr shapes[] = {mesh::Sphere(0.2f, 20, 10), mesh::RoundedBox({0.34f, 0.34f, 0.34f}, 0.08f, 3),
                            mesh::Torus(0.16f, 0.07f, 24, 12), mesh::Capsule(0.1f, 0.4f, 16)};
        // The number of extras is fixed before the loop, since n grows inside it. With n at 81 and
        // a minimum of 100, 19 are added: three full rows of five and one of four.
        for (int i = 0, extra = options.minimumMeshes - n; i < extra; ++i) {
            int row = i / 5, col = i % 5;
            Vector3 at{-1.8f + 0.9f * static_cast<float>(col), 0.22f, 4.5f + 0.7f * static_cast<float>(row)};
            // Shape and colour repeat with periods 4 and 6, so the extras use 12 different pairs
            // of mesh and material however many there are.
            Spawn(world, nullptr, "Extra", shapes[i % 4], parts.creamMaterials[static_cast<size_t>(i % 6)],
                  at, {0, static_cast<float>(i * 37 % 360), 0});
            ++n;
        }
    }

    // Made before the hook is added, so the icon is there whenever BuildCanvas runs.
    icon_ = CoinTexture();
    hook_ = world.AddHook(
        FramePhase::Render, [this] { BuildCanvas(world_.Service<RenderFrameBuilder>().frame()); },
        RenderOrder::Canvas);
}

// Once this object is gone the hook would call into freed memory. The spawned objects are not
// removed here.
FixtureScene::~FixtureScene() {
    world_.RemoveHook(hook_);
}

namespace {
// Seven quads and four texts. The padding and canvasElementCount both rely on this, so change it
// with the fixed items.
constexpr int kCanvasElements = 11;  // what BuildCanvas draws before any extra
}

// Matches what BuildCanvas appends: a minimum of 5 still gives 11, a minimum of 50 gives 50.
int FixtureScene::canvasElementCount() const {
    return std::max(kCanvasElements, options_.minimumCanvasElements);
}

// Appends to the frame's list without clearing it, panels ahead of the icons and texts laid over
// them.
void FixtureScene::BuildCanvas(RenderFrame& frame) const {
    auto& ui = frame.ui;
    // Coins and level at the top.
    ui.push_back(Quad(24, 36, 190, 56, {0.10f, 0.12f, 0.25f, 0.45f}));
    ui.push_back(Quad(30, 40, 48, 48, Color::White(), icon_));
    ui.push_back(Text("1250", {86, 36, 120, 56}, 34, Color::White(), TextAlign::MiddleLeft));
    ui.push_back(Text("LV.3", {190, 110, 160, 40}, 30, Color::White()));
    ui.push_back(Quad(150, 156, 240, 18, {0.10f, 0.12f, 0.25f, 0.45f}));
    // Inset by 3 inside the track, which leaves 234 of usable width; 140 shows the level about 60
    // percent done.
    ui.push_back(Quad(153, 159, 140, 12, {1.0f, 0.62f, 0.18f, 1.0f}));
    ui.push_back(Quad(478, 36, 40, 40, {1, 1, 1, 0.85f}, nullptr, 45));
    // The title and the start button.
    ui.push_back(Text("开始游戏", {40, 250, 460, 100}, 72, {1, 1, 1, 1}));
    ui.push_back(Quad(120, 790, 300, 86, {0.16f, 0.72f, 0.38f, 1.0f}));
    ui.push_back(Quad(120, 862, 300, 14, {0.10f, 0.50f, 0.26f, 1.0f}));
    // The text box is 72 high, not 86, leaving out the 14 high dark strip so that the label is
    // centred on the button's lighter face.
    ui.push_back(Text("Tap to start", {120, 790, 300, 72}, 36, Color::White()));

    // Runs no times when the minimum is 11 or less, as extra is then zero or negative.
    for (int i = 0, extra = options_.minimumCanvasElements - kCanvasElements; i < extra; ++i) {
        // The multipliers scatter the items in a repeatable way: i = 10 gives x = 10 + 530 % 500 =
        // 40 and y = 200 + 290 = 490.
        float x = 10.0f + static_cast<float>((i * 53) % 500), y = 200.0f + static_cast<float>((i * 29) % 560);
        // Of four in a row, one is a text, one a coin and two are plain quads, so text, textured
        // and untextured items alternate.
        if (i % 4 == 3)
            ui.push_back(Text(std::to_string(i), {x, y, 60, 30}, 20, Color::White()));
        else
            ui.push_back(
                Quad(x, y, 28, 28, {1, 1, 1, 0.5f}, i % 2 ? icon_ : nullptr, static_cast<float>(i % 90)));
    }
}

}  // namespace engine::fixture
