// The traps' own moves and the road props: walls and wheels sink after a hit and stand up again when
// their segment is shown (inactive ones too), the road-up table opens once per activation, the hole
// breathes only with a cancellation source, clips play when their objects become active; and on a
// loaded run, a wall that breaks a frimble sinks while a trap with id 1 stays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineRegistration.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateCache.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/util/Random.h"
#include "game/root/RegisterGameShellComponents.h"
#include "game/run/road/ClipAutoPlay.h"
#include "game/run/road/RoadTraps.h"
#include "game/run/road/RoadUpTable.h"
#include "game/run/road/TrapHole.h"
#include "game/run/road/TrapWall.h"
#include "game/run/road/TrapWheel.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/collections/ClipCollection.h"
#include "game/shell/entity/EntityOutput.h"
#include "tests/game/run/RunFixture.h"

using namespace frimble;
using engine::GameObject;
using engine::Vector3;

namespace {

// Steps traps by fixed frames in a bare world, then meets two of them with the chain of a loaded
// run. Hide starts a move that needs frames, whereas Show takes effect within the call, so tests
// step after the first and read straight after the second. Test clips rise in a straight line,
// which lets an object's height tell how long its clip has played and whether it began again. The
// road-up table is wired while inactive, because becoming active is what arms it.
constexpr float kFrame = 1.0f / 60.0f;

// A clip that moves `path`'s local y (or its own when empty) from 0 to `to` over one second.
engine::ClipTransition Rise(const std::string& path, float to, bool loop = false) {
    std::string error;
    // Both tangents equal the rise per second, which makes the curve a straight line with y = to ×
    // time. Rise("Spin", 2) therefore stands at 1.0 after half a second.
    auto clip = engine::AnimationClip::FromJson(
        {{"name", "Rise"},
         {"loop", loop},
         {"curves",
          {{{"path", path},
            {"property", "localPosition.y"},
            {"keys",
             {{{"time", 0}, {"value", 0}, {"inTangent", to}, {"outTangent", to}},
              {{"time", 1}, {"value", to}, {"inTangent", to}, {"outTangent", to}}}}}}}},
        error);
    EXPECT_TRUE(clip) << error;
    engine::ClipTransition transition;
    transition.clip = clip;
    // With no fade the clip counts in full from its first frame, so heights can be compared with
    // to × time directly.
    transition.fadeDuration = 0;
    // Every play starts over, so a second play shows as a jump back.
    transition.normalizedStartTime = 0;
    return transition;
}

class TrapWorld : public ::testing::Test {
protected:
    TrapWorld() {
        auto& registry = world.Service<engine::ComponentRegistry>();
        engine::RegisterEngineComponents(registry);
        RegisterGameShellComponents(registry);
    }
    // Rounds to the nearest whole frame: 0.25 s gives 15 frames. Without the added half, a
    // quotient of 14.9999 would be cut to 14.
    void Step(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            world.Step(kFrame);
    }
    // The position is set after the parent and is local, so `at` counts from the parent when there
    // is one and from the world's origin otherwise.
    GameObject& Make(const char* name, Vector3 at = Vector3::Zero(), GameObject* parent = nullptr) {
        GameObject& object = world.CreateGameObject(name);
        if (parent)
            object.transform().SetParent(&parent->transform(), false);
        object.transform().set_localPosition(at);
        return object;
    }
    // The trap component sits on the root while the part that moves is its child, so a test can
    // tell the wheel's drop from a move of the whole trap.
    TrapWheel& MakeWheel(GameObject& root) {
        GameObject& wheel = Make("Wheel", Vector3::Zero(), &root);
        auto& trap = root.AddComponent<TrapWheel>();
        trap.wheel = &wheel.transform();
        return trap;
    }

