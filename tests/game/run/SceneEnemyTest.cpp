// The scene enemy on its own: its health and speed in damage zones, the clips it plays on its three
// clip players, and the operations its scene's scripts would call. No player character here; the
// chase is in tests/game/character/SceneEnemySceneTest.cpp.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/util/Random.h"
#include "game/run/scene/SceneEnemy.h"
#include "game/shell/collections/ClipCollection.h"
#include "game/shell/entity/EntityOutput.h"
#include "tests/game/run/TemplateWorld.h"

namespace frimble {
namespace {

using engine::GameObject;
using engine::Vector3;

// Tests that depend on the number of physics steps count them with StepCounter and do not assume
// one step per frame.
constexpr float kFrame = 0.02f;
// The tests name clips by index up to 6 (Model6 is one of the two death clips), so a smaller
// number would leave the enemy without a clip it has to play.
constexpr int kClipsPerPlayer = 7;

// Counts the physics steps.
class StepCounter final : public engine::Behaviour {
public:
    // The behaviour asks for the fixed update message here, and it is the only message the class
    // handles.
    StepCounter() { SetFrameMessages(kFixedUpdate); }
    // Public so that a test can set it back to zero just before the stretch it wants to measure.
    int steps = 0;

protected:
    void FixedUpdate() override { ++steps; }
};

// An enemy built in code: a root with a dynamic body, a trigger child, and three clip players (the
// model, its head and its tail), each with seven named clips.
struct EnemyWorld {
    // The world creates the objects and components that the raw pointers below refer to, so the
    // pointers are good only while w lives. In players and collections, index 0 is the body, 1 the
    // head and 2 the tail, and Playing and ExpectClips rely on that order.
    templatetest::TemplateWorld w;
    GameObject* root = nullptr;
    GameObject* triggerObject = nullptr;
    GameObject* model = nullptr;
    SceneEnemy* enemy = nullptr;
    engine::Rigidbody* body = nullptr;
    std::vector<engine::ClipPlayer*> players;
    std::vector<ClipCollection*> collections;
    StepCounter* counter = nullptr;

    explicit EnemyWorld(int maxHp = 100, Vector3 at = {0, 0, 20}) {
        root = &w.world.CreateGameObject("Enemy");
        root->transform().set_position(at);
        body = &root->AddComponent<engine::Rigidbody>();
        // Without gravity the enemy stays at the height where a test puts it, and a change of
        // position comes from MoveTo or from the enemy itself.
        body->set_useGravity(false);
        triggerObject = &w.world.CreateGameObject("Trigger");
        triggerObject->transform().SetParent(&root->transform(), false);
        auto& box = triggerObject->AddComponent<engine::BoxCollider>();
        // With this size and centre the trigger reaches half a unit before and behind the root and
        // from the ground up to 1.6.
        box.set_isTrigger(true);
        box.set_size({1, 1.6f, 1});
        box.set_center({0, 0.8f, 0});
        model = &w.world.CreateGameObject("Model");
        model->transform().SetParent(&root->transform(), false);
        // Kinematic at first, so that the ragdoll test can see ActiveRagdoll release it.
        model->AddComponent<engine::Rigidbody>().set_isKinematic(true);
        GameObject* part = model;
        for (const char* name : {"Model", "Head", "Tail"}) {
            if (part != model) {
                part = &w.world.CreateGameObject(name);
                part->transform().SetParent(&model->transform(), false);
            }
            players.push_back(&part->AddComponent<engine::ClipPlayer>());
            auto& clips = part->AddComponent<ClipCollection>();
            for (int i = 0; i < kClipsPerPlayer; ++i) {
                // A clip is named after its player and index, so "Head3" is the fourth clip of the
                // head. The tests tell clips apart by this name alone.
                auto clip = std::make_shared<engine::AnimationClip>(std::string(name) + std::to_string(i));
                // The clip loops and its curve is flat at 0, so it neither runs out during a test
                // nor shifts the object.
                clip->set_loop(true);
                clip->SetCurve("", "localPosition.y", engine::AnimationCurve::Linear(0, 0, 1, 0));
                clips.clipGroup.push_back({.clip = clip, .fadeDuration = 0.1f});
            }
            collections.push_back(&clips);
        }
        enemy = &root->AddComponent<SceneEnemy>();
        // The health and the references are set after AddComponent but before the first Step. The
        // enemy takes its starting health from maxHp, so a value set after that step would come
        // too late.
        enemy->maxHp = maxHp;
        // The two groups are parallel: entry i of the clip collections belongs to clip player i,
        // so both must be filled in the same order.
        for (size_t i = 0; i < players.size(); ++i) {
            enemy->clipPlayerGroup.emplace_back(players[i]);
            enemy->clipCollectionGroup.emplace_back(collections[i]);
        }
        enemy->ragdoll = &model->transform();
        enemy->trigger = &triggerObject->transform();
        counter = &root->AddComponent<StepCounter>();
        // One frame lets the enemy start, so each test begins with full health and the idle clips
        // playing.
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            w.world.Step(kFrame);
    }

