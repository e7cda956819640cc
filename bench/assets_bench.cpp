// Instantiating object templates: a 50-object template (a root, 7 branches of 7 leaves each, a
// component with plain fields and references on every object) made 100 times per iteration.
#include <benchmark/benchmark.h>

#include "engine/assets/Instantiate.h"
#include "engine/loop/World.h"

namespace {

using namespace engine;

// Has one member for each kind of value the template fills: numbers, a vector, a colour, a text,
// single references and a list of them. The JSON keys are the names given in RegisterPart(), so a
// new member needs an entry there and a value in PartComponent().
class Part : public Behaviour {
public:
    Part() { SetFrameMessages(0); }
    float speed = 0;
    int id = 0;
    Vector3 offset;
    Color tint;
    std::string label;
    WeakRef<Transform> anchor;
    WeakRef<Part> owner;
    std::vector<WeakRef<Transform>> group;
};

void RegisterPart(ComponentRegistry& registry) {
    registry.Register<Part>("Part")
        .Field("speed", &Part::speed)
        .Field("id", &Part::id)
        .Field("offset", &Part::offset)
        .Field("tint", &Part::tint)
        .Field("label", &Part::label)
        .Ref("anchor", &Part::anchor)
        .Ref("owner", &Part::owner)
        .Ref("group", &Part::group);
}

// For n = 8 this gives the id "part8", speed 12, offset (8, 0.5, -8) and the label "part 8". The
// doubled braces around "ref" matter: {{"ref", "o0"}} is an object with one key, while {"ref",
// "o0"} would become an array of two texts.
Json PartComponent(int n, const std::string& owner) {
    return Json{{"type", "Part"},
                {"id", "part" + std::to_string(n)},
                {"fields",
                 {{"speed", 1.5 * n},
                  {"id", n},
                  {"offset", {n, 0.5, -n}},
                  {"tint", "#FF8040"},
                  {"label", "part " + std::to_string(n)},
                  {"anchor", {{"ref", "o0"}}},
                  {"owner", {{"ref", owner}}}}}};
}

// 1 root + 7 branches of 6 leaves = 50 objects.
Json FiftyObjects() {
    // Numbers objects and parts alike: object o<n> carries part<n>. The root takes 0, branch b
    // takes 1 + 7 * b and its leaves the next six, so the last leaf of branch 6 is 49.
    int n = 0;
    Json root{{"name", "Root"}, {"id", "o0"}, {"components", Json::array({PartComponent(n++, "part0")})}};
    Json branches = Json::array();
    for (int b = 0; b < 7; ++b) {
        // Kept before n moves on, because the leaves below name this branch's part as their owner.
        const std::string branchPart = "part" + std::to_string(n);
        // Braced lists are evaluated left to right, so "id" reads n before PartComponent(n++)
        // raises it. With "components" placed first, object and part numbers would drift apart.
        Json branch{{"name", "Branch" + std::to_string(b)},
                    {"id", "o" + std::to_string(n)},
                    {"transform", {{"localPosition", {b, 0, 0}}, {"localEulerAngles", {0, 15 * b, 0}}}},
                    {"components", Json::array({PartComponent(n++, "part0")})}};
        Json leaves = Json::array();
        Json group = Json::array();
        for (int l = 0; l < 6; ++l) {
            group.push_back({{"ref", "o" + std::to_string(n)}});
            leaves.push_back({{"name", "Leaf" + std::to_string(l)},
                              {"id", "o" + std::to_string(n)},
                              {"transform", {{"localPosition", {0, l, 0}}}},
                              {"components", Json::array({PartComponent(n++, branchPart)})}});
        }
        // The references collected above go into the branch's own part; for branch 0 they are o2
        // to o7. Parts of the root and the leaves carry no group.
        branch["components"][0]["fields"]["group"] = group;
        branch["children"] = leaves;
        branches.push_back(branch);
    }
    root["children"] = branches;
    return root;
}

// A world that knows Part, and the 50-object template compiled in it (null if it did not compile).
struct BenchWorld {
    World world;
    // Bound to a service of `world`, so `world` has to be declared first. Members are destroyed in
    // reverse order, which also drops the template before the world.
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    TemplatePtr fifty;
    BenchWorld() {
        RegisterPart(registry);
        std::string error;
        fifty = CompileTemplate(FiftyObjects(), "bench.json", registry, &error);
        // A template with reported problems or another object count is treated like a failed
        // compile, so callers need one null check and the fixed 50 in the rate below holds.
        if (fifty && (!fifty->problems().empty() || fifty->objects().size() != 50))
            fifty = nullptr;
    }
};

void BM_Instantiate50ObjectTemplate100Times(benchmark::State& state) {
    BenchWorld bench;
    if (!bench.fifty) {
        state.SkipWithError("the benchmark template did not compile");
        return;
    }
    std::vector<GameObject*> made;
    // With room for 100 pointers, and clear() keeping the capacity, the vector does not reallocate
    // inside the timed part.
    made.reserve(100);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            made.push_back(Instantiate(bench.world, *bench.fifty));
        // Destroying the copies is left out of the time, but must happen each iteration or the
        // world would grow by 5000 objects a round.
        state.PauseTiming();
        for (GameObject* o : made)
            bench.world.DestroyImmediate(*o);
        made.clear();
        state.ResumeTiming();
    }
    // Each iteration makes 100 * 50 = 5000 objects; at 2 ms of timed work per iteration the rate
    // is 2.5 million objects per second.
    state.counters["objects/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 100 * 50, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Instantiate50ObjectTemplate100Times)->Unit(benchmark::kMillisecond);

void BM_Compile50ObjectTemplate(benchmark::State& state) {
    BenchWorld bench;
    // Written to text once, outside the loop, so an iteration times reading the text and compiling
    // it, not building the JSON. Only the registry of `bench` is used.
    const std::string text = FiftyObjects().dump(2);
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(CompileTemplateText(text, "bench.json", bench.registry, &error));
    }
}
BENCHMARK(BM_Compile50ObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_Clone50Objects(benchmark::State& state) {
    BenchWorld bench;
    if (!bench.fifty) {
        state.SkipWithError("the benchmark template did not compile");
        return;
    }
    // Stays alive through the loop as the one source; each copy is destroyed before the next is
    // made.
    GameObject* source = Instantiate(bench.world, *bench.fifty);
    for (auto _ : state) {
        GameObject* copy = Clone(*source, nullptr);
        state.PauseTiming();
        bench.world.DestroyImmediate(*copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Clone50Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
