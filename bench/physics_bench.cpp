// Cost of one physics step along a long road: 2,000 static colliders (half of them triggers)
// spread over 1,000 units, and 100 trigger colliders on kinematic bodies that the game moves by
// their transforms before each step.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr int kStatics = 2000;
constexpr int kBodies = 100;
constexpr float kRoadLength = 1000;
constexpr float kStepSeconds = 0.02f;
constexpr float kForwardSpeed = 9;  // units per second, the hand's speed

struct Random {
    uint32_t state = 7;
    float Range(float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

class Counter : public Behaviour {
public:
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
    int enters = 0;
    int exits = 0;
};

struct Road {
    World world;
    PhysicsWorld& physics = world.Service<PhysicsWorld>();
    std::vector<Transform*> bodies;
    std::vector<Transform*> movingStatics;

    Road() {
        Random rng;
        for (int i = 0; i < kStatics; ++i) {
            GameObject& o = world.CreateGameObject("prop");
            o.transform().set_position(
                {rng.Range(-3, 3), 0, kRoadLength * static_cast<float>(i) / static_cast<float>(kStatics)});
            if (i % 2 == 0) {
                auto& box = o.AddComponent<BoxCollider>();
                box.set_size({rng.Range(0.5f, 2), 1, rng.Range(0.5f, 2)});
                box.set_isTrigger(i % 4 == 0);
            } else {
                auto& sphere = o.AddComponent<SphereCollider>();
                sphere.set_radius(rng.Range(0.3f, 1));
                sphere.set_isTrigger(i % 4 == 1);
            }
            o.AddComponent<Counter>();
            if (i % 100 == 0)
                movingStatics.push_back(&o.transform());
        }
    }

    void AddBodies(float spacing, float xSpread) {
        Random rng{99};
        for (int i = 0; i < kBodies; ++i) {
            GameObject& o = world.CreateGameObject("frimble");
            o.transform().set_position(
                {rng.Range(-xSpread, xSpread), 0.5f, -spacing * static_cast<float>(i)});
            auto& trigger = o.AddComponent<CapsuleCollider>();
            trigger.set_radius(0.4f);
            trigger.set_height(1.5f);
            trigger.set_isTrigger(true);
            o.AddComponent<Rigidbody>().set_isKinematic(true);
            o.AddComponent<Counter>();
            bodies.push_back(&o.transform());
        }
    }

    // What the game's update does before a step: every body forward, back to the start at the end.
    void MoveBodies() {
        for (Transform* t : bodies) {
            Vector3 p = t->position();
            p.z += kForwardSpeed * kStepSeconds;
            if (p.z > kRoadLength)
                p.z -= kRoadLength;
            t->set_position(p);
        }
    }
};

void Run(benchmark::State& state, Road& road, bool moveStatics) {
    for (int i = 0; i < 50; ++i) {  // settle: the first step builds the lists
        road.MoveBodies();
        road.physics.Step(kStepSeconds);
    }
    float wobble = 0;
    for (auto _ : state) {
        road.MoveBodies();
        if (moveStatics) {
            wobble = -wobble + 0.01f;
            for (Transform* t : road.movingStatics)
                t->set_position(t->position() + Vector3{wobble, 0, 0});
        }
        road.physics.Step(kStepSeconds);
    }
    state.counters["contacts"] = static_cast<double>(road.physics.contactCount());
}

// A chain of frimbles one unit apart behind the hand: neighbours overlap each other too.
void BM_StepChainAlongRoad(benchmark::State& state) {
    Road road;
    road.AddBodies(1.0f, 0.5f);
    Run(state, road, false);
}
BENCHMARK(BM_StepChainAlongRoad)->Unit(benchmark::kMicrosecond);

// The bodies spread over the whole road, each among its own statics.
void BM_StepBodiesSpreadOverRoad(benchmark::State& state) {
    Road road;
    road.AddBodies(kRoadLength / kBodies, 3.0f);
    Run(state, road, false);
}
BENCHMARK(BM_StepBodiesSpreadOverRoad)->Unit(benchmark::kMicrosecond);

// As the chain, with 20 of the static colliders moved by the game every step.
void BM_StepChainWithMovingStatics(benchmark::State& state) {
    Road road;
    road.AddBodies(1.0f, 0.5f);
    Run(state, road, true);
}
BENCHMARK(BM_StepChainWithMovingStatics)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
