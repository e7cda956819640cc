/*
 * Pins down the order in which a World sends messages to its behaviours, and when creation,
 * activation and destruction take effect. Recorder components append "tag.Message" to a log owned
 * by the running fixture, reached through a global pointer. The frame tests clear that log between
 * actions, so an expected list covers only what happened since the last clear. Hierarchy lookup,
 * transform arithmetic and scene unloading are checked directly on the objects, without reading
 * the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/World.h"

using namespace engine;

namespace {

// Set by FrameTest before a test body and reset after it. Recorder writes through it unchecked, so
// a Recorder needs a FrameTest around it. A World local to the test body is gone before TearDown,
// so messages sent while it is destroyed still find the log.
std::vector<std::string>* g_log = nullptr;

class Recorder : public Behaviour {
public:
    // UpdateOrder::Default still compiles beside the method UpdateOrder(), because name lookup
    // before "::" ignores functions.
    explicit Recorder(std::string tag, int order = UpdateOrder::Default)
        : tag_(std::move(tag)), order_(order) {}
    int UpdateOrder() const override { return order_; }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void FixedUpdate() override { Say("FixedUpdate"); }
    void Update() override { Say("Update"); }
    void LateUpdate() override { Say("LateUpdate"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }

private:
    void Say(const char* what) { g_log->push_back(tag_ + "." + what); }
    std::string tag_;
    int order_;
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
};

TEST_F(FrameTest, MessagesFollowTheFrameOrderAcrossFrames) {
    World world;
    GameObject& go = world.CreateGameObject("a");
    go.AddComponent<Recorder>("a");
    // Awake and OnEnable arrive inside AddComponent, before any frame has run.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    log.clear();
    // Start is held back until this step, where it comes ahead of even the first FixedUpdate.
    world.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    log.clear();
    world.Destroy(go);
    // Outside a frame, Destroy sends its messages within the call. Inside one it is deferred, as
    // WeakHandlesReadAbsentAfterDeferredDestroy shows.
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(FrameTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        void Update() override {
            // Without this guard the second step would spawn another "b" and add its Awake and
            // OnEnable to the expected list.
            if (!done) {
                done = true;
                world().CreateGameObject("b").AddComponent<Recorder>("b");
            }
        }
        bool done = false;
    };
    World world;
    world.CreateGameObject("s").AddComponent<Spawner>();
    world.Step(0.01f);
    // The new object wakes at once, but gets neither Start nor LateUpdate in the frame that
    // created it.
    EXPECT_EQ(log, (std::vector<std::string>{"b.Awake", "b.OnEnable"}));
    log.clear();
    world.Step(0.01f);
    // The two steps of 0.01 add up to 0.02, the step that gave one FixedUpdate in the first test.
    EXPECT_EQ(log, (std::vector<std::string>{"b.Start", "b.FixedUpdate", "b.Update", "b.LateUpdate"}));
}

TEST_F(FrameTest, UpdateRunsByKindOrderThenCreationOrder) {
    World world;
    // The objects are created as late, first, mid, so creation order alone could not produce the
    // expected list.
    world.CreateGameObject("x").AddComponent<Recorder>("late", 10);
    world.CreateGameObject("y").AddComponent<Recorder>("first", UpdateOrder::Input);
    world.CreateGameObject("z").AddComponent<Recorder>("mid");
    // This step uses up the Start messages. With a step of zero no FixedUpdate is sent either,
    // which leaves only Update and LateUpdate to compare.
    world.Step(0.0f);
    log.clear();
    world.Step(0.0f);
    // Every Update runs before the first LateUpdate, and both passes follow the same order.
    EXPECT_EQ(log, (std::vector<std::string>{"first.Update", "mid.Update", "late.Update", "first.LateUpdate",
                                             "mid.LateUpdate", "late.LateUpdate"}));
}

TEST_F(FrameTest, ActivationCascadesThroughTheSubtreeSynchronously) {
    World world;
    GameObject& root = world.CreateGameObject("root");
    GameObject& child = root.CreateChild("child");
    GameObject& grandchild = child.CreateChild("grandchild");
    root.AddComponent<Recorder>("root");
    grandchild.AddComponent<Recorder>("gc");
    // Switching the middle object off already disables the grandchild, so the later switch of the
    // root has only the root's own component to report.
    child.SetActive(false);
    log.clear();
    root.SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"root.OnDisable"}));
    log.clear();
    // The root coming back does not wake the grandchild, since "child" is still off. The
    // grandchild's OnEnable needs the next line, and no second Awake is sent.
    root.SetActive(true);
    child.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"root.OnEnable", "gc.OnEnable"}));
    EXPECT_TRUE(grandchild.activeInHierarchy());
}

TEST_F(FrameTest, AwakeWaitsForFirstActivation) {
    World world;
    GameObject& go = world.CreateGameObject("a");
    go.SetActive(false);
    // Adding a component to an inactive object sends nothing. The first activation delivers the
    // postponed Awake, followed by OnEnable.
    go.AddComponent<Recorder>("a");
    EXPECT_TRUE(log.empty());
    go.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(FrameTest, WeakHandlesReadAbsentAfterDeferredDestroy) {
    struct Killer : Behaviour {
        void Update() override {
            if (target)
                world().Destroy(*target);
            // Read after Destroy in the same Update: the handle still finds its target because the
            // destruction is only queued.
            stillThere = static_cast<bool>(target);
        }
        WeakRef<GameObject> target;
        bool stillThere = false;
    };
    World world;
    GameObject& victim = world.CreateGameObject("victim");
    Recorder& rec = victim.AddComponent<Recorder>("v");
    WeakRef<GameObject> handle(&victim);
    WeakRef<Recorder> recHandle(&rec);
    Killer& killer = world.CreateGameObject("killer").AddComponent<Killer>();
    killer.target = handle;
    world.Step(0.0f);
    EXPECT_TRUE(killer.stillThere);  // destroy completes at the end of the frame
    // Once Step returns, the handle to the object and the handle to its component both read as
    // empty.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(recHandle);
}

TEST_F(FrameTest, FindByPathAndComponentLookupInHierarchyOrder) {
    World world;
    GameObject& root = world.CreateGameObject("root");
    GameObject& a = root.CreateChild("A");
    GameObject& b = a.CreateChild("B");
    GameObject& x = b.CreateChild("X");
    GameObject& c = root.CreateChild("C");
    // B lies deeper than C but comes earlier in a depth-first walk. A breadth-first search would
    // find C's recorder first and fail the lookups below.
    auto& r1 = b.AddComponent<Recorder>("b");
    auto& r2 = c.AddComponent<Recorder>("c");
    EXPECT_EQ(root.transform().Find("A/B/X"), &x.transform());
    // X is a grandchild of A. Each part of a path must name a direct child, so Find does not
    // search deeper.
    EXPECT_EQ(root.transform().Find("A/X"), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &r1);
    b.SetActive(false);
    // Inactive objects are skipped unless the argument is true, so with B off the search moves on
    // to C.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &r2);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &r1);
    auto all = root.GetComponentsInChildren<Recorder>(true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &r1);
    // X has no Recorder itself, so the search climbs to B, and needs true because B is inactive.
    EXPECT_EQ(x.GetComponentInParent<Recorder>(true), &r1);
}

TEST(TransformTest, WorldAndLocalConversionsIncludeScaleAndRotation) {
    World world;
    GameObject& parent = world.CreateGameObject("p");
    parent.transform().set_position({1, 2, 3});
    parent.transform().set_localScale({2, 2, 2});
    parent.transform().set_rotation(Quaternion::Euler(0, 90, 0));
    GameObject& child = parent.CreateChild("c");
    child.transform().set_localPosition({0, 0, 1});
    // Scale applies first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the 90
    // degree yaw turns it to (2, 0, 0), and adding (1, 2, 3) gives (3, 2, 3).
    Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    Vector3 back = parent.transform().InverseTransformPoint(p);
    EXPECT_NEAR(back.z, 1, 1e-5);
    // Setting a world position under a scaled and rotated parent has to go through the inverse of
    // that parent to read back as 5.
    child.transform().set_position({5, 5, 5});
    EXPECT_NEAR(child.transform().position().x, 5, 1e-5);
    // A yaw above 180 must come back as 200, not as -160.
    Vector3 e = Quaternion::Euler(30, 200, 10).EulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 200, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
}

TEST(TransformTest, ReparentKeepsWorldPose) {
    World world;
    GameObject& a = world.CreateGameObject("a");
    a.transform().set_position({10, 0, 0});
    GameObject& b = world.CreateGameObject("b");
    b.transform().set_position({1, 1, 1});
    b.transform().SetParent(&a.transform());
    // The world position stays at x = 1 under a parent at x = 10, so the local x becomes 1 - 10 =
    // -9.
    EXPECT_NEAR(b.transform().localPosition().x, -9, 1e-5);
    EXPECT_EQ(a.transform().childCount(), 1);
    // Both objects began as roots of the active scene. Reparenting takes b off the root list.
    EXPECT_EQ(world.activeScene().rootCount(), 1);
}

}  // namespace

namespace {
TEST(SceneTest, UnloadOutsideAFrameDestroysEveryRoot) {
    World world;
    Scene& scene = world.CreateScene("level");
    // The scene argument places the object in "level" instead of the active scene, so unloading
    // that scene takes it along.
    WeakRef<GameObject> a(&world.CreateGameObject("a", &scene));
    WeakRef<GameObject> b(&world.CreateGameObject("b", &scene));
    // No frame is running, so the handles are already empty when this returns, without a Step.
    world.UnloadScene(scene);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(world.FindScene("level"), nullptr);
}
}  // namespace
