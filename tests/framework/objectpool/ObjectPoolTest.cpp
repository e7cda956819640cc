/*
 * Checks how a pool of wrappers around game objects lends them out, takes them back and lets them
 * go. The wrapper's hooks append a line to one journal shared by the tests, and the tests compare
 * it with the exact sequence expected. A wrapper is registered with the pool, then spawned and
 * unspawned through its target, while stepping the fixture's frames makes time pass for capacity
 * and expiry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/objectpool/ObjectPoolComponent.h"
#include "tests/framework/FrameworkFixture.h"

using namespace framework;
using framework::testing::TestFramework;

namespace {

// Lives outside the fixture, so the lines written while a world is torn down can still be read
// afterwards.
std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// A pooled wrapper around an engine object, as a health bar would be.
class BarObject final : public ObjectBase {
public:
    static BarObject* Create(engine::GameObject& bar) {
        auto* object = ReferencePool::Acquire<BarObject>();
        object->Initialize(ObjectRef(&bar));
        return object;
    }
    // The name is journalled before the bar is destroyed. On shutdown the bar itself is left
    // alone, and only an ordinary release destroys it through its world.
    void Release(bool isShutdown) override {
        auto* bar = Target().As<engine::GameObject>();
        Journal().push_back(std::string("Release ") + (bar ? bar->name() : "?") +
                            (isShutdown ? " shutdown" : ""));
        if (bar && !isShutdown)
            bar->world().Destroy(*bar);
    }

protected:
    void OnSpawn() override { Journal().push_back("OnSpawn " + Target().As<engine::GameObject>()->name()); }
    void OnUnspawn() override {
        Journal().push_back("OnUnspawn " + Target().As<engine::GameObject>()->name());
    }
};

struct PoolWorld : TestFramework {
    ObjectPoolComponent& pools = Add<ObjectPoolComponent>();
    // The journal is static, so each new world empties it to keep lines of an earlier test out of
    // the comparisons.
    PoolWorld() { Journal().clear(); }
    engine::GameObject& Bar(const std::string& name) { return world.CreateGameObject(name); }
};

TEST(ObjectPool, HandsEachObjectToOneUserAtATime) {
    PoolWorld fw;
    ObjectPool<BarObject>* pool = fw.pools.CreateSingleSpawnObjectPool<BarObject>("HPBarItem", 16);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(fw.pools.GetObjectPool<BarObject>("HPBarItem"), pool);
    EXPECT_EQ(pool->Capacity(), 16);
    EXPECT_EQ(pool->Spawn(), nullptr);

    engine::GameObject& a = fw.Bar("a");
    ASSERT_TRUE(pool->Register(BarObject::Create(a), true));
    EXPECT_EQ(pool->Spawn(), nullptr);  // a is in use
    EXPECT_TRUE(pool->Unspawn(ObjectRef(&a)));
    EXPECT_TRUE(pool->CanSpawn());
    BarObject* again = pool->Spawn();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Target().RefersTo(&a));
    EXPECT_EQ(pool->Spawn(), nullptr);
    // Registering with true counts as a first spawn, hence the leading OnSpawn. The Spawn calls
    // that returned null left no line.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"OnSpawn a", "OnUnspawn a", "OnSpawn a"}));

    engine::Log::Capture capture;
    EXPECT_FALSE(pool->Register(BarObject::Create(a), false));  // one object per target
    EXPECT_FALSE(pool->Unspawn(ObjectRef(&fw.Bar("stranger"))));
    EXPECT_EQ(fw.pools.CreateSingleSpawnObjectPool<BarObject>("HPBarItem"), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "holds that target already"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "exists already"));
    EXPECT_EQ(pool->Count(), 1u);
}

TEST(ObjectPool, ReleasesPastCapacityAndOnExpiryButNeverLockedObjects) {
    PoolWorld fw;
    ObjectPool<BarObject>* pool = fw.pools.CreateSingleSpawnObjectPool<BarObject>("Bars", 1.0f, 2, 3.0f, 0);
    engine::GameObject& a = fw.Bar("a");
    engine::GameObject& b = fw.Bar("b");
    engine::GameObject& c = fw.Bar("c");
    // Registered as in use, the three bars exceed the capacity of 2 without one being released,
    // because objects in use can't go.
    for (engine::GameObject* bar : {&a, &b, &c})
        pool->Register(BarObject::Create(*bar), true);
    pool->SetLocked(ObjectRef(&b), true);
    Journal().clear();
    // Over capacity: the least recently used unlocked object goes as soon as one is unused.
    pool->Unspawn(ObjectRef(&a));
    fw.Step();
    pool->Unspawn(ObjectRef(&b));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"OnUnspawn a", "Release a", "OnUnspawn b"}));
    EXPECT_EQ(pool->Count(), 2u);

    // b (locked) and c (in use) stay however long they wait.
    Journal().clear();
    // At the 60 frames a second used here this is 5 s, well past the 3 s expiry.
    fw.Step(300);
    EXPECT_TRUE(Journal().empty());
    pool->Unspawn(ObjectRef(&c));
    // Both b and c are unused now, but the lock keeps b out of the count.
    EXPECT_EQ(pool->CanReleaseCount(), 1u);
    fw.Step(150);  // 2.5 s unused: not expired
    EXPECT_EQ(pool->Count(), 2u);
    // 150 + 120 frames make 4.5 s since c was unspawned, so a check falls between 3 s and 4.5 s.
    fw.Step(120);  // past 3 s, and a one-second check has come since
    EXPECT_EQ(Journal(), (std::vector<std::string>{"OnUnspawn c", "Release c"}));
    EXPECT_EQ(pool->Count(), 1u);
}

TEST(ObjectPool, GoesWithItsComponentReleasingEverything) {
    {
        PoolWorld fw;
        ObjectPool<BarObject>* pool = fw.pools.CreateSingleSpawnObjectPool<BarObject>();
        pool->Register(BarObject::Create(fw.Bar("used")), true);
        pool->Register(BarObject::Create(fw.Bar("kept")), false);
        // The last root created is "kept", so this locks the unused object.
        pool->SetLocked(ObjectRef(fw.world.activeScene().roots().back().get()), true);
        Journal().clear();
        fw.pools.DestroyObjectPool<BarObject>();
        EXPECT_FALSE(fw.pools.HasObjectPool<BarObject>());
        // Neither the lock nor being in use holds an object back when its pool is destroyed, and
        // "used" goes without an OnUnspawn line.
        EXPECT_EQ(Journal(), (std::vector<std::string>{"Release kept shutdown", "Release used shutdown"}));
        // A bar under the framework's object is still there as the component goes.
        fw.pools.CreateSingleSpawnObjectPool<BarObject>()->Register(
            BarObject::Create(fw.root.CreateChild("last")), false);
        Journal().clear();
    }
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Release last shutdown"}));
}

}  // namespace