    engine::World world;
};

TEST_F(TrapWorld, AWallSinksFiveMetresInHalfASecondAndStandsUpAtOnce) {
    GameObject& wall = Make("Wall", {1, 0, 20});
    auto& trap = wall.AddComponent<TrapWall>();
    world.Step(kFrame);
    trap.Hide();
    // Half way through the move only a wide range is checked, which shows that the wall is
    // travelling without fixing the shape of its easing.
    Step(0.25f);
    EXPECT_LT(wall.transform().position().y, -0.5f);
    EXPECT_GT(wall.transform().position().y, -4.5f);
    // Together 0.55 s have passed, a little more than the half second of the sink, so the end
    // height can be compared exactly. The x and z checks show that only the height changes.
    Step(0.3f);
    EXPECT_FLOAT_EQ(wall.transform().position().y, TrapWall::kSunkY);
    EXPECT_FLOAT_EQ(wall.transform().position().x, 1);
    EXPECT_FLOAT_EQ(wall.transform().position().z, 20);

    trap.Show();
    EXPECT_FLOAT_EQ(wall.transform().position().y, 0);
    // A show while it is still sinking keeps it up.
    trap.Hide();
    Step(0.1f);
    trap.Show();
    // Longer than a whole sink, so a move that had survived Show would have pulled the wall down
    // again by now.
    Step(0.6f);
    EXPECT_FLOAT_EQ(wall.transform().position().y, 0);
}

TEST_F(TrapWorld, AWheelDropsIntoItsBaseWhileTheTrapStays) {
    GameObject& root = Make("Wheel trap", {0, 0, 10});
    TrapWheel& trap = MakeWheel(root);
    world.Step(kFrame);
    trap.Hide();
    Step(0.55f);
    // The wheel is measured in local space and the root in world space: had the root sunk instead,
    // the local height would still be 0.
    EXPECT_FLOAT_EQ(trap.wheel->localPosition().y, TrapWheel::kSunkLocalY);
    EXPECT_FLOAT_EQ(root.transform().position().y, 0);
    trap.Show();
    EXPECT_FLOAT_EQ(trap.wheel->localPosition().y, 0);

    // Without its wheel it does nothing at all.
    trap.wheel = nullptr;
    trap.Hide();
    trap.Show();
}

TEST_F(TrapWorld, ASegmentShownAgainRaisesEveryWallAndWheelInactiveOnesIncluded) {
    GameObject& segment = Make("Segment");
    GameObject& group = Make("Traps", Vector3::Zero(), &segment);
    std::vector<TrapWall*> walls;
    std::vector<TrapWheel*> wheels;
    for (int i = 0; i < 3; ++i) {
        walls.push_back(&Make("Wall", {0, 0, 5.0f * i}, &group).AddComponent<TrapWall>());
        wheels.push_back(&MakeWheel(Make("Wheel trap", {2, 0, 5.0f * i}, &group)));
    }
    world.Step(kFrame);
    for (int i = 0; i < 3; ++i) {
        walls[i]->Hide();
        wheels[i]->Hide();
    }
    Step(0.6f);
    // Three ways of being inactive are mixed here: a wall, a wheel trap, and then the group above
    // them all. A search that skips inactive objects would find none of the six.
    walls[1]->gameObject().SetActive(false);
    wheels[2]->gameObject().SetActive(false);
    group.SetActive(false);  // a whole group switched off is still shown

    // Three walls and three wheels make 6. No frame is stepped before the heights are read, so
    // raising them must not depend on updates that inactive objects do not get.
    EXPECT_EQ(ShowAllTraps(segment.transform()), 6);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(walls[i]->transform().position().y, 0) << "wall " << i;
        EXPECT_FLOAT_EQ(wheels[i]->wheel->localPosition().y, 0) << "wheel " << i;
    }
}

