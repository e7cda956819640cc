// The hand, part, cone and top templates load cleanly and carry what the run's code looks for: the
// collections and named children, the clips, the colliders and bodies, the hidden decorations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EngineRegistration.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateCache.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/WorldText.h"
#include "game/root/RegisterGameShellComponents.h"
#include "game/run/entities/FrimbleToppingPool.h"
#include "game/run/entities/FrimbleToppingSlots.h"
#include "game/run/reward/GetRewardCoinTrigger.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/collections/ClipCollection.h"
#include "game/shell/collections/MaterialCollection.h"
#include "game/shell/collections/RendererCollection.h"
#include "game/shell/collections/StringCollection.h"
#include "game/shell/collections/TransformCollection.h"
#include "game/shell/entity/EntityOutput.h"
#include "tests/game/run/TemplateWorld.h"

namespace frimble {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The entity table's rows for these templates: asset names by id.
std::vector<std::pair<int, std::string>> FrimbleRows() {
    std::ifstream in(FRIMBLE_SOURCE_DIR "/Assets/GameMain/DataTables/Entity.txt");
    std::vector<std::pair<int, std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cells;
        std::stringstream split(line);
        for (std::string cell; std::getline(split, cell, '\t');)
            cells.push_back(cell);
        if (cells.size() >= 4 && cells[3].rfind("Frimble/", 0) == 0)
            rows.emplace_back(std::stoi(cells[1]), cells[3]);
    }
    return rows;
}

using templatetest::TemplateWorld;

// Depth first, the object first, as the game searches.
GameObject* FindByName(GameObject& from, const std::string& name) {
    if (from.name() == name)
        return &from;
    for (const auto& child : from.children())
        if (GameObject* found = FindByName(*child, name))
            return found;
    return nullptr;
}

template <class T>
T* FirstInChildren(GameObject& from) {
    return from.GetComponentInChildren<T>(true);
}

bool Below(const Transform& t, const GameObject& root) {
    for (const Transform* p = t.parent(); p; p = p->parent())
        if (&p->gameObject() == &root)
            return true;
    return false;
}

// The world-space box around every mesh below `object`.
struct Box {
    Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y && min.z < o.max.z &&
               o.min.z < max.z;
    }
};
void Grow(Box& box, GameObject& object) {
    if (auto* filter = object.GetComponent<engine::MeshFilter>(); filter && filter->mesh()) {
        for (const Vector3& p : filter->mesh()->positions) {
            Vector3 w = object.transform().TransformPoint(p);
            box.min = {std::min(box.min.x, w.x), std::min(box.min.y, w.y), std::min(box.min.z, w.z)};
            box.max = {std::max(box.max.x, w.x), std::max(box.max.y, w.y), std::max(box.max.z, w.z)};
        }
    }
    for (const auto& child : object.children())
        Grow(box, *child);
}
Box BoundsOf(GameObject& object) {
    Box box;
    Grow(box, object);
    return box;
}

// Every curve of every clip drives a child of the player's object that exists; non-looping clips end
// where they start, so the model is at rest once they are over. An empty slot plays nothing: the
// model keeps its rest pose.
void ExpectClipsOnChildren(const ClipCollection& clips, const GameObject& player, const std::string& name) {
    for (int i = 0; i < clips.AllCount(); ++i) {
        const auto& clip = clips.GetWithId(i).clip;
        if (!clip)
            continue;
        EXPECT_FALSE(clip->curves().empty()) << name << " clip " << i;
        for (const auto& binding : clip->curves()) {
            EXPECT_FALSE(binding.path.empty()) << name << " clip " << i << " moves the model itself";
            EXPECT_NE(player.transform().Find(binding.path), nullptr)
                << name << " clip " << i << ": " << binding.path;
            if (!clip->loop()) {
                EXPECT_NEAR(binding.curve.Evaluate(clip->length()), binding.curve.Evaluate(0), 1e-4f)
                    << name << " clip " << i << ": " << binding.path << " " << binding.property;
            }
        }
    }
}

