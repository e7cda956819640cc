// Pictures of the frimble models as the run shows them: the hand with its chain, the nine cones,
// the plain tops and the upgraded tops, seen from behind and above. They are written to the build's
// preview/ folder to be looked at; the test checks only that everything loads cleanly and that
// something was drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EngineRegistration.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/render/mesh/Primitives.h"
#include "platform/sdl/SdlWindowBackend.h"
#include "platform/sdl/gl/FontAtlasTextSource.h"
#include "tests/game/pictures/PreviewStage.h"

using namespace engine;
using platform::sdl::SdlWindowBackend;
using platform::sdl::WindowOptions;

namespace {

constexpr const char* kFolder = "Assets/GameMain/Resources_Release/Entities/Frimble/";

// The game's own components have no meaning to the drawing; the game tests load them in full.
const char* const kGameTypes[] = {
    "MaterialCollection", "RendererCollection", "TransformCollection",  "StringCollection",
    "ClipCollection",     "EntityOutput",       "GetRewardCoinTrigger", "GetRewardCoinTriggerAutoClear",
    "FrimbleToppingSlots"};

bool IsGameType(const std::string& type) {
    for (const char* t : kGameTypes)
        if (type == t)
            return true;
    return false;
}

// Drops the game's components from an object tree, keeping the first material collection seen and
// the topping slots of each group, by the group's name.
void StripGameComponents(Json& object, Json& materials, std::map<std::string, Json>& slots) {
    if (auto components = object.find("components"); components != object.end()) {
        Json kept = Json::array();
        for (Json& c : *components) {
            const std::string type = c.value("type", "");
            if (type == "MaterialCollection" && materials.is_null())
                materials = c["fields"]["materialGroup"];
            if (type == "FrimbleToppingSlots")
                slots[object.value("name", "")] = c["fields"];
            if (!IsGameType(type))
                kept.push_back(std::move(c));
        }
        *components = std::move(kept);
    }
    if (auto children = object.find("children"); children != object.end())
        for (Json& child : *children)
            StripGameComponents(child, materials, slots);
}

// Materials in the inline form have no references to read.
class PlainParseContext final : public FieldParseContext {
public:
    bool ReadRef(const Json&, RefTarget&) override { return Fail("no references here"); }
};

class Preview : public previewtest::PreviewStage {
public:
    Preview() : PreviewStage({.gameComponents = false, .texts = true}) {
        if (hasGl())
            Stage();
    }