TEST_F(TrapWorld, WheelsAndAutoPlayersStartTheirClipEachTimeTheyBecomeActive) {
    GameObject& wheelRoot = Make("Wheel trap");
    // The object is off while its player and clip are assigned, since the clip starts on becoming
    // active and both must be there by then.
    wheelRoot.SetActive(false);
    TrapWheel& wheel = MakeWheel(wheelRoot);
    // The clip's path "Spin" is looked up from the object that holds the player, so this must be a
    // child of the wheel.
    GameObject& spin = Make("Spin", Vector3::Zero(), &wheel.wheel->gameObject());
    wheel.animator = &wheel.wheel->gameObject().AddComponent<engine::ClipPlayer>();
    wheel.clip = Rise("Spin", 2.0f, true);

    GameObject& saw = Make("Saw");
    saw.SetActive(false);
    saw.AddComponent<engine::ClipPlayer>();
    saw.AddComponent<ClipAutoPlay>().clip = Rise("", 3.0f, true);

    // Without a player or a clip nothing plays, and nothing is said.
    GameObject& bare = Make("Bare");
    bare.SetActive(false);
    bare.AddComponent<ClipAutoPlay>().clip = Rise("", 3.0f);
    engine::Log::Capture log;

    wheelRoot.SetActive(true);
    saw.SetActive(true);
    bare.SetActive(true);
    // After half a second the straight clips stand at 2 × 0.5 = 1.0 and 3 × 0.5 = 1.5.
    Step(0.5f);
    EXPECT_NEAR(spin.transform().localPosition().y, 1.0f, 0.1f);
    EXPECT_NEAR(saw.transform().localPosition().y, 1.5f, 0.15f);
    EXPECT_FLOAT_EQ(bare.transform().localPosition().y, 0);
    EXPECT_TRUE(log.lines().empty());

    // Switched off and on again, each starts over.
    wheelRoot.SetActive(false);
    saw.SetActive(false);
    wheelRoot.SetActive(true);
    saw.SetActive(true);
    // Starting over gives about 0.2 and 0.3 after 0.1 s. Going on from where they stopped would
    // give about 1.2 and 1.8, far above both limits.
    Step(0.1f);
    EXPECT_LT(spin.transform().localPosition().y, 0.5f);
    EXPECT_LT(saw.transform().localPosition().y, 0.6f);
}

// A complete table with its trigger, door, button and click effect, armed and one frame old when a
// test begins.
class RoadUpTableTest : public TrapWorld {
protected:
    RoadUpTableTest() : table(Make("Road-up table", {0, 0, 10})) {
        table.SetActive(false);
        auto& trigger = table.AddComponent<engine::BoxCollider>();
        trigger.set_isTrigger(true);
        trigger.set_size({4, 2, 1});
        GameObject& door = Make("Door", Vector3::Zero(), &table);
        GameObject& button = Make("Button", {2, 0, 0}, &table);
        effect = &Make("Click effect", Vector3::Zero(), &button);
        auto& doorClips = table.AddComponent<ClipCollection>();
        // The first clip of each collection belongs to the closed state and the second to opening.
        // The door's closed clip rises by a barely visible 0.01, so the height tells which of the
        // two is playing.
        doorClips.clipGroup = {Rise("Door", 0.01f), Rise("Door", 2.0f)};
        auto& buttonClips = button.AddComponent<ClipCollection>();
        buttonClips.clipGroup = {Rise("", 0.0f), Rise("", -0.2f)};
        auto& buttonCollider = button.AddComponent<engine::BoxCollider>();
        buttonCollider.set_isTrigger(true);

        gate = &table.AddComponent<RoadUpTable>();
        gate->doorAnimator = &table.AddComponent<engine::ClipPlayer>();
        gate->buttonAnimator = &button.AddComponent<engine::ClipPlayer>();
        gate->doorClips = &doorClips;
        gate->buttonClips = &buttonClips;
        gate->buttonCollider = &buttonCollider;
        gate->buttonClickEffect = &effect->transform();
        doorTransform = &door.transform();
        buttonTransform = &button.transform();
        // Arms the table, and must come after every reference above has been set.
        table.SetActive(true);
        world.Step(kFrame);
    }

