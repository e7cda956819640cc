/*
 * Builds a fixed 3D scene and a start screen over it, all from the constructor. Small helpers
 * spawn objects and canvas elements, while two running counts, meshObjects_ and canvasElements_,
 * record what was made and decide how much filler a benchmark still needs. The 3D part comes
 * first, then the atlas is loaded, then the canvas is built, because the image helpers look at
 * atlas_ to choose between sprites and plain colours. Positions and colours come from constants
 * and loop indexes, so the same options and assets give the same layout every time.
 */
#include "testing/engine/FixtureScene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/mesh/Models.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"

namespace engine::fixture {

namespace {

constexpr const char* kAtlasIndex =
    "Assets/GameMain/Resources_Release/SpriteAtlas/SpriteAtlas_NormalUI.spriteatlas";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives false and
// leaves `out` alone; an empty one gives an empty string, which is left to the parser to judge.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return static_cast<bool>(in) || in.eof();
}

// The cream colours of the game, by colour number.
const Color kCream[] = {{0.874f, 0.866f, 0.847f}, {0.886f, 0.368f, 0.494f}, {0.513f, 0.294f, 0.223f},
                        {0.58f, 0.717f, 0.223f},  {1.0f, 0.674f, 0.0f},     {0.054f, 0.596f, 1.0f}};

// Each call makes a new material, so objects that are to share one must keep the returned pointer.
// An alpha below 1, like the gate panels' 0.45, also marks the material as transparent.
MaterialPtr Solid(const Color& c, const char* name) {
    MaterialPtr m = Material::Create(name);
    m->color = c;
    if (c.a < 1.0f)
        m->transparent = true;
    return m;
}

// Without a parent the object goes to the top of the world, and without a mesh it is just a node
// to group others under. The position is local to the parent. Nothing is counted here: whoever
// spawns an object with a mesh must also raise the mesh count, or the benchmark filler comes out
// wrong.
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

// Meshes and materials made once and shared by the three frimbles, the pickup cone and, for the
// cream colours, the benchmark candies.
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
    // Frimble reads cream[0] to cream[2], so the swirl has to be cut into at least three layers.
    p.cream = mesh::CreamLayers(swirl, 3);
    p.cherry = mesh::Sphere(0.1f, 20, 12);
    p.stem = mesh::Cylinder(0.012f, 0.16f, 8);
    p.sprinkle = mesh::Capsule(0.018f, 0.09f, 8);
    p.waffle = mesh::WaffleTexture(64);
    p.waffleMaterial = Material::Create("Waffle");
    p.waffleMaterial->mainTexture = p.waffle;
    p.cherryMaterial = Solid({0.86f, 0.08f, 0.16f}, "Cherry");
    p.stemMaterial = Solid({0.35f, 0.55f, 0.15f}, "Stem");
    for (const Color& c : kCream)
        p.creamMaterials.push_back(Solid(c, "Cream"));
    // Frimble picks from these with i % 4, so the count here and that divisor must change
    // together.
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
    GameObject& top = Spawn(world, &root, "Top", nullptr, nullptr, {0, 0.97f, 0});
    // The layers share the origin of Top, so their heights have to come from the meshes. Colour
    // numbers start at 1: {1, 2, 3} picks materials 0, 1 and 2, and a number outside 1 to 6 would
    // index past the list.
    for (int i = 0; i < 3; ++i)
        Spawn(world, &top, "Layer", parts.cream[static_cast<size_t>(i)],
              parts.creamMaterials[static_cast<size_t>(layers[i] - 1)], {0, 0, 0});
    Spawn(world, &top, "Cherry", parts.cherry, parts.cherryMaterial, {0, 0.78f, 0});
    Spawn(world, &top, "Stem", parts.stem, parts.stemMaterial, {0.02f, 0.91f, 0}, {0, 0, -18});
    for (int i = 0; i < 6; ++i) {
        // Steps of 1.05 radians are about 60 degrees, so six sprinkles go once round the swirl.
        float a = static_cast<float>(i) * 1.05f + 0.3f;
        // Radius and height move together to follow the narrowing cream: i % 3 gives 0.27 at 0.22,
        // 0.25 at 0.33 and 0.23 at 0.44.
        float r = 0.27f - 0.02f * static_cast<float>(i % 3);
        float y = 0.22f + 0.11f * static_cast<float>(i % 3);
        Spawn(world, &top, "Sprinkle", parts.sprinkle, parts.sprinkleMaterials[static_cast<size_t>(i % 4)],
              {r * std::cos(a), y, r * std::sin(a)}, {70.0f, a * kRad2Deg, 20.0f * static_cast<float>(i)});
    }
    // One cone, three layers, a cherry, a stem and six sprinkles; the two grouping nodes have no
    // mesh and do not count.
    count += 12;
    return root;
}

}  // namespace