    // A damage zone of `id` around `at`, 2 units deep.
    GameObject& Zone(int id, Vector3 at, EntityOutputType type = EntityOutputType::Damage) {
        GameObject& zone = w.world.CreateGameObject("Zone" + std::to_string(id));
        zone.transform().set_position(at);
        auto& box = zone.AddComponent<engine::BoxCollider>();
        box.set_isTrigger(true);
        // The depth of 2 and the trigger's depth of 1 make the two touch while their centres are
        // less than 1.5 apart in z. A zone placed at y 1 spans heights 0 to 2 and so covers the
        // whole trigger.
        box.set_size({8, 2, 2});
        auto& output = zone.AddComponent<EntityOutput>();
        output.SetOutputType(type);
        output.SetId(id);
        return zone;
    }

    // The root jumps to the place, so zones lying between are not touched. The frame afterwards is
    // needed for physics to notice which zones were entered or left.
    void MoveTo(Vector3 at) {
        root->transform().set_position(at);
        Step();
    }

    // The name of the clip player `index` plays now ("Head3"), or "" for none.
    std::string Playing(int index) const {
        // The index is not checked, so it must be 0, 1 or 2. A player without a current state or
        // clip gives an empty name instead of a null access.
        const engine::ClipState* state = players[static_cast<size_t>(index)]->currentState();
        return state && state->clip() ? state->clip()->name() : "";
    }
    // The parameters are clip names. Here body hides the Rigidbody member of the same name.
    void ExpectClips(const std::string& body, const std::string& head, const std::string& tail,
                     const std::string& what) const {
        EXPECT_EQ(Playing(0), body) << what;
        EXPECT_EQ(Playing(1), head) << what;
        EXPECT_EQ(Playing(2), tail) << what;
    }
};

// Clear of every zone in these tests: the farthest stands at z 10 and reaches the enemy up to
// about 11.5.
const Vector3 kAway{0, 0, 40};
// Compared with the trigger's local position. A dead enemy's trigger is moved here, which takes it
// out of whatever zone it was in.
const Vector3 kOutOfReach{-10000, -10000, -10000};

TEST(SceneEnemyTest, StartsIdleAtFullHealthAndRunsWhenPlayed) {
    EnemyWorld e(250);
    EXPECT_EQ(e.enemy->Hp(), 250);
    EXPECT_FALSE(e.enemy->IsPlay());
    e.ExpectClips("Model0", "Head0", "Tail0", "idle at start");
    e.enemy->Play();
    EXPECT_TRUE(e.enemy->IsPlay());
    EXPECT_FLOAT_EQ(e.enemy->ForwardSpeed(), SceneEnemy::normalForwardSpeed);
    // Play changes the body from clip 0 to clip 1 and leaves the head and tail on their idle
    // clips.
    e.ExpectClips("Model1", "Head0", "Tail0", "only the body runs");
}

TEST(SceneEnemyTest, TheDeadlyZoneKillsOnEntryUpToAThousandHealth) {
    struct Case {
        int maxHp;
        bool dies;
    } cases[] = {{1, true}, {999, true}, {1000, true}, {1001, false}};
    for (const Case& c : cases) {
        EnemyWorld e(c.maxHp, kAway);
        e.Zone(SceneEnemy::kDeadlyZoneId, {0, 1, 0});
        // Play has to come before the move, because an enemy that is still idle ignores a zone it
        // enters.
        e.enemy->Play();
        e.MoveTo({0, 0, 0});
        const std::string what = "max health " + std::to_string(c.maxHp);
        EXPECT_EQ(e.enemy->Hp(), c.maxHp - 1000) << what;
        EXPECT_EQ(e.enemy->IsDeath(), c.dies) << what;
        if (c.dies) {
            EXPECT_FLOAT_EQ(e.enemy->ForwardSpeed(), 0) << what;
            EXPECT_EQ(e.triggerObject->transform().localPosition(), kOutOfReach) << what;
            // Only head and tail are checked here, as the body's death clip is picked at random.
            EXPECT_EQ(e.Playing(1), "Head3") << what;
            EXPECT_EQ(e.Playing(2), "Tail3") << what;
        } else {
            EXPECT_TRUE(e.enemy->IsBeElectrified()) << what;
            EXPECT_FLOAT_EQ(e.enemy->ForwardSpeed(), SceneEnemy::slowForwardSpeed) << what;
        }
    }
}

TEST(SceneEnemyTest, LeavingOneOfTwoOverlappingZonesKeepsItSlowed) {
    EnemyWorld e(100, kAway);
    // Ids without a stay damage, so that only the speed changes.
    e.Zone(0, {0, 1, 0});
    e.Zone(6, {0, 1, 1.5f});
    e.enemy->Play();
    // The first zone covers z -1 to 1 and the second 0.5 to 2.5. With half a unit to each side,
    // the trigger is in both at 0.5 and again at 1.0, so the second move must not count either
    // zone twice.
    e.MoveTo({0, 0, 0.5f});
    e.MoveTo({0, 0, 1.0f});
    EXPECT_EQ(e.enemy->BeElectrifiedCount(), 2);
    EXPECT_FLOAT_EQ(e.enemy->ForwardSpeed(), SceneEnemy::slowForwardSpeed);
    e.ExpectClips("Model5", "Head1", "Tail1", "electrified");
    // The trigger now spans 1.7 to 2.7: past the first zone's end at 1, but still inside the
    // second, which ends at 2.5. The count falls from 2 to 1, and the enemy is released only when
    // it reaches 0.
    e.MoveTo({0, 0, 2.2f});  // out of the first, still in the second
    EXPECT_EQ(e.enemy->BeElectrifiedCount(), 1);
    EXPECT_TRUE(e.enemy->IsBeElectrified());
    EXPECT_FLOAT_EQ(e.enemy->ForwardSpeed(), SceneEnemy::slowForwardSpeed);
    e.MoveTo(kAway);
    EXPECT_EQ(e.enemy->BeElectrifiedCount(), 0);
    EXPECT_FALSE(e.enemy->IsBeElectrified());
    EXPECT_FLOAT_EQ(e.enemy->ForwardSpeed(), SceneEnemy::normalForwardSpeed);
    e.ExpectClips("Model1", "Head2", "Tail2", "back to normal");
    EXPECT_EQ(e.enemy->Hp(), 100);
}

TEST(SceneEnemyTest, OnlyDamageZonesCount) {
    EnemyWorld e(100, kAway);
    // Id 1 would cost 1 health per physics step in a damage zone, so unchanged health shows that
    // the type is looked at before the id.
    e.Zone(1, {0, 1, 0}, EntityOutputType::SuccessTrigger);
    e.enemy->Play();
    e.MoveTo({0, 0, 0});
    e.Step(5);
    EXPECT_EQ(e.enemy->BeElectrifiedCount(), 0);
    EXPECT_EQ(e.enemy->Hp(), 100);
}

TEST(SceneEnemyTest, AZoneTakesItsHealthEveryPhysicsStepOnlyWhileRunning) {
    struct Case {
        int id;
        int perStep;
    } cases[] = {{1, 1}, {2, 2}, {3, 5}, {4, 1}, {0, 0}, {5, 0}, {6, 0}};
    for (const Case& c : cases) {
        EnemyWorld e(10000, kAway);
        e.Zone(c.id, {0, 1, 0});
        e.MoveTo({0, 0, 0});  // inside before the run: no harm
        e.Step(3);
        const std::string what = "zone " + std::to_string(c.id);
        EXPECT_EQ(e.enemy->Hp(), 10000) << what;
        e.enemy->Play();
        // Reset after Play and before the frames, so that the counter covers just the steps in
        // which the running enemy is inside.
        e.counter->steps = 0;
        e.Step(10);
        // Without this check, a run with no physics steps would pass the next comparison with no
        // damage at all.
        EXPECT_GT(e.counter->steps, 0);
        EXPECT_EQ(e.enemy->Hp(), 10000 - c.perStep * e.counter->steps) << what;
        e.MoveTo(kAway);
        // Read after the move, because the frame inside MoveTo may still bring damage before the
        // exit is noticed.
        const int left = e.enemy->Hp();
        e.Step(5);
        EXPECT_EQ(e.enemy->Hp(), left) << what << ", once out";
    }
}

TEST(SceneEnemyTest, StayDamageWearsTheEnemyDownToDeathOnce) {
    EnemyWorld e(12, kAway);
    e.Zone(3, {0, 1, 0});
    e.enemy->Play();
    e.MoveTo({0, 0, 0});
    // Ten frames are more than the three hits need: 12, 7, 2, -3. The surplus shows that a dead
    // enemy loses nothing more, and that health stays at -3 and is not raised to 0.
    e.Step(10);
    EXPECT_TRUE(e.enemy->IsDeath());
    EXPECT_EQ(e.enemy->Hp(), -3) << "12 - 5 - 5 - 5, then nothing more";
    EXPECT_EQ(e.triggerObject->transform().localPosition(), kOutOfReach);
    EXPECT_FLOAT_EQ(e.enemy->ForwardSpeed(), 0);
}

TEST(SceneEnemyTest, AZoneEnteredBeforeTheRunDoesNotLeaveTheCountBelowZero) {
    EnemyWorld e(100, kAway);
    e.Zone(0, {0, 1, 0});
    e.Zone(6, {0, 1, 10});
    e.MoveTo({0, 0, 0});  // idle inside the first zone: not counted
    e.enemy->Play();
    // This exit has no counted entry to match. If it were subtracted, the count would be -1, the
    // next entry would bring it only to 0, and the enemy would run through the second zone at full
    // speed.
    e.MoveTo(kAway);
    EXPECT_EQ(e.enemy->BeElectrifiedCount(), 0);
    e.MoveTo({0, 0, 10});
    EXPECT_EQ(e.enemy->BeElectrifiedCount(), 1);
    EXPECT_TRUE(e.enemy->IsBeElectrified()) << "the next zone still slows it";
    EXPECT_FLOAT_EQ(e.enemy->ForwardSpeed(), SceneEnemy::slowForwardSpeed);
}

TEST(SceneEnemyTest, TheDeathClipFollowsTheSeededRandomSource) {
    bool sawFirst = false;
    bool sawOther = false;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        // A new enemy for each seed, since an enemy dies only once.
        EnemyWorld e(10);
        // A separate source with the same seed foretells the draw. The enemy must therefore take
        // exactly one value for the choice: above 0.5 gives clip 2, anything else clip 6.
        engine::RandomSource expected(seed);
        const std::string want = expected.value() > 0.5f ? "Model2" : "Model6";
        (want == "Model2" ? sawFirst : sawOther) = true;
        // Seeding comes after the enemy is built and directly before the death, so that no other
        // draw can get in between and shift the sequence.
        engine::Random::InitState(seed);
        e.enemy->SetHp(0);
        EXPECT_EQ(e.Playing(0), want) << "seed " << seed;
        EXPECT_EQ(e.Playing(1), "Head3") << "seed " << seed;
    }
    // Guards the test itself: if all eight seeds fell on the same side of 0.5, one of the two
    // clips would never be tried.
    EXPECT_TRUE(sawFirst && sawOther) << "the seeds must reach both death clips";
}

TEST(SceneEnemyTest, PropertiesActOnlyOnAChange) {
    EnemyWorld e(10);
    e.enemy->Play();
    e.enemy->SetHp(10);
    EXPECT_FALSE(e.enemy->IsDeath());
    e.enemy->SetBeElectrifiedCount(0);
    EXPECT_EQ(e.Playing(0), "Model1") << "the same count plays no normal-state clip";
    // The count may jump by more than one. Any value above zero electrifies, so 3 has the same
    // effect as a single entry.
    e.enemy->SetBeElectrifiedCount(3);
    EXPECT_TRUE(e.enemy->IsBeElectrified());
    e.enemy->SetIsBeElectrified(true);
    EXPECT_EQ(e.Playing(0), "Model5");
    // Health below zero kills just as zero does, even while the enemy is electrified.
    e.enemy->SetHp(-1);
    EXPECT_TRUE(e.enemy->IsDeath());
    EXPECT_FLOAT_EQ(e.enemy->ForwardSpeed(), 0);
}

TEST(SceneEnemyTest, WithoutAPlayerItStaysPut) {
    EnemyWorld e(100, {1, 0, 5});
    // Playing alone does not move the enemy: with no player to chase, its position and velocity
    // stay exactly as they were for 30 frames.
    e.enemy->Play();
    e.Step(30);
    EXPECT_EQ(e.root->transform().position(), (Vector3{1, 0, 5}));
    EXPECT_EQ(e.body->velocity(), Vector3::Zero());
    EXPECT_EQ(e.enemy->GetPlayer(), nullptr);
}

TEST(SceneEnemyTest, AttackingStopsItAndEndsTheDamage) {
    EnemyWorld e(100, kAway);
    e.Zone(5, {0, 1, 0});
    e.enemy->Play();
    EntityOutput output;
    // Called directly because there is no player character here to touch the enemy. From then on
    // it is over: it stands still, its body is kinematic, and the zone entered afterwards neither
    // counts nor hurts.
    e.enemy->TriggerEnterPlayer(output);
    EXPECT_TRUE(e.enemy->IsOver());
    EXPECT_FLOAT_EQ(e.enemy->ForwardSpeed(), 0);
    EXPECT_TRUE(e.body->isKinematic());
    EXPECT_EQ(e.Playing(0), "Model4");
    e.MoveTo({0, 0, 0});
    EXPECT_EQ(e.enemy->Hp(), 100) << "an attacking enemy takes no entry damage";
    EXPECT_EQ(e.enemy->BeElectrifiedCount(), 0);
}

TEST(SceneEnemyTest, TheRagdollFreesTheModelsBodiesAndStopsTheBodyClips) {
    EnemyWorld e;
    e.enemy->ActiveRagdoll();
    // Only the body's clip player is switched off, so that clips no longer compete with physics
    // for the model. The head's player stays on.
    EXPECT_FALSE(e.players[0]->enabled());
    EXPECT_TRUE(e.players[1]->enabled());
    EXPECT_FALSE(e.model->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(e.body->isKinematic());
}

TEST(SceneEnemyTest, HealthShare) {
    struct Case {
        int maxHp;
        int hp;
        float share;
    } cases[] = {{200, 200, 1.0f}, {200, 50, 0.25f}, {200, -100, -0.5f}, {0, 0, 0.0f}, {-5, -5, 0.0f}};
    for (const Case& c : cases) {
        EnemyWorld e(c.maxHp);
        e.enemy->SetHp(c.hp);
        EXPECT_FLOAT_EQ(e.enemy->HpPercent(), c.share) << c.hp << " of " << c.maxHp;
    }
}

}  // namespace
}  // namespace frimble
