// The candies and fruits of a cream top exist only while the top shows them: a part turned candy or
// fruit shows the very objects its top used to carry hidden (names, meshes, materials, poses), a
// part not turned carries none, and what a top no longer shows waits in the shared pool for the next.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/run/entities/FrimbleToppingPool.h"
#include "game/run/entities/FrimbleToppingSlots.h"
#include "game/run/entities/FrimbleUpper.h"
#include "game/shell/collections/TransformCollection.h"
#include "tests/game/run/RunFixture.h"
#include "tests/game/run/TemplateWorld.h"

using namespace frimble;
using namespace frimble::runtest;
using engine::GameObject;
using engine::Json;
using engine::Transform;

namespace {

// The candies and fruits as the tops carried them before they were made on demand.
const Json& Before() {
    static const Json fixture = [] {
        std::ifstream in(FRIMBLE_SOURCE_DIR "/tests/game/run/fixtures/ToppingsBefore.json");
        std::stringstream text;
        text << in.rdbuf();
        return Json::parse(text.str(), nullptr, false, true);
    }();
    return fixture;
}

// The old layout of top `top`: its two groups with every candy and fruit in place, hidden.
GameObject* BuildBefore(templatetest::TemplateWorld& w, const std::string& top) {
    const Json& fixture = Before();
    if (fixture.is_discarded() || !fixture.contains("tops") || !fixture["tops"].contains(top)) {
        ADD_FAILURE() << "the fixture of the old tops is missing or has no " << top;
        return nullptr;
    }
    Json document = {{"name", top}, {"children", Json::array()}};
    for (const char* group : {"Candies", "Fruits"}) {
        Json node = {{"name", group}, {"children", Json::array()}};
        for (const Json& slot : fixture["tops"][top][group]) {
            Json item = fixture["bodies"][slot["name"].get<std::string>()];
            item["active"] = slot["active"];
            item["transform"] = {{"localPosition", slot["localPosition"]},
                                 {"localEulerAngles", slot["localEulerAngles"]}};
            node["children"].push_back(item);
        }
        document["children"].push_back(node);
    }
    std::string error;
    engine::TemplatePtr t = engine::CompileTemplate(document, "ToppingsBefore/" + top,
                                                    w.world.Service<engine::ComponentRegistry>(), &error);
    EXPECT_TRUE(t) << error;
    for (const std::string& problem : t ? t->problems() : std::vector<std::string>{})
        ADD_FAILURE() << problem;
    return t ? engine::Instantiate(w.world, *t) : nullptr;
}

bool Near(const engine::Vector3& a, const engine::Vector3& b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
}
bool SameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
    return std::abs(std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) - 1.0f) < 1e-4f;
}

// `shown` and `before` are the same object: name, pose, active flags below the root, meshes,
// materials and children, all the way down. The root of `before` was hidden until shown.
void ExpectSameObject(const GameObject& shown, const GameObject& before, const std::string& path) {
    SCOPED_TRACE(path);
    EXPECT_EQ(shown.name(), before.name());
    const Transform& s = shown.transform();
    const Transform& b = before.transform();
    EXPECT_TRUE(Near(s.localPosition(), b.localPosition()));
    EXPECT_TRUE(SameRotation(s.localRotation(), b.localRotation()));
    EXPECT_TRUE(Near(s.localScale(), b.localScale()));
    EXPECT_EQ(shown.layer(), before.layer());
    const auto* shownMesh = shown.GetComponent<engine::MeshFilter>();
    const auto* beforeMesh = before.GetComponent<engine::MeshFilter>();
    ASSERT_EQ(shownMesh != nullptr, beforeMesh != nullptr);
    if (shownMesh) {
        ASSERT_TRUE(shownMesh->mesh() && beforeMesh->mesh());
        EXPECT_EQ(shownMesh->mesh()->positions.size(), beforeMesh->mesh()->positions.size());
        EXPECT_EQ(shownMesh->mesh()->indices, beforeMesh->mesh()->indices);
        for (size_t i = 0;
             i < shownMesh->mesh()->positions.size() && i < beforeMesh->mesh()->positions.size(); ++i)
            ASSERT_TRUE(Near(shownMesh->mesh()->positions[i], beforeMesh->mesh()->positions[i]))
                << "vertex " << i;
    }
    const auto* shownRenderer = shown.GetComponent<engine::MeshRenderer>();
    const auto* beforeRenderer = before.GetComponent<engine::MeshRenderer>();
    ASSERT_EQ(shownRenderer != nullptr, beforeRenderer != nullptr);
    if (shownRenderer) {
        const auto a = shownRenderer->sharedMaterials();
        const auto c = beforeRenderer->sharedMaterials();
        ASSERT_EQ(a.size(), c.size());
        for (size_t i = 0; i < a.size(); ++i) {
            ASSERT_TRUE(a[i] && c[i]);
            EXPECT_EQ(a[i]->name(), c[i]->name());
            EXPECT_EQ(a[i]->color, c[i]->color) << a[i]->name();
        }
    }
    ASSERT_EQ(shown.children().size(), before.children().size());
    for (size_t i = 0; i < shown.children().size(); ++i) {
        EXPECT_EQ(shown.children()[i]->activeSelf(), before.children()[i]->activeSelf());
        ExpectSameObject(*shown.children()[i], *before.children()[i],
                         path + "/" + shown.children()[i]->name());
    }
}