FixtureScene::FixtureScene(World& world, const FixtureOptions& options) : world_(world) {
    world.Service<RenderService>();
    RenderSettings& settings = world.Service<RenderSettings>();
    // Used for the horizon as well as the fog, so distant ground fades into the sky without a
    // visible edge.
    const Color fog{112 / 255.0f, 214 / 255.0f, 1.0f};  // "#70D6FF"
    settings.fog = true;
    settings.fogColor = fog;
    settings.fogMode = FogMode::Linear;
    // Linear fog is half strength at 31 and full from 48 on, which hides the road's far end at z =
    // 83.
    settings.fogStartDistance = 14.0f;
    settings.fogEndDistance = 48.0f;
    settings.ambientLight = {0.50f, 0.50f, 0.58f};
    settings.skyTop = {0.24f, 0.56f, 0.98f};
    settings.skyHorizon = fog;

    GameObject& cameraObject = Spawn(world, nullptr, "Main Camera", nullptr, nullptr, {0, 3.4f, -4.0f});
    cameraObject.set_tag("MainCamera");
    cameraObject.transform().LookAt({0, 0.7f, 2.8f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 55.0f;
    camera.farClipPlane = 120.0f;
    camera.clearFlags = CameraClear::Sky;

    GameObject& sun = Spawn(world, nullptr, "Sun", nullptr, nullptr, {0, 10, 0}, {48, -35, 0});
    Light& light = sun.AddComponent<Light>();
    light.color = {1.0f, 0.96f, 0.9f};
    light.intensity = 0.8f;

    // An alias, so that Frimble can add to the member through its reference parameter.
    int& n = meshObjects_;
    // Ground, road, borders and lane marks.
    Spawn(world, nullptr, "Ground", mesh::Plane(240, 240), Solid({0.55f, 0.84f, 0.47f}, "Grass"),
          {0, -0.62f, 40});
    // The box is 0.3 high and centred at -0.15, which puts the road's surface at y = 0, the level
    // the other objects are placed from. Its half width of 2.7 meets the inner edges of the
    // borders, 2.88 less half of 0.36.
    Spawn(world, nullptr, "Road", mesh::Box({5.4f, 0.3f, 90}), Solid({1.0f, 0.76f, 0.64f}, "Road"),
          {0, -0.15f, 38});
    MeshPtr rail = mesh::RoundedBox({0.36f, 0.5f, 90}, 0.14f, 4);
    MaterialPtr railMaterial = Solid({1.0f, 0.52f, 0.70f}, "Border");
    Spawn(world, nullptr, "BorderLeft", rail, railMaterial, {-2.88f, 0.05f, 38});
    Spawn(world, nullptr, "BorderRight", rail, railMaterial, {2.88f, 0.05f, 38});
    MeshPtr stripe = mesh::Box({0.12f, 0.02f, 1.1f});
    MaterialPtr stripeMaterial = Solid({1, 1, 1}, "Stripe");
    n += 4;
    // Fourteen pairs, 3 units apart from z = -2 to 37. The marks at -0.9 and 0.9 split the road
    // into three lanes, and their centre at 0.01 rests them on the surface instead of in it, where
    // the two would flicker.
    for (int i = 0; i < 14; ++i) {
        for (float x : {-0.9f, 0.9f})
            Spawn(world, nullptr, "Stripe", stripe, stripeMaterial,
                  {x, 0.01f, -2.0f + 3.0f * static_cast<float>(i)});
        n += 2;
    }

    // The chain: the leading frimble and two behind it, and a spare cone to pick up.
    Parts parts = MakeParts();
    // Spawn takes a single material, but the hand needs a pair, so it gets none here and both on
    // the next statement.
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
    // The posts are 0.17 in radius and the panels reach from 0.12 to 2.32 on either side, so the
    // panel edges sink slightly into the posts and leave no gap.
    for (float x : {-2.45f, 0.0f, 2.45f})
        Spawn(world, nullptr, "Post", post, postMaterial, {x, 1.1f, 8.5f});
    Spawn(world, nullptr, "Bar", mesh::RoundedBox({5.3f, 0.34f, 0.34f}, 0.12f, 4), postMaterial,
          {0, 2.35f, 8.5f});
    Spawn(world, nullptr, "PanelLeft", mesh::Box({2.2f, 1.9f, 0.06f}),
          Solid({0.25f, 0.65f, 1.0f, 0.45f}, "Glass"), {-1.22f, 1.05f, 8.5f});
    Spawn(world, nullptr, "PanelRight", mesh::Box({2.2f, 1.9f, 0.06f}),
          Solid({1.0f, 0.55f, 0.2f, 0.45f}, "Glass"), {1.22f, 1.05f, 8.5f});
    // Three posts, the bar and two panels.
    n += 6;
    Spawn(world, nullptr, "Donut", mesh::Torus(0.32f, 0.14f, 40, 18), Solid({1.0f, 0.45f, 0.65f}, "Frosting"),
          {-1.5f, 0.16f, 2.0f}, {12, 0, 0});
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
        // `extra` is worked out once, before n starts to grow. With a minimum of 100 it is 19;
        // comparing i with minimumMeshes - n on each turn would stop after 10, as both sides close
        // in on each other.
        for (int i = 0, extra = options.minimumMeshes - n; i < extra; ++i) {
            // Five to a row, from x = -1.8 to 1.8, with rows 0.7 apart. For example, i = 7 is row
            // 1, column 2, which lands at x = 0, z = 5.2.
            int row = i / 5, col = i % 5;
            Vector3 at{-1.8f + 0.9f * static_cast<float>(col), 0.22f, 4.5f + 0.7f * static_cast<float>(row)};
            Spawn(world, nullptr, "Extra", shapes[i % 4], parts.creamMaterials[static_cast<size_t>(i % 6)],
                  at, {0, static_cast<float>(i * 37 % 360), 0});
            ++n;
        }
    }

    // Has to run before the canvas and the crowd are built, since images take their sprites at the
    // moment they are added.
    LoadAtlas(options.assetRoots ? *options.assetRoots : AssetRoots::Default());
    BuildCanvas();
    // The start screen's own count depends on the atlas: 32 graphics in plain colours, 38 when all
    // three pills find their sprites, because such a pill is made of three images. The shortfall
    // is therefore taken from the running count, not from a constant.
    if (options.minimumCanvasElements > canvasElements_)
        BuildCrowd(options.minimumCanvasElements - canvasElements_);
}

FixtureScene::~FixtureScene() = default;

// Never fails the scene: whatever goes wrong, atlas_ stays null and variant_ carries the reason.
void FixtureScene::LoadAtlas(const AssetRoots& roots) {
    std::string error;
    std::optional<std::filesystem::path> indexPath = roots.Resolve(kAtlasIndex, &error);
    std::string indexJson;
    SpriteAtlasIndex index;
    TexturePtr page;
    // The steps run in order and the first failure ends the chain with `page` still null. When the
    // index was not found, no branch is taken and `error` keeps what Resolve put there. The
    // texture's name in the index is relative to the index's own folder.
    if (indexPath && !ReadWholeFile(*indexPath, indexJson))
        error = "cannot read " + indexPath->string();
    else if (indexPath && !SpriteAtlasIndex::Parse(indexJson, index, error))
        error = indexPath->string() + ": " + error;
    else if (indexPath)
        page = LoadTexture((indexPath->parent_path() / index.texture).string(), error);
    if (page) {
        atlas_ = std::make_shared<SpriteAtlas>("SpriteAtlas_NormalUI", "NormalUI", page, index);
        variant_ = "canvas images from the UI atlas " + indexPath->string();
    } else {
        variant_ = "canvas images in plain colours: no UI atlas (" + error + ")";
    }
}

namespace {

constexpr int kUiLayer = 5;  // "UI"

// Fractions of the parent's rectangle, with y = 1 at the top. Where min and max are equal,
// sizeDelta is the element's size; where they differ, it is added to the stretched size, so {0,
// 150} on kTopStretch is full width and 150 high, and {-16, -14} on kStretch leaves margins of 8
// and 7.
struct Anchors {
    Vector2 min, max, pivot;
};
constexpr Anchors kTop{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
constexpr Anchors kTopStretch{{0, 1}, {1, 1}, {0.5f, 1}};
constexpr Anchors kLeft{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
constexpr Anchors kRight{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
constexpr Anchors kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
constexpr Anchors kBottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
constexpr Anchors kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}};

// A child element of `parent`. Anchors first: the anchored position is relative to them.
GameObject& Element(GameObject& parent, const char* name, const Anchors& anchors, Vector2 position,
                    Vector2 sizeDelta) {
    GameObject& go = parent.CreateChild(name);
    go.set_layer(kUiLayer);
    RectTransform& rect = go.AddComponent<RectTransform>();
    rect.set_anchorMin(anchors.min);
    rect.set_anchorMax(anchors.max);
    rect.set_pivot(anchors.pivot);
    rect.set_sizeDelta(sizeDelta);
    rect.set_anchoredPosition(position);
    return go;
}

// Does not count the text; the callers add to the canvas count themselves, unlike with AddImage.
Text& AddText(GameObject& go, const char* text, float fontSize, const Color& color,
              TextAlign alignment = TextAlign::MiddleCenter) {
    Text& t = go.AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = alignment;
    t.wrap = false;
    t.raycastTarget = false;
    return t;
}

// A text with a drop shadow under it and, when `outline` > 0, a ring of copies round it in the
// shadow's colour: casual games letter their HUD like this so it reads over a busy 3D picture, and
// the system font has no bold face. Returns the face, drawn last; `count` grows by every copy.
struct Lettering {
    // The shadow keeps the alpha of `ink`, while the outline copies use only its colour.
    float fontSize;
    Color face;
    Color ink;
    float outline = 0;  // canvas units
    TextAlign alignment = TextAlign::MiddleCenter;
};

Text& Letter(GameObject& parent, const char* name, const Anchors& anchors, Vector2 position, Vector2 size,
             const char* text, const Lettering& style, int& count) {
    // Every copy is a sibling under `parent`, and later ones draw over earlier ones, so the calls
    // below must stay in the order shadow, ring, face.
    auto copy = [&](const char* copyName, Vector2 offset, const Color& color) -> Text& {
        ++count;
        return AddText(Element(parent, copyName, anchors, position + offset, size), text, style.fontSize,
                       color, style.alignment);
    };
    // The outline is added so that the shadow still shows below the ring. The title, at size 112
    // with a 4 unit outline, drops by 6.72 + 4 = 10.72; the minimum of 2 takes over for sizes
    // under about 33.
    const float drop = std::max(2.0f, style.fontSize * 0.06f) + style.outline;
    copy("Shadow", {0, -drop}, style.ink);
    if (style.outline > 0) {
        constexpr int kCopies = 8;
        for (int i = 0; i < kCopies; ++i) {
            // Eight copies, 45 degrees apart.
            float a = static_cast<float>(i) * (2.0f * kPi / kCopies);
            // Drawn opaque, because the copies overlap and see-through ones would show darker
            // patches where they do.
            copy("Outline", Vector2{std::cos(a), std::sin(a)} * style.outline,
                 {style.ink.r, style.ink.g, style.ink.b, 1});
        }
    }
    return copy(name, {0, 0}, style.face);
}

}  // namespace

// A null `spriteName` asks for the plain colour outright. A found sprite keeps the image's default
// colour, so `plain` never tints it. The image is counted here, so callers must not count it
// again.
Image& FixtureScene::AddImage(GameObject& go, const char* spriteName, const Color& plain) {
    Image& image = go.AddComponent<Image>();
    image.raycastTarget = false;
    SpritePtr sprite = atlas_ && spriteName ? atlas_->GetSprite(spriteName) : nullptr;
    if (sprite)
        image.sprite = sprite;
    else
        image.color = plain;
    ++canvasElements_;
    return image;
}

void FixtureScene::BuildCanvas() {
    // The atlas's sprites are outlined in this deep purple; the texts' shadows match it.
    const Color white = Color::White(), ink{0.27f, 0.16f, 0.36f, 0.8f}, panel{0.16f, 0.14f, 0.36f, 0.55f};
    GameObject& root = world_.CreateGameObject("Canvas");
    root.set_layer(kUiLayer);
    root.AddComponent<Canvas>();
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    // The sizes and positions below are in units of this portrait screen.
    scaler.referenceResolution = {720, 1280};
    root.AddComponent<GraphicRaycaster>();
    int& n = canvasElements_;

    // Top bar: coins on the left, the mood meter (a clock sweep) on the right.
    GameObject& bar = Element(root, "TopBar", kTopStretch, {0, 0}, {0, 150});
    GameObject& coins = Element(bar, "Coins", kLeft, {40, 0}, {250, 72});
    // The pill gets an element of its own because AddPill narrows the one it is given; doing that
    // to Coins would move the icon and text anchored to it. Passing `panel` twice gives the same
    // colour with or without the sprite.
    AddPill(Element(coins, "Background", kStretch, {0, 0}, {0, 0}), "pifu2", panel, panel);
    AddImage(Element(coins, "CoinIcon", kLeft, {-18, 0}, {92, 92}), "coin", {1.0f, 0.80f, 0.15f});
    // The text box is 250 - 120 = 130 wide and shifted right by 38, so it starts at 98, clear of
    // the icon, which ends at 74.
    Letter(coins, "CoinText", kStretch, {38, 0}, {-120, 0}, "1250",
           {48, white, ink, 0, TextAlign::MiddleLeft}, n);
    GameObject& meter = Element(bar, "Meter", kRight, {-32, 0}, {96, 96});
    AddImage(meter, "emo3", {0.62f, 0.62f, 0.66f});
    // Lies exactly over the grey meter image, so the part of the sweep not filled shows the image
    // below.
    Image& meterFill =
        AddImage(Element(meter, "Fill", kStretch, {0, 0}, {0, 0}), "emo4", {1.0f, 0.58f, 0.18f});
    meterFill.type = Image::Type::Filled;
    meterFill.fillMethod = Image::FillMethod::Radial360;
    meterFill.fillOrigin = Image::Radial360Top;
    meterFill.set_fillAmount(0.65f);

    // Level and its progress bar.
    Letter(root, "Level", kTop, {0, -156}, {260, 60}, "LV.3", {44, white, ink}, n);
    GameObject& progress = Element(root, "Progress", kTop, {0, -224}, {360, 34});
    AddPill(Element(progress, "Background", kStretch, {0, 0}, {0, 0}), "pifu2", panel, panel);
    // Has no sprite, and its margins of 8 and 7 make it 344 by 20 inside the 360 by 34 background.
    Image& progressFill =
        AddImage(Element(progress, "Fill", kStretch, {0, 0}, {-16, -14}), nullptr, {1.0f, 0.66f, 0.16f});
    progressFill.type = Image::Type::Filled;
    progressFill.fillMethod = Image::FillMethod::Horizontal;
    progressFill.fillOrigin = Image::Left;
    progressFill.set_fillAmount(0.6f);

    // The title over a soft glow, the glow faded by its group.
    GameObject& glow = Element(root, "Glow", kTop, {0, -160}, {520, 520});
    glow.AddComponent<CanvasGroup>().set_alpha(0.5f);
    AddImage(Element(glow, "Rays", kStretch, {0, 0}, {0, 0}), "deng_y", {1.0f, 0.95f, 0.6f, 0.5f});
    Letter(root, "Title", kTop, {0, -350}, {700, 140}, "开始游戏", {112, {1.0f, 0.97f, 0.86f}, ink, 4}, n);

    // The start button: the button's own image is the middle of its pill.
    GameObject& button = Element(root, "StartButton", kBottom, {0, 150}, {440, 140});
    // Narrowing this element directly does not disturb the label: the pivot is in the middle, so
    // the centre stays where it was.
    AddPill(button, "settingButtonBg_1", {1.0f, 0.60f, 0.16f});
    // Its tint would reach only the middle piece and show the seams.
    button.AddComponent<Button>().transition = Selectable::Transition::None;
    Letter(button, "Label", kStretch, {0, 4}, {0, 0}, "Tap to start",
           {54, white, {0.62f, 0.30f, 0.02f, 0.8f}, 2.5f}, n);
}

// Without the sprite the element becomes one plain rectangle at its full size. With it, three
// images are added and the element's own rectangle changes, so anything measured from that
// rectangle afterwards sees the narrower middle.
void FixtureScene::AddPill(GameObject& go, const char* spriteName, const Color& plain, const Color& tint) {
    SpritePtr sprite = atlas_ ? atlas_->GetSprite(spriteName) : nullptr;
    if (!sprite) {
        AddImage(go, nullptr, plain);
        return;
    }
    // The canvas has no sliced images, and a square sprite stretched wide smears its rounded ends.
    // So the sprite's middle columns stretch across the element and its two ends hang outside it as
    // caps at the height's scale: the element shrinks by the caps, its outer edges stay put.
    RectTransform& rect = *RectTransform::Of(go);
    const Rect& r = sprite->rect;
    // Leaves 8 middle columns for an even width and 9 for an odd one: a sprite 64 wide gives caps
    // of 28. The sprite must be at least 10 pixels wide for the caps to have any columns.
    const float capPixels = std::floor(r.width * 0.5f) - 4.0f;
    const Vector2 size = rect.size();
    // Scales the caps by the element's height to keep their shape. For a 440 by 140 element and a
    // 64 by 64 sprite that is 28 * 140 / 64 = 61.25, leaving a middle of 317.5. The limit of half
    // the width keeps the middle from going negative on narrow elements.
    const float cap = std::min(capPixels * size.y / r.height, size.x * 0.5f);
    rect.set_sizeDelta(rect.sizeDelta() - Vector2{2.0f * cap, 0.0f});
    // Shrinking happens about the pivot, so the element has to move unless the pivot is central:
    // by +cap for a pivot at the left edge, by -cap at the right and by 0 in the middle.
    rect.set_anchoredPosition(rect.anchoredPosition() + Vector2{cap * (1.0f - 2.0f * rect.pivot().x), 0.0f});
    auto piece = [&](GameObject& on, float x, float width) {
        // A copy, because changing the rectangle of the shared sprite would change it for every
        // other user of the atlas.
        auto part = std::make_shared<Sprite>(*sprite);
        part->rect = {r.x + x, r.y, width, r.height};
        // With no sprite name AddImage sets `tint` as the colour and counts the image; the cut-out
        // piece is put in afterwards.
        Image& image = AddImage(on, nullptr, tint);
        image.sprite = std::move(part);
    };
    piece(go, capPixels, r.width - 2.0f * capPixels);
    // Each cap is tied to one side of the middle with its pivot on the edge that touches it, so it
    // hangs outwards. The vertical anchors stretch it to the full height, hence the 0 in its size.
    const Anchors left{{0, 0}, {0, 1}, {1, 0.5f}}, right{{1, 0}, {1, 1}, {0, 0.5f}};
    piece(Element(go, "CapLeft", left, {0, 0}, {cap, 0}), 0, capPixels);
    piece(Element(go, "CapRight", right, {0, 0}, {cap, 0}), r.width - capPixels, capPixels);
}

// Adds exactly `count` graphics on a second canvas, each either one text or one image.
void FixtureScene::BuildCrowd(int count) {
    GameObject& root = world_.CreateGameObject("CrowdCanvas");
    root.set_layer(kUiLayer);
    root.AddComponent<Canvas>().sortingOrder = -1;  // under the start screen
    root.AddComponent<CanvasScaler>();
    const char* sprites[] = {"coin", nullptr, "emo4", "pifu2"};
    for (int i = 0; i < count; ++i) {
        // Multiplying and wrapping scatters the items without random numbers: x falls between -330
        // and 329, while y takes 20 levels, 37 apart, from -360 to 343.
        Vector2 at{-330.0f + static_cast<float>((i * 71) % 660),
                   -360.0f + static_cast<float>((i * 37) % 740)};
        GameObject& go = Element(root, "Item", kCentre, at, {i % 4 == 3 ? 90.0f : 40.0f, 40.0f});
        go.transform().set_localEulerAngles({0, 0, static_cast<float>(i % 90)});
        // Every fourth item is a text showing its own index, so the strings all differ. It is
        // counted by hand here, as AddText does not do so.
        if (i % 4 == 3) {
            AddText(go, std::to_string(i).c_str(), 26, {1, 1, 1, 0.8f});
            ++canvasElements_;
        } else {
            // A null entry in the table, or a missing sprite, gives a see-through white square.
            AddImage(go, sprites[i % 4], {1, 1, 1, 0.6f});
        }
    }
}

}  // namespace engine::fixture