// A body the game moves itself: no gravity, kinematic or not, and if asked its rotation frozen.
void ExpectBody(const GameObject& root, bool kinematic, bool freezesRotation, const std::string& name) {
    auto* body = root.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr) << name;
    EXPECT_FALSE(body->useGravity()) << name;
    EXPECT_EQ(body->isKinematic(), kinematic) << name;
    if (freezesRotation) {
        EXPECT_EQ(body->constraints() & engine::kFreezeRotation, engine::kFreezeRotation) << name;
    }
}

// The model child of an entity: its clip player, three clips that move only its children, and
// its names. Null members when something is missing (reported).
struct Model {
    engine::ClipPlayer* player = nullptr;
    ClipCollection* clips = nullptr;
    StringCollection* strings = nullptr;
};
Model FindModel(GameObject& root, const std::string& name) {
    Model m;
    m.player = FirstInChildren<engine::ClipPlayer>(root);
    if (!m.player) {
        ADD_FAILURE() << name << " has no clip player";
        return m;
    }
    GameObject& model = m.player->gameObject();
    EXPECT_NE(&model, &root) << name << ": the root is left to the game";
    m.clips = model.GetComponent<ClipCollection>();
    m.strings = model.GetComponent<StringCollection>();
    EXPECT_NE(m.strings, nullptr) << name;
    if (!m.clips || m.clips->AllCount() != 3) {
        ADD_FAILURE() << name << " needs three clips beside its player";
        m.clips = nullptr;
        return m;
    }
    ExpectClipsOnChildren(*m.clips, model, name);
    return m;
}

// The renderers listed by a collection exist, lie below the root and draw one material each.
void ExpectRenderers(const RendererCollection& renderers, GameObject& root, const std::string& name) {
    for (int i = 0; i < renderers.AllCount(); ++i) {
        engine::Renderer* r = renderers.GetWithId(i).Get();
        ASSERT_NE(r, nullptr) << name << " renderer " << i;
        EXPECT_TRUE(Below(r->gameObject().transform(), root)) << name << " renderer " << i;
        EXPECT_EQ(r->sharedMaterials().size(), 1u) << name << " renderer " << i;
    }
}

}  // namespace

TEST(FrimbleTemplates, EveryRowOfTheTableLoadsWithoutAComplaint) {
    auto rows = FrimbleRows();
    EXPECT_EQ(rows.size(), 20u);
    for (const auto& [id, asset] : rows) {
        TemplateWorld w;
        GameObject* root = w.Load(asset);
        ASSERT_NE(root, nullptr) << asset;
        // The root is named after the asset, as the entity manager shows it.
        EXPECT_EQ(root->name(), asset.substr(asset.find('/') + 1)) << id;
        w.ExpectQuiet(asset);
    }
}