    // An instance of the entity template `name` (e.g. "Lower_01") under `parent`.
    GameObject* Load(const std::string& name, Transform* parent = nullptr) {
        const std::string asset = kFolder + name + ".template";
        std::string error;
        auto path = AssetRoots({FRIMBLE_SOURCE_DIR}).Resolve(asset, &error);
        EXPECT_TRUE(path) << error;
        if (!path)
            return nullptr;
        std::ifstream in(*path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Json document = Json::parse(text.str(), nullptr, false, true);
        EXPECT_FALSE(document.is_discarded()) << asset;
        if (document.is_discarded())
            return nullptr;
        Json materials;
        StripGameComponents(document, materials, slots_[name]);
        TemplatePtr t = CompileTemplate(document, asset, world_->Service<ComponentRegistry>(), &error);
        EXPECT_TRUE(t) << error;
        if (!t)
            return nullptr;
        for (const std::string& problem : t->problems())
            ADD_FAILURE() << problem;
        if (!materials.is_null()) {
            PlainParseContext ctx;
            std::vector<MaterialPtr> parsed;
            EXPECT_TRUE(InlineMaterialsCodec::Parse(materials, parsed, ctx)) << asset << ": " << ctx.error();
            materials_[name] = parsed;
        }
        return Instantiate(*world_, *t, parent);
    }

    // A frimble as the game puts one together: a part, its cone under LowerPoint, the top under the
    // cone's UpperPoint; `colours` are cream colour numbers for a plain top's layers.
    GameObject* Frimble(Vector3 at, const std::string& cone, const std::string& top, std::vector<int> colours,
                        std::vector<std::string> shown, float yaw = 0) {
        GameObject* part = Load("FrimbleBase");
        if (!part)
            return nullptr;
        part->transform().set_localPosition(at);
        part->transform().set_localEulerAngles({0, yaw, 0});
        Transform* lower = part->transform().Find("Model/LowerPoint");
        EXPECT_NE(lower, nullptr);
        GameObject* coneObject = lower ? Load(cone, lower) : nullptr;
        Transform* upper = coneObject ? coneObject->transform().Find("UpperPoint") : nullptr;
        EXPECT_NE(upper, nullptr) << cone;
        GameObject* topObject = upper ? Load(top, upper) : nullptr;
        if (!topObject)
            return part;
        const auto& creams = materials_[top];
        for (size_t i = 0; i < colours.size(); ++i) {
            Transform* layer = topObject->transform().Find("Layer" + std::to_string(i + 1));
            if (layer && colours[i] >= 1 && static_cast<size_t>(colours[i]) <= creams.size())
                layer->gameObject().GetComponent<MeshRenderer>()->set_sharedMaterial(creams[colours[i] - 1]);
        }
        for (const std::string& path : shown)
            ShowTopping(*topObject, top, path);
        return part;
    }

    // Shows "Group/Name" of top `top` as the game does: the topping's own template in its slot's pose.
    void ShowTopping(GameObject& topObject, const std::string& top, const std::string& path) {
        const std::string group = path.substr(0, path.find('/'));
        const std::string item = path.substr(path.find('/') + 1);
        Transform* groupTransform = topObject.transform().Find(group);
        const Json& slots = slots_[top][group];
        ASSERT_NE(groupTransform, nullptr) << top << ": " << group;
        ASSERT_TRUE(slots.is_object()) << top << ": " << group << " has no slots";
        const Json& templates = slots["templateGroup"];
        for (size_t i = 0; i < templates.size(); ++i) {
            const std::string asset = templates[i].get<std::string>();
            if (asset.size() < item.size() + 1 ||
                asset.compare(asset.size() - item.size() - 1, std::string::npos, "/" + item) != 0)
                continue;
            GameObject* piece = Load(asset.substr(std::string("Frimble/").size()), groupTransform);
            ASSERT_NE(piece, nullptr) << top << ": " << path;
            const Json& p = slots["positionGroup"][i];
            const Json& e = slots["eulerGroup"][i];
            piece->transform().set_localPosition({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
            piece->transform().set_localEulerAngles(
                {e[0].get<float>(), e[1].get<float>(), e[2].get<float>()});
            return;
        }
        ADD_FAILURE() << top << " has no slot for " << path;
    }

    // Draws a frame, writes it and checks that the models cover part of the picture.
    void Shoot(const std::string& name) { PreviewStage::Shoot(name, 3, {kSky, kRoad, kGrass}, 50); }
    void Look(Vector3 from, Vector3 at, float fov = 50) { PreviewStage::Look(from, at, fov); }

private:
    static constexpr Color kSky{0.62f, 0.86f, 1.0f, 1};
    static constexpr Color kRoad{1.0f, 0.80f, 0.70f, 1};
    static constexpr Color kGrass{0.55f, 0.84f, 0.47f, 1};

    // A road, grass, a sun and a camera, as the run has them.
    void Stage() {
        world_->Service<RenderService>();
        RenderSettings& settings = world_->Service<RenderSettings>();
        settings.ambientLight = {0.52f, 0.52f, 0.6f, 1};
        settings.skyTop = {0.3f, 0.6f, 1.0f, 1};
        settings.skyHorizon = kSky;
        AddSolid("Grass", mesh::Plane(200, 200), kGrass, {0, -0.4f, 30});
        AddSolid("Road", mesh::Box({5.4f, 0.3f, 80}), kRoad, {0, -0.15f, 30});
        AddCamera().clearFlags = CameraClear::Sky;
        AddSun().color = {1.0f, 0.97f, 0.92f, 1};
    }

    std::map<std::string, std::vector<MaterialPtr>> materials_;
    std::map<std::string, std::map<std::string, Json>> slots_;
};

// Runs `build` in a fresh preview and writes the picture; nothing may be logged meanwhile.
void Picture(const char* name, const std::function<void(Preview&)>& build) {
    Log::Capture capture;
    Preview preview;
    if (!preview.hasGl())
        SKIP_OR_FAIL_WITHOUT_GL(preview.glError());
    build(preview);
    preview.Shoot(name);
    previewtest::ExpectQuiet(capture);
}

}  // namespace

TEST(FrimbleModelPreview, HandCarryingTheChain) {
    Picture("hand", [](Preview& p) {
        p.Load("Hand");
        p.Frimble({0, 0, 0}, "Lower_01", "Cream_3", {2, 1, 3},
                  {"Candies/GumBall", "Fruits/Strawberry", "Fruits/Blueberries"});
        p.Frimble({0.3f, 0, 2.23f}, "Lower_06", "Cream_2", {5, 4}, {"Candies/Lollipop", "Fruits/KiwiSlice"});
        p.Frimble({-0.2f, 0, 4.46f}, "Lower_03", "Upper_04", {}, {});
        p.Frimble({0.2f, 0, 6.69f}, "Lower_05", "Cream_1", {6},
                  {"Candies/ChocolateBar", "Fruits/OrangeSlice"});
        p.Look({0, 4.6f, -6.0f}, {0, 1.0f, 3.0f});
    });
}

// Nearer, from the side the camera swings to when the hand steers.
TEST(FrimbleModelPreview, TheHandUpClose) {
    Picture("hand_close", [](Preview& p) {
        p.Load("Hand");
        p.Frimble({0, 0, 0}, "Lower_02", "Upper_07", {},
                  {"Candies/Lollipop", "Fruits/KiwiSlice", "Fruits/Blueberries"});
        p.Look({1.6f, 3.0f, -3.4f}, {0, 1.0f, 0.2f});
    });
}

TEST(FrimbleModelPreview, TheNineCones) {
    Picture("cones", [](Preview& p) {
        for (int i = 0; i < 9; ++i) {
            GameObject* cone = p.Load("Lower_0" + std::to_string(i + 1));
            ASSERT_NE(cone, nullptr);
            cone->transform().set_position(
                {-1.5f + 1.5f * static_cast<float>(i % 3), 0.1f, 2.2f * static_cast<float>(i / 3)});
        }
        p.Look({0, 4.6f, -6.2f}, {0, 0.6f, 2.2f});
    });
}

TEST(FrimbleModelPreview, ThePlainTops) {
    Picture("tops", [](Preview& p) {
        p.Frimble({-1.3f, 0, 0}, "Lower_01", "Cream_1", {2},
                  {"Candies/GumBall", "Fruits/KiwiSlice", "Fruits/Blueberries"});
        p.Frimble({0, 0, 0}, "Lower_01", "Cream_2", {4, 1},
                  {"Candies/Lollipop", "Fruits/Strawberry", "Fruits/OrangeSlice"});
        p.Frimble({1.3f, 0, 0}, "Lower_01", "Cream_3", {3, 5, 6},
                  {"Candies/ChocolateBar", "Fruits/KiwiSlice", "Fruits/Blueberries"});
        p.Look({0, 4.0f, -6.4f}, {0, 1.3f, 0.3f});
    });
}

TEST(FrimbleModelPreview, TheUpgradedTops) {
    Picture("upgraded", [](Preview& p) {
        for (int i = 0; i < 6; ++i) {
            std::vector<std::string> shown;
            if (i % 2 == 0)
                shown = {"Candies/GumBall", "Fruits/Strawberry", "Fruits/Blueberries"};
            p.Frimble({-1.45f + 1.45f * static_cast<float>(i % 3), 0, 2.6f * static_cast<float>(i / 3)},
                      "Lower_0" + std::to_string(i + 2), "Upper_0" + std::to_string(i + 2), {}, shown);
        }
        p.Look({0, 5.6f, -6.4f}, {0, 1.0f, 2.4f});
    });
}