class FrimbleToppingsTest : public RunFixture {
protected:
    FrimbleUpper* Upper(int id) { return Part(id)->Data()->Upper(); }
    static Transform* Group(FrimbleUpper& top, const char* name) { return top.CachedTransform().Find(name); }

    // Gives part `id` top `top` ("Cream_2": cream layers up to two; "Upper_05": that upgrade) and
    // waits until it shows.
    void GiveTop(int id, const std::string& top) {
        const int n = top.back() - '0';
        const bool plain = top.rfind("Cream_", 0) == 0;
        if (plain) {
            while (InfoOf(id).creamCount < n)
                Meet(id, MakeOutput(EntityOutputType::Cream, 1 + InfoOf(id).creamCount));
        } else {
            Meet(id, MakeOutput(EntityOutputType::UpgradeUpper, n));
        }
        const int typeId = (plain ? 20500 : 20400) + n;
        ASSERT_TRUE(run->StepUntil(
            [&] {
                return run->Chain()[static_cast<size_t>(id)].upperTypeId == typeId && Upper(id) &&
                       Upper(id)->Available();
            },
            20))
            << top;
        run->Step(15);  // the first layer has grown out of the cone
    }

    // The names of what a top shows, candies then fruits.
    static std::vector<std::string> ShownNames(FrimbleUpper& top) {
        std::vector<std::string> names;
        for (const char* group : {"Candies", "Fruits"})
            for (const GameObject* object : Children(Group(top, group)))
                names.push_back(object->name());
        return names;
    }

    // The objects under a top's group, in order.
    static std::vector<const GameObject*> Children(const Transform* group) {
        std::vector<const GameObject*> out;
        if (group)
            for (const auto& child : group->gameObject().children())
                out.push_back(child.get());
        return out;
    }

    // Every object below `object` (itself included) named like a candy or a fruit.
    static int ToppingsBelow(const GameObject& object) {
        static const std::set<std::string> names = {"GumBall",     "ChocolateBar", "Lollipop",   "Strawberry",
                                                    "Blueberries", "KiwiSlice",    "OrangeSlice"};
        int found = names.count(object.name()) ? 1 : 0;
        for (const auto& child : object.children())
            found += ToppingsBelow(*child);
        return found;
    }
};

TEST_F(FrimbleToppingsTest, APartNotTurnedCandyOrFruitCarriesNone) {
    StartWithParts(2);
    EXPECT_EQ(ToppingsBelow(Part(0)->gameObject()), 0) << "a part without cream";
    GiveTop(0, "Cream_3");
    GiveTop(1, "Upper_02");
    for (int id : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "part " << id);
        EXPECT_EQ(ToppingsBelow(Part(id)->gameObject()), 0);
        for (const char* group : {"Candies", "Fruits"})
            EXPECT_TRUE(Children(Group(*Upper(id), group)).empty()) << group;
        // The lists the game reads stand ready, one empty entry per candy and per fruit.
        ASSERT_NE(InfoOf(id).upperCandyCollection.Get(), nullptr);
        ASSERT_NE(InfoOf(id).upperFruitCollection.Get(), nullptr);
        EXPECT_EQ(InfoOf(id).upperCandyCollection->AllCount(), 3);
        EXPECT_EQ(InfoOf(id).upperFruitCollection->AllCount(), 4);
    }
}