TEST(FrimbleTemplates, TheHandCarriesItsBodyTriggerCoinsModelAndTag) {
    TemplateWorld w;
    GameObject* hand = w.Load("Frimble/Hand");
    ASSERT_NE(hand, nullptr);

    ExpectBody(*hand, false, true, "hand");
    auto* box = hand->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_GE(box->size().y, 1.5f);
    EXPECT_GE(box->center().y - box->size().y / 2, -0.3f) << "reaches the parts it meets on the road";
    auto* output = hand->GetComponent<EntityOutput>();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->Owner(), &hand->transform());
    EXPECT_EQ(output->OutputType(), EntityOutputType::Hand);
    EXPECT_EQ(output->Id(), 0);
    auto* coins = hand->GetComponent<GetRewardCoinTrigger>();
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(coins->createCoinPoint.Get(), nullptr);
    EXPECT_EQ(coins->createCoinPoint.Get()->gameObject().name(), "CoinPoint");
    EXPECT_NEAR(coins->createCoinPoint.Get()->position().y, 3.0f, 0.5f);
    EXPECT_NE(hand->GetComponent<GetRewardCoinTriggerAutoClear>(), nullptr);

    // The model: the player, its clips and the name of the coin tag. The root is left to the game.
    Model m = FindModel(*hand, "hand");
    ASSERT_TRUE(m.clips && m.strings);
    auto* clips = m.clips;
    EXPECT_TRUE(clips->GetWithId(0).clip->loop()) << "idle";
    EXPECT_FALSE(clips->GetWithId(1).clip->loop()) << "end";
    EXPECT_FALSE(clips->GetWithId(2).clip->loop()) << "success";
    EXPECT_LE(clips->GetWithId(2).clip->length(), 1.0f) << "success is short";
    EXPECT_NE(m.player->gameObject().GetComponentInChildren<engine::MeshRenderer>(), nullptr);
    auto* strings = m.strings;
    ASSERT_GE(strings->AllCount(), 1);
    EXPECT_EQ(strings->GetWithId(0), "CoinTag");

    GameObject* tag = FindByName(*hand, strings->GetWithId(0));
    ASSERT_NE(tag, nullptr);
    auto* text = tag->GetComponentInChildren<engine::WorldText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "$0");
    EXPECT_NEAR(tag->transform().position().y, 3.3f, 0.4f);
    EXPECT_LE(tag->transform().position().z, 0.0f) << "above the first part or behind it";
    w.ExpectQuiet("hand");
}

TEST(FrimbleTemplates, ThePartHasItsBodyTriggerClipsAndAttachPoint) {
    TemplateWorld w;
    GameObject* part = w.Load("Frimble/FrimbleBase");
    ASSERT_NE(part, nullptr);

    ExpectBody(*part, true, false, "part");
    Transform* trigger = part->transform().Find("Trigger");
    ASSERT_NE(trigger, nullptr);
    auto* box = trigger->gameObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    // Covers the frimble: a cone with its top, standing on the part's origin.
    EXPECT_NEAR(box->size().x, 1.0f, 0.3f);
    EXPECT_NEAR(box->size().y, 2.5f, 0.4f);
    EXPECT_NEAR(box->size().z, 1.0f, 0.3f);
    EXPECT_NEAR(box->center().y - box->size().y / 2, 0.0f, 0.3f);
    auto* output = trigger->gameObject().GetComponent<EntityOutput>();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->Owner(), &part->transform());
    EXPECT_EQ(output->OutputType(), EntityOutputType::Frimble);

    Model m = FindModel(*part, "part");
    ASSERT_TRUE(m.clips && m.strings);
    auto* clips = m.clips;
    auto* player = m.player;
    GameObject& model = player->gameObject();
    // Standing still is the rest pose itself: sixty parts holding an idle clip would cost every frame.
    EXPECT_FALSE(clips->GetWithId(0).HasClip()) << "idle";
    ASSERT_TRUE(clips->GetWithId(1).HasClip() && clips->GetWithId(2).HasClip());
    EXPECT_NEAR(clips->GetWithId(1).clip->length(), 0.3f, 0.1f) << "flow";
    EXPECT_NEAR(clips->GetWithId(2).clip->length(), 0.25f, 0.1f) << "change";
    EXPECT_EQ(m.strings->stringGroup, (std::vector<std::string>{"LowerPoint", "", "UpperPoint"}));
    GameObject* lower = FindByName(*part, "LowerPoint");
    ASSERT_NE(lower, nullptr);
    EXPECT_TRUE(Below(lower->transform(), model)) << "the clips move what hangs on it";
    EXPECT_EQ(lower->transform().childCount(), 0);

    // The change clip punches the scale and leaves it at 1.
    bool scales = false;
    for (const auto& binding : clips->GetWithId(2).clip->curves()) {
        if (binding.property.rfind("localScale", 0) != 0)
            continue;
        scales = true;
        EXPECT_NEAR(binding.curve.Evaluate(clips->GetWithId(2).clip->length()), 1.0f, 1e-4f);
    }
    EXPECT_TRUE(scales);

    // Played, it swells what hangs on LowerPoint and puts it back.
    w.world.Step(1.0f / 60.0f);
    player->Play(clips->GetWithId(2));
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
        w.world.Step(1.0f / 60.0f);
        largest = std::max(largest, lower->transform().localScale().x);
    }
    EXPECT_GT(largest, 1.1f);
    EXPECT_NEAR(lower->transform().localScale().x, 1.0f, 1e-3f);
    w.ExpectQuiet("part");
}