    // Something tagged `type` that moves into the table's trigger in the next physics step.
    void Arrive(EntityOutputType type) {
        GameObject& visitor = Make("Visitor", {0, 0, -5});
        auto& body = visitor.AddComponent<engine::Rigidbody>();
        // A kinematic body without gravity stays exactly where the test puts it and still takes
        // part in trigger contacts.
        body.set_isKinematic(true);
        body.set_useGravity(false);
        auto& collider = visitor.AddComponent<engine::BoxCollider>();
        collider.set_isTrigger(true);
        collider.set_size({0.5f, 1, 0.5f});
        // Null stands for a visitor with no EntityOutput at all, not for one whose type is Null.
        if (type != EntityOutputType::Null) {
            auto& output = visitor.AddComponent<EntityOutput>();
            output.SetOutputType(type);
            output.SetOwner(&visitor.transform());
        }
        // The visitor first spends a frame outside, so that its jump into the trigger counts as
        // entering. One whole arrival takes three frames.
        world.Step(kFrame);
        visitor.transform().set_position({0, 0.5f, 10});
        world.Step(kFrame);
        // Out again, so that a table made active later does not meet it at once.
        visitor.transform().set_position({0, 0, -5});
        world.Step(kFrame);
    }
    // Closed means all three at once: not marked open, a button that can still be touched, and no
    // click effect showing.
    bool Closed() const { return !gate->isOpen && gate->buttonCollider->enabled() && !effect->activeSelf(); }

    GameObject& table;
    GameObject* effect = nullptr;
    RoadUpTable* gate = nullptr;
    engine::Transform* doorTransform = nullptr;
    engine::Transform* buttonTransform = nullptr;
};

TEST_F(RoadUpTableTest, OpensForTheHandAndThenIgnoresThreeFrimbles) {
    EXPECT_TRUE(Closed());
    // These visitors enter the same trigger in the same way as the hand does later, so only their
    // type, or the lack of one, keeps the table shut.
    for (EntityOutputType other : {EntityOutputType::Null, EntityOutputType::Damage, EntityOutputType::Prop,
                                   EntityOutputType::FreeFrimble})
        Arrive(other);
    EXPECT_TRUE(Closed());

    Arrive(EntityOutputType::Hand);
    EXPECT_TRUE(gate->isOpen);
    EXPECT_FALSE(gate->buttonCollider->enabled());
    EXPECT_TRUE(effect->activeSelf());
    // The opening clip climbs 2 metres in a second, so the door is at 1.0 or slightly above, clear
    // of the limit of 0.8.
    Step(0.5f);
    const float doorY = doorTransform->localPosition().y;
    EXPECT_GT(doorY, 0.8f);
    // Three arrivals last nine frames, or 0.15 s, in which the door climbs by about 0.3. A restart
    // at any of them would leave it at 0.3 or less, below the height noted before.
    for (int i = 0; i < 3; ++i)
        Arrive(EntityOutputType::Frimble);
    // Not played again: the door went on rising instead of starting over.
    EXPECT_GT(doorTransform->localPosition().y, doorY);
    EXPECT_LT(buttonTransform->localPosition().y, -0.05f);
}

TEST_F(RoadUpTableTest, ReArmsEachTimeItBecomesActive) {
    Arrive(EntityOutputType::Frimble);
    ASSERT_TRUE(gate->isOpen);
    // The opening clip lasts one second, so the door is fully up when the table is switched off.
    Step(1.1f);
    table.SetActive(false);
    table.SetActive(true);
    // Read without a step in between: becoming active resets the state within the call.
    EXPECT_TRUE(Closed());
    // The closed clip reaches only 0.005 in this time, whereas the opening clip would be at 1.0.
    Step(0.5f);
    EXPECT_LT(doorTransform->localPosition().y, 0.05f);
    Arrive(EntityOutputType::Frimble);
    EXPECT_TRUE(gate->isOpen);
}

