// Shared by the entity tests: a framework with an entity manager whose templates come from the
// fixture folder, logics that write every callback to one journal, and a child behaviour that
// writes its Awake / OnEnable / OnDisable there too.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "framework/entity/EntityComponent.h"
#include "framework/entity/EntityEvents.h"
#include "tests/framework/FrameworkFixture.h"

namespace entitytest {

using namespace framework;

// The inline function's static gives one list for the whole test program. It outlasts each world,
// so EntityWorld::Prepare empties it for the next one.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// The label is a registered field filled from the template. It is set before Awake runs, so the
// Awake line can already name the object.
class ChildProbe : public engine::Behaviour {
public:
    std::string label;
    void Awake() override { Journal().push_back("Awake " + label); }
    void OnEnable() override { Journal().push_back("OnEnable " + label); }
    void OnDisable() override { Journal().push_back("OnDisable " + label); }
};

// What a show hands over: a position relative to the instance's parent and a tag.
struct PartData {
    engine::Vector3 position;
    std::string tag;
};

// Counts and journals the callbacks. Where a line is written relative to the base call decides
// what the journal can prove: OnShow writes on both sides of it, OnHide before it and OnRecycle
// after it.
class TestLogic : public EntityLogic {
public:
    int inits = 0;
    int shows = 0;
    int hides = 0;
    int recycles = 0;
    int updates = 0;
    float elapsed = 0;
    std::string tag;
    // Starts as the opposite of what is expected, so a missing OnInit cannot pass for an inactive
    // instance.
    bool initSawActive = true;

    // Joins name and id, as in "Part#-1".
    std::string Label() const { return Name() + "#" + std::to_string(Id()); }

protected:
    void OnInit(const ObjectRef& userData) override {
        EntityLogic::OnInit(userData);
        ++inits;
        initSawActive = gameObject().activeInHierarchy();
        Journal().push_back("OnInit " + Name());
    }
    void OnShow(const ObjectRef& userData) override {
        Journal().push_back("OnShow begin " + Name());
        EntityLogic::OnShow(userData);
        ++shows;
        // Without PartData the block is skipped and the tag keeps its value. A reused instance
        // shown without data therefore still has the tag of its earlier show.
        if (auto* data = userData.As<PartData>()) {
            tag = data->tag;
            CachedTransform().set_localPosition(data->position);
        }
        Journal().push_back("OnShow end " + Name());
    }
    void OnHide(bool isShutdown, const ObjectRef& userData) override {
        ++hides;
        // Written before the base call so that it precedes what the base sets off in the children.
        Journal().push_back(std::string("OnHide ") + Name() + (isShutdown ? " (shutdown)" : ""));
        EntityLogic::OnHide(isShutdown, userData);
    }
    void OnRecycle() override {
        EntityLogic::OnRecycle();
        ++recycles;
        Journal().push_back("OnRecycle " + Name());
    }
    void OnAttached(EntityLogic& child, engine::Transform& parentTransform,
                    const ObjectRef& userData) override {
        EntityLogic::OnAttached(child, parentTransform, userData);
        // The arrows give the direction: "<-" names the child seen from the parent, "->" in the
        // two child callbacks names the parent.
        Journal().push_back("OnAttached " + Name() + " <- " + child.Name() + " at " +
                            parentTransform.gameObject().name());
    }
    void OnDetached(EntityLogic& child, const ObjectRef& userData) override {
        EntityLogic::OnDetached(child, userData);
        Journal().push_back("OnDetached " + Name() + " <- " + child.Name());
    }
    void OnAttachTo(EntityLogic& parent, engine::Transform& parentTransform,
                    const ObjectRef& userData) override {
        EntityLogic::OnAttachTo(parent, parentTransform, userData);
        Journal().push_back("OnAttachTo " + Name() + " -> " + parent.Name());
    }
    void OnDetachFrom(EntityLogic& parent, const ObjectRef& userData) override {
        EntityLogic::OnDetachFrom(parent, userData);
        Journal().push_back("OnDetachFrom " + Name() + " -> " + parent.Name());
    }
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override {
        EntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
        ++updates;
        // Sums the first argument, which stands still at game speed 0, while `updates` goes on
        // counting.
        elapsed += elapseSeconds;
    }
};

// A second logic class, to show a pooled instance under another logic.
class OtherLogic : public TestLogic {};

// A logic the template itself carries, with a field set from the file.
class CarriedLogic : public TestLogic {
public:
    // Zero unless the template sets it, so a different value proves that the file's component is
    // in use.
    float speed = 0;
};

// These names are looked up below FixtureRoot(), which Prepare sets as the asset root.
constexpr const char* kPart = "Assets/GameMain/Entities/Part.template";
constexpr const char* kCone = "Assets/GameMain/Entities/Cone.template";
constexpr const char* kTop = "Assets/GameMain/Entities/Top.template";
constexpr const char* kHand = "Assets/GameMain/Entities/Hand.template";

// The path starts from a macro set by the build, so the fixtures are found whatever the working
// directory is.
inline std::string FixtureRoot() {
    return std::string(FRIMBLE_SOURCE_DIR) + "/tests/framework/entity/fixtures";
}

// One show event flattened for comparison. The logic type is kept as a pointer because a type_info
// cannot be copied, and `entity` stays null for a failure.
struct ShowRecord {
    std::string kind;  // "success" or "failure"
    int entityId = 0;
    const std::type_info* logicType = nullptr;
    std::string asset;
    std::string group;
    std::string error;
    ObjectRef userData;
    Entity* entity = nullptr;
    int64_t frame = 0;
};

// Records show events in order of arrival. The subscriptions capture `this`, so an EntityWorld
// must stay where it was built.
struct EntityWorld : framework::testing::TestFramework {
    EntityComponent& entities;
    std::vector<ShowRecord> shows;