TEST_F(FrimbleToppingsTest, EveryCandyAndFruitOnEveryTopIsTheObjectTheTopCarriedBefore) {
    StartWithParts(2);
    const char* const tops[] = {"Cream_1",  "Cream_2",  "Cream_3",  "Upper_02", "Upper_03",
                                "Upper_04", "Upper_05", "Upper_06", "Upper_07"};
    templatetest::TemplateWorld w;
    for (const std::string top : tops) {
        SCOPED_TRACE(top);
        GameObject* before = BuildBefore(w, top);
        ASSERT_NE(before, nullptr);
        // Part 0 goes through the three candies, part 1 takes fruits 3 and 4 after fruits 1 and 2
        // went on part 0; a new upgraded top takes the candy and fruits the part already has.
        GiveTop(0, top);
        GiveTop(1, top);
        for (int candy = 1; candy <= 3; ++candy) {
            if (InfoOf(0).candyIdGroup[0] != candy)
                Meet(0, MakeOutput(EntityOutputType::Candy, candy));
            const std::vector<const GameObject*> shown = Children(Group(*Upper(0), "Candies"));
            ASSERT_EQ(shown.size(), 1u) << "candy " << candy;
            ExpectSameObject(*shown[0],
                             *before->transform().Find("Candies")->gameObject().children()[candy - 1],
                             top + "/Candies/" + shown[0]->name());
        }
        for (int fruit = 1; fruit <= 4; ++fruit)
            if (InfoOf(fruit <= 2 ? 0 : 1).fruitIdGroup[static_cast<size_t>(fruit % 2)] != fruit)
                Meet(fruit <= 2 ? 0 : 1, MakeOutput(EntityOutputType::Fruit, fruit));
        for (int id : {0, 1}) {
            const std::vector<const GameObject*> shown = Children(Group(*Upper(id), "Fruits"));
            ASSERT_EQ(shown.size(), 2u) << "part " << id;
            const auto& old = before->transform().Find("Fruits")->gameObject().children();
            // In slot order, as they stood under the old group.
            for (size_t k = 0; k < 2; ++k)
                ExpectSameObject(*shown[k], *old[static_cast<size_t>(2 * id) + k],
                                 top + "/Fruits/" + shown[k]->name());
        }
        w.world.DestroyImmediate(*before);
    }
}

TEST_F(FrimbleToppingsTest, WhatATopNoLongerShowsWaitsInThePoolAndShowsAgainElsewhere) {
    StartWithParts(2);
    FrimbleToppingPool& pool = FrimbleToppingPool::Of(run->World());
    const size_t waiting = pool.waitingCount();
    GiveTop(0, "Cream_1");
    Meet(0, MakeOutput(EntityOutputType::Candy, 1));
    const GameObject* gumBall = Children(Group(*Upper(0), "Candies")).at(0);
    // Another candy: the gum ball is put away, hidden.
    Meet(0, MakeOutput(EntityOutputType::Candy, 2));
    EXPECT_EQ(pool.waitingCount(), waiting + 1);
    EXPECT_FALSE(gumBall->activeInHierarchy());
    EXPECT_EQ(Children(Group(*Upper(0), "Candies")).size(), 1u);
    // Part 1 takes a gum ball: the same object, shown.
    GiveTop(1, "Cream_2");
    Meet(1, MakeOutput(EntityOutputType::Candy, 1));
    ASSERT_EQ(Children(Group(*Upper(1), "Candies")).size(), 1u);
    EXPECT_EQ(Children(Group(*Upper(1), "Candies"))[0], gumBall);
    EXPECT_TRUE(gumBall->activeInHierarchy());
    EXPECT_EQ(pool.waitingCount(), waiting);

    // A new top keeps the part's candy and fruit; the old top gives its own back as it hides.
    Meet(0, MakeOutput(EntityOutputType::Fruit, 1));
    engine::WeakRef<FrimbleUpper> oldTop = Upper(0);
    GiveTop(0, "Upper_04");
    ASSERT_NE(Upper(0), oldTop.Get());
    if (oldTop) {  // hidden, kept by the entity pool for another part
        EXPECT_EQ(ToppingsBelow(oldTop->gameObject()), 0);
    }
    EXPECT_EQ(ShownNames(*Upper(0)), (std::vector<std::string>{"ChocolateBar", "Strawberry"}));

    // A part broken by a trap gives its candy back with its top.
    const size_t beforeBreak = pool.waitingCount();
    engine::WeakRef<FrimbleUpper> brokenTop = Upper(1);
    Part(1)->Broken();
    run->Step(3);
    if (brokenTop) {
        EXPECT_EQ(ToppingsBelow(brokenTop->gameObject()), 0);
    }
    EXPECT_EQ(pool.waitingCount(), beforeBreak + 1);
}

