// Shared by the asset tests: a behaviour with one field of every kind that records its messages,
// and the fixture folder as an asset root.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/loop/World.h"
#include "engine/scene/Layers.h"

namespace assettest {

using namespace engine;

enum class Mode { Slow = 0, Fast = 1, Stopped = 7 };

// Messages of every probe, in order: "Awake hand", "OnEnable hand", ...
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

class Probe : public Behaviour {
public:
    std::string label;
    float speed = 1.0f;
    int count = 0;
    bool flag = false;
    Vector3 offset;
    Color tint = Color::White();
    Mode mode = Mode::Slow;
    std::vector<int> numbers;
    WeakRef<GameObject> target;
    WeakRef<Transform> point;
    WeakRef<Probe> partner;
    std::vector<WeakRef<Transform>> group;

    // What Awake saw, to prove the fields were set before it ran.
    std::string seenInAwake;
    FramePhase awakePhase = FramePhase::Input;
    int64_t awakeFrame = -1;

    void Awake() override {
        seenInAwake = label + " speed=" + std::to_string(speed) +
                      " partner=" + (partner ? partner->label : std::string("none"));
        awakePhase = world().phase();
        awakeFrame = world().time().frameCount;
        Journal().push_back("Awake " + label);
    }
    void OnEnable() override { Journal().push_back("OnEnable " + label); }
    void OnDisable() override { Journal().push_back("OnDisable " + label); }
};

// A plain data component (not a behaviour).
class Tagger : public Component {
public:
    std::string text;
};

// A component whose value is reached through a setter, and a layer mask read by a chosen codec.
class Gauge : public Component {
public:
    int level() const { return level_; }
    void set_level(int v) {
        level_ = v;
        ++writes;
    }
    uint32_t mask = 0;
    int writes = 0;

private:
    int level_ = 0;
};

inline void RegisterTestComponents(ComponentRegistry& registry) {
    registry.Register<Probe>("Probe")
        .Field("label", &Probe::label)
        .Field("speed", &Probe::speed)
        .Field("count", &Probe::count)
        .Field("flag", &Probe::flag)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .Enum("mode", &Probe::mode, {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}, {"Stopped", Mode::Stopped}})
        .Field("numbers", &Probe::numbers)
        .Ref("target", &Probe::target)
        .Ref("point", &Probe::point)
        .Ref("partner", &Probe::partner)
        .Ref("group", &Probe::group);
    registry.Register<Tagger>("Tagger").Field("text", &Tagger::text);
    registry.Register<Gauge>("Gauge")
        .Property<int>(
            "level", [](const Gauge& g) { return g.level(); }, [](Gauge& g, const int& v) { g.set_level(v); })
        .FieldWith("mask", &Gauge::mask, LayerMaskCodec{});
}

inline std::string FixtureRoot() {
    return std::string(FRIMBLE_SOURCE_DIR) + "/tests/engine/assets/fixtures";
}

inline std::string ReadFixture(const std::string& assetPath) {
    std::ifstream in(FixtureRoot() + "/" + assetPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A world whose registry knows the test components and whose loader reads the fixtures.
inline void PrepareWorld(World& world) {
    RegisterTestComponents(world.Service<ComponentRegistry>());
    world.Service<AssetLoader>().SetRoots(AssetRoots({FixtureRoot()}));
    Journal().clear();
}

}  // namespace assettest