    // Prepare runs inside the initialiser so that the component types and asset roots are in place
    // before the entity manager is added.
    EntityWorld() : entities(Prepare(*this).Add<EntityComponent>()) {
        entities.AddEntityGroup("Player");
        entities.AddEntityGroup("Effect");
        events.Subscribe(ShowEntitySuccessEventArgs::EventId(), [this](const ObjectRef&, const EventArgs& e) {
            const auto& s = static_cast<const ShowEntitySuccessEventArgs&>(e);
            shows.push_back({"success",
                             s.EntityId(),
                             &s.EntityLogicType(),
                             s.EntityAssetName(),
                             s.EntityGroupName(),
                             {},
                             s.UserData(),
                             s.Entity(),
                             world.time().frameCount});
        });
        events.Subscribe(ShowEntityFailureEventArgs::EventId(), [this](const ObjectRef&, const EventArgs& e) {
            const auto& f = static_cast<const ShowEntityFailureEventArgs&>(e);
            shows.push_back({"failure", f.EntityId(), &f.EntityLogicType(), f.EntityAssetName(),
                             f.EntityGroupName(), f.ErrorMessage(), f.UserData(), nullptr,
                             world.time().frameCount});
        });
    }

    // Static because it runs before this struct's own members exist; it works on the finished base
    // alone and returns it for chaining.
    static TestFramework& Prepare(TestFramework& fw) {
        auto& registry = fw.world.Service<engine::ComponentRegistry>();
        registry.Register<ChildProbe>("FwChildProbe").Field("label", &ChildProbe::label);
        registry.Register<CarriedLogic>("FwCarriedLogic").Field("speed", &CarriedLogic::speed);
        fw.world.Service<engine::AssetLoader>().SetRoots(engine::AssetRoots({FixtureRoot()}));
        Journal().clear();
        return fw;
    }

    // Null means either that the id is not shown or that its logic is of another class, so tests
    // check the result before using it.
    template <class T = TestLogic>
    T* Logic(int id) const {
        Entity* e = entities.GetEntity(id);
        return e ? dynamic_cast<T*>(e->Logic()) : nullptr;
    }
};

}  // namespace entitytest