// The waffle texture of a cone's own material, by pixels.
std::vector<uint8_t> WafflePixels(GameObject& cone) {
    auto* renderers = cone.GetComponent<RendererCollection>();
    if (!renderers || renderers->AllCount() == 0 || !renderers->GetWithId(0).Get())
        return {};
    auto materials = renderers->GetWithId(0).Get()->sharedMaterials();
    return materials.empty() || !materials[0]->mainTexture ? std::vector<uint8_t>{}
                                                           : materials[0]->mainTexture->rgba;
}

TEST(FrimbleTemplates, ConesListTheirLooksAndHaveARimPointAndNoColliders) {
    std::vector<std::vector<uint8_t>> waffles;
    for (int n = 1; n <= 9; ++n) {
        const std::string name = "Frimble/Lower_0" + std::to_string(n);
        TemplateWorld w;
        GameObject* cone = w.Load(name);
        ASSERT_NE(cone, nullptr) << name;
        auto* materials = cone->GetComponent<MaterialCollection>();
        ASSERT_NE(materials, nullptr) << name;
        EXPECT_GE(materials->AllCount(), 1) << name;
        auto* renderers = cone->GetComponent<RendererCollection>();
        ASSERT_NE(renderers, nullptr) << name;
        EXPECT_EQ(renderers->AllCount(),
                  static_cast<int>(cone->GetComponentsInChildren<engine::Renderer>(true).size()))
            << name << " lists every renderer";
        for (int i = 0; i < renderers->AllCount(); ++i)
            EXPECT_NE(renderers->GetWithId(i).Get(), nullptr) << name << " renderer " << i;

        Transform* upper = cone->transform().Find("UpperPoint");
        ASSERT_NE(upper, nullptr) << name;
        // At the rim: level with the top of the cone itself, the first renderer.
        Box bounds = BoundsOf(renderers->GetWithId(0).Get()->gameObject());
        EXPECT_NEAR(upper->position().y, bounds.max.y, 0.1f) << name;
        EXPECT_NEAR(bounds.min.y, 0.0f, 0.05f) << name << " stands on its tip at the origin";
        EXPECT_TRUE(cone->GetComponentsInChildren<engine::Collider>(true).empty()) << name;
        EXPECT_TRUE(cone->GetComponentsInChildren<EntityOutput>(true).empty()) << name;

        // Each cone is a waffle, and a copy keeps its colours.
        waffles.push_back(WafflePixels(*cone));
        EXPECT_FALSE(waffles.back().empty()) << name;
        GameObject* copy = engine::Clone(*cone, nullptr);
        ASSERT_NE(copy, nullptr) << name;
        EXPECT_EQ(WafflePixels(*copy), waffles.back()) << name;
        w.ExpectQuiet(name);
    }
    // Most skins colour the waffle itself, not only what is put on it.
    int distinct = 0;
    for (size_t i = 0; i < waffles.size(); ++i)
        distinct += std::count(waffles.begin(), waffles.begin() + static_cast<long>(i), waffles[i]) == 0;
    EXPECT_GE(distinct, 6);
}