TEST_F(TrapWorld, AHoleBreathesOnlyWithASourceAndStopsWhenItIsCancelled) {
    GameObject& object = Make("Hole");
    object.transform().set_localScale({2, 1, 2});
    TrapHole& hole = object.AddComponent<TrapHole>();
    world.Step(kFrame);
    EXPECT_EQ(hole.cachedTransform.Get(), &object.transform());
    // The hole keeps its scale from the start as the full size to return to, which is why the
    // scale is set before the component is added.
    EXPECT_EQ(hole.oldScale, (Vector3{2, 1, 2}));

    {
        engine::Log::Capture log;
        // With no source set yet, the call warns and leaves the scale alone. Forget lets the task
        // run without anyone awaiting it.
        hole.Breath().Forget();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cancellation source"));
    }
    hole.cts = std::make_shared<engine::CancellationTokenSource>();
    hole.Breath().Forget();
    int shown = 0, gone = 0;
    // Forty samples 0.2 s apart cover 8 seconds. The hole is either at full size or at zero, never
    // in between, and more than five samples of each show that it repeats the change.
    for (int i = 0; i < 40; ++i) {
        const Vector3 scale = object.transform().localScale();
        EXPECT_TRUE(scale == hole.oldScale || scale == Vector3::Zero());
        (scale == Vector3::Zero() ? gone : shown) += 1;
        Step(0.2f);
    }
    EXPECT_GT(shown, 5);
    EXPECT_GT(gone, 5);

    hole.cts->Cancel();
    // A short wait after the cancel lets anything still pending finish before the scale is noted.
    // It may be full or zero; what matters is that two more seconds do not change it.
    Step(0.25f);
    const Vector3 last = object.transform().localScale();
    Step(2.0f);
    EXPECT_EQ(object.transform().localScale(), last);
}

// On a loaded run: the chain runs into a wall template (id 2) and a spike template (id 1).
class TrapRunTest : public runtest::RunFixture {
protected:
    GameObject* Place(const std::string& name, Vector3 at) {
        engine::TemplatePtr loaded;
        // The template arrives through a callback that writes to the local variable, so the run is
        // stepped afterwards until it is there, for at most 10 tries.
        run->World().Service<engine::TemplateCache>().Load(AssetUtility::GetEntityAsset(name), 0,
                                                           [&](const engine::TemplatePtr& t) { loaded = t; });
        run->StepUntil([&] { return loaded != nullptr; }, 10);
        EXPECT_TRUE(loaded) << name;
        if (!loaded)
            return nullptr;
        // The instance goes into the level's scene, where the chain runs. One template can give
        // several root objects; the first is the one placed and returned.
        std::vector<GameObject*> objects = engine::InstantiateInScene(*loaded, *run->LevelScene());
        if (objects.empty())
            return nullptr;
        objects.front()->transform().set_position(at);
        return objects.front();
    }
};

TEST_F(TrapRunTest, AWallThatBreaksAFrimbleSinksWhileSpikesStay) {
    // The wall is nearer, at 12 against 30, so the first loss in the chain belongs to the wall and
    // the next one to the spikes.
    GameObject* wall = Place("Road/Traps/TrapWall", {0, 0, 12});
    GameObject* spikes = Place("Road/Traps/TrapSpiked", {0, 0, 30});
    ASSERT_TRUE(wall && spikes);
    // Three parts leave enough for both hits, and the run starts only after the traps are in
    // place.
    StartWithParts(3);

    ASSERT_TRUE(run->StepUntil([&] { return run->Chain().size() < 3u; }, 100));
    run->Step(15);
    EXPECT_FLOAT_EQ(wall->transform().position().y, TrapWall::kSunkY);

    const size_t before = run->Chain().size();
    // At least one part must be left, or the chain could not become shorter at the spikes.
    ASSERT_GE(before, 1u);
    // The hand recoils after the wall and takes a while to come up to speed again.
    ASSERT_TRUE(run->StepUntil([&] { return run->Chain().size() < before; }, 300));
    // The same wait as after the wall, so spikes that sank in the same manner would be visibly
    // below 0.
    run->Step(15);
    EXPECT_FLOAT_EQ(spikes->transform().position().y, 0);
    EXPECT_TRUE(spikes->activeSelf());
}

}  // namespace