// Slots on a hand-made group in a world whose pool has read nothing yet.
struct LoneSlots {
    templatetest::TemplateWorld w;
    GameObject& group = w.world.CreateGameObject("Candies");
    TransformCollection& shown = group.AddComponent<TransformCollection>();
    FrimbleToppingSlots& slots = group.AddComponent<FrimbleToppingSlots>();

    explicit LoneSlots(std::vector<std::string> templates) {
        slots.templateGroup = std::move(templates);
        slots.positionGroup = {{0, 1, 0}};
        slots.eulerGroup = {{0, 90, 0}};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            w.world.Step(1.0f / 60.0f);
    }
};

TEST(FrimbleToppingSlots, ASlotAskedForBeforeItsTemplateArrivesShowsOnArrivalUnlessHiddenMeanwhile) {
    LoneSlots lone({"Frimble/Toppings/GumBall", "Frimble/Toppings/Lollipop"});
    lone.slots.Show(0);
    lone.slots.Show(1);
    EXPECT_FALSE(lone.slots.IsShown(0));
    lone.slots.ShowOnly(0);  // the lollipop is no longer wanted before it has arrived
    lone.Frames(3);
    ASSERT_TRUE(lone.slots.IsShown(0));
    EXPECT_FALSE(lone.slots.IsShown(1));
    ASSERT_EQ(lone.group.children().size(), 1u);
    const GameObject& gumBall = *lone.group.children()[0];
    EXPECT_EQ(gumBall.name(), "GumBall");
    EXPECT_TRUE(gumBall.activeSelf());
    EXPECT_EQ(lone.shown.GetWithId(0).Get(), &gumBall.transform());
    EXPECT_TRUE(Near(gumBall.transform().localPosition(), {0, 1, 0}));
    EXPECT_TRUE(SameRotation(gumBall.transform().localRotation(), engine::Quaternion::Euler({0, 90, 0})));
    // A slot without a pose of its own stands at the group's origin.
    lone.slots.ShowOnly(1);
    ASSERT_EQ(lone.group.children().size(), 1u);
    EXPECT_EQ(lone.group.children()[0]->name(), "Lollipop");
    EXPECT_TRUE(Near(lone.group.children()[0]->transform().localPosition(), {0, 0, 0}));
    lone.w.ExpectQuiet("lone slots");
}

TEST(FrimbleToppingSlots, AToppingThatCannotBeReadIsReportedAndShowsNothing) {
    LoneSlots lone({"Frimble/Toppings/NoSuchTopping", "Frimble/Toppings/GumBall"});
    lone.slots.ShowOnly(0, 1);
    lone.Frames(3);
    EXPECT_FALSE(lone.slots.IsShown(0));
    EXPECT_TRUE(lone.slots.IsShown(1));
    bool reported = false;
    for (const auto& [level, line] : lone.w.log.lines())
        reported |= level == engine::LogLevel::Error && line.find("NoSuchTopping") != std::string::npos;
    EXPECT_TRUE(reported);
    // Asking again neither crashes nor shows anything; slots outside the list show nothing.
    lone.slots.Show(0);
    lone.slots.Show(2);
    lone.slots.Show(-1);
    lone.Frames(2);
    EXPECT_FALSE(lone.slots.IsShown(0));
    EXPECT_EQ(lone.group.children().size(), 1u);
}

}  // namespace