TEST(FrimbleTemplates, TopsListLayersAndPlaceTheirCandiesAndFruitsApart) {
    // The plain tops' colours, by colour number; the upgraded tops bring their own.
    const engine::Color creams[] = {{0.875f, 0.867f, 0.847f, 1}, {0.886f, 0.369f, 0.494f, 1},
                                    {0.514f, 0.294f, 0.224f, 1}, {0.580f, 0.718f, 0.224f, 1},
                                    {1.0f, 0.675f, 0.0f, 1},     {0.055f, 0.596f, 1.0f, 1}};
    const char* const tops[] = {"Cream_1",  "Cream_2",  "Cream_3",  "Upper_02", "Upper_03",
                                "Upper_04", "Upper_05", "Upper_06", "Upper_07"};
    for (const std::string top : tops) {
        const std::string name = "Frimble/" + top;
        const bool plain = top.rfind("Cream_", 0) == 0;
        TemplateWorld w;
        GameObject* root = w.Load(name);
        ASSERT_NE(root, nullptr) << name;

        auto* materials = root->GetComponent<MaterialCollection>();
        ASSERT_NE(materials, nullptr) << name;
        if (plain) {
            ASSERT_GE(materials->AllCount(), 6) << name;
            for (int i = 0; i < 6; ++i) {
                const engine::Color& c = materials->GetWithId(i)->color;
                EXPECT_NEAR(c.r, creams[i].r, 0.06f) << name << " colour " << i + 1;
                EXPECT_NEAR(c.g, creams[i].g, 0.06f) << name << " colour " << i + 1;
                EXPECT_NEAR(c.b, creams[i].b, 0.06f) << name << " colour " << i + 1;
            }
        } else {
            EXPECT_GE(materials->AllCount(), 1) << name;
        }
        auto* layers = root->GetComponent<RendererCollection>();
        ASSERT_NE(layers, nullptr) << name;
        ASSERT_EQ(layers->AllCount(), 3) << name;
        ExpectRenderers(*layers, *root, name);

        // Candies first, then fruits, in the order a depth-first search meets them. The top carries
        // none of them: each group lists a template and a pose per slot, and what it shows.
        auto groups = root->GetComponentsInChildren<FrimbleToppingSlots>(true);
        ASSERT_EQ(groups.size(), 2u) << name;
        ASSERT_EQ(groups[0]->Count(), 3) << name << " candies";
        ASSERT_EQ(groups[1]->Count(), 4) << name << " fruits";
        std::vector<GameObject*> candies, fruits;
        for (auto [slots, out] : {std::pair{groups[0], &candies}, std::pair{groups[1], &fruits}}) {
            GameObject& group = slots->gameObject();
            EXPECT_TRUE(Below(group.transform(), *root)) << name;
            EXPECT_EQ(group.transform().childCount(), 0) << name << ": " << group.name();
            auto* shown = group.GetComponent<TransformCollection>();
            ASSERT_NE(shown, nullptr) << name << ": " << group.name();
            EXPECT_EQ(shown->AllCount(), 0) << name << ": " << group.name();
            ASSERT_EQ(slots->positionGroup.size(), slots->templateGroup.size()) << name;
            ASSERT_EQ(slots->eulerGroup.size(), slots->templateGroup.size()) << name;
            for (int i = 0; i < slots->Count(); ++i) {
                const std::string& asset = slots->templateGroup[static_cast<size_t>(i)];
                // Read ahead by the pool, so that a top shows a topping in the frame it takes it.
                EXPECT_NE(std::find(std::begin(FrimbleToppingPool::kToppingAssets),
                                    std::end(FrimbleToppingPool::kToppingAssets), asset),
                          std::end(FrimbleToppingPool::kToppingAssets))
                    << name << ": " << asset;
                GameObject* item = w.Load(asset);
                ASSERT_NE(item, nullptr) << name << ": " << asset;
                item->transform().SetParent(&group.transform(), false);
                item->transform().set_localPosition(slots->positionGroup[static_cast<size_t>(i)]);
                item->transform().set_localEulerAngles(slots->eulerGroup[static_cast<size_t>(i)]);
                EXPECT_NE(item->GetComponentInChildren<engine::MeshRenderer>(true), nullptr) << asset;
                out->push_back(item);
            }
        }
        w.ExpectQuiet(name);
    }
}

}  // namespace frimble
