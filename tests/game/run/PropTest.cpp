// Road pickups on a loaded run: a marker spawns its pickup and switches off, the pickup keeps to
// its marker and carries the current cone skin's model, swaps it on a cone skin change (only the
// last of several stays), calls off a model still loading when it hides, and a chain that meets it
// grows by a part of that skin. The attached model's own show steps, and the pickup template's
// parts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateCache.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/progress/SkinComponent.h"
#include "game/run/entities/ObjectModel.h"
#include "game/run/entities/PropFrimble.h"
#include "game/run/road/PropFrimbleGenerator.h"
#include "game/shell/collections/StringCollection.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/events/CustomEventArgs.h"
#include "game/shell/extensions/StringExtension.h"
#include "tests/game/run/RunFixture.h"

using namespace frimble;
using namespace frimble::runtest;
using engine::Vector3;

namespace {

// Compares by distance with a small tolerance, since positions that pass through parent transforms
// may pick up rounding: a gap of 0.00005 passes, one of 0.001 does not.
bool Near(const Vector3& a, const Vector3& b) {
    return (a - b).Magnitude() < 1e-4f;
}

class PropTest : public RunFixture {
protected:
    // A marker at `at` that has spawned its pickup; the pickup once it and its model have loaded.
    PropFrimble* Spawn(Vector3 at) {
        engine::GameObject& object = run->World().CreateGameObject("Pickup marker");
        object.transform().set_position(at);
        marker = &object.AddComponent<PropFrimbleGenerator>();
        marker->Generator();
        PropFrimble* found = nullptr;
        // Waits for two loads in turn: the pickup entity, then the model whose id it holds. If the
        // limit runs out the expectation fails but the test goes on, and the result is null or a
        // pickup that still has no model.
        EXPECT_TRUE(run->StepUntil(
            [&] {
                found = PickupOf(object.transform());
                return found && Model(found->ModelEntityId());
            },
            60));
        return found;
    }

    // Finds the pickup by the transform it follows rather than by type, so other pickups on the
    // run are not mistaken for it. It sees loaded entities only, and gives null until the pickup
    // has loaded.
    static PropFrimble* PickupOf(const engine::Transform& markerTransform) {
        for (framework::Entity* entity : GameEntry::Entity.Get()->GetAllLoadedEntities())
            if (auto* p = dynamic_cast<PropFrimble*>(entity->Logic());
                p && p->Data() && p->Data()->FollowTarget() == &markerTransform)
                return p;
        return nullptr;
    }
    // Id 0 stands for no model and is not looked up. An id without a loaded entity, or one whose
    // logic is another kind, also gives null, so a caller can poll this until the model is there.
    static ObjectModel* Model(int id) {
        framework::Entity* e = id ? GameEntry::Entity.Get()->GetEntity(id) : nullptr;
        return e ? dynamic_cast<ObjectModel*>(e->Logic()) : nullptr;
    }
    // Every attached model shown now.
    static std::vector<ObjectModel*> Models() {
        std::vector<ObjectModel*> models;
        for (framework::Entity* entity : GameEntry::Entity.Get()->GetAllLoadedEntities())
            if (auto* m = dynamic_cast<ObjectModel*>(entity->Logic()))
                models.push_back(m);
        return models;
    }
    // Sets the index first and then has the skin component apply it. The tests step the run before
    // they look at a pickup, as the change reaches it during a step.
    static void WearCone(int index) {
        SkinComponent& skin = *GameEntry::Skin.Get();
        skin.SetFrimbleLowerCurrentIndex(index);
        skin.UpdateSkin();
    }

    // Set by Spawn and null before it. It stays usable after the marker's object is switched off,
    // which the following test relies on.
    PropFrimbleGenerator* marker = nullptr;
};

TEST_F(PropTest, AMarkerSpawnsOnePickupAtItsPlaceCarryingTheCurrentConeAndSwitchesOff) {
    WearCone(3);
    // Lets the skin change settle before the marker spawns, so the pickup starts out with this
    // cone and does not swap to it later.
    run->Step(2);
    const int coneType = GameEntry::Skin.Get()->GetFrimbleLowerCurrentEntityId();
    // Pins index 3 to entity type 20303, so the model's type is later compared with a known value
    // and not merely with whatever the skin component returns.
    ASSERT_EQ(coneType, 20303);

    PropFrimble* pickup = Spawn({1.2f, 0, 30});
    ASSERT_NE(pickup, nullptr);
    EXPECT_FALSE(marker->gameObject().activeSelf());
    EXPECT_EQ(pickup->TypeId(), PropFrimble::kEntityTypeId);
    EXPECT_TRUE(Near(pickup->CachedTransform().position(), Vector3{1.2f, 0, 30}));

    ObjectModel* model = Model(pickup->ModelEntityId());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->TypeId(), coneType);
    EXPECT_EQ(model->GetMark(), PropFrimble::kModelMark);
    EXPECT_EQ(model->Data()->OwnerId(), pickup->Id());
    // Hung exactly on the point the pickup's names give, reset to it.
    const StringCollection* names = pickup->Data()->GetStringCollection();
    ASSERT_NE(names, nullptr);
    // Resolves the attach point the same way the names are meant to be used: the string with id 0
    // is turned into a child transform of the pickup. The model must be a direct child of it, with
    // local position zero and scale one.
    engine::Transform* point =
        StringExtension::ToChildTransform(names->GetWithId(0), &pickup->CachedTransform());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(model->CachedTransform().parent(), point);
    EXPECT_TRUE(Near(model->CachedTransform().localPosition(), Vector3::Zero()));
    EXPECT_TRUE(Near(model->CachedTransform().localScale(), Vector3::One()));
    EXPECT_EQ(Models().size(), 1u);
}

TEST_F(PropTest, ThePickupKeepsToItsMarker) {
    PropFrimble* pickup = Spawn({0, 0, 30});
    ASSERT_NE(pickup, nullptr);
    // The marker's object is inactive by now, yet its transform is still the one followed; a
    // single step is enough for the pickup to catch up.
    marker->transform().set_position({-1.5f, 0.5f, 34});
    run->Step();
    EXPECT_TRUE(Near(pickup->CachedTransform().position(), Vector3{-1.5f, 0.5f, 34}));
}

TEST_F(PropTest, QuickConeSkinChangesLeaveOnlyTheLastModel) {
    PropFrimble* pickup = Spawn({0, 0, 30});
    ASSERT_NE(pickup, nullptr);
    const int first = pickup->ModelEntityId();

    // Two changes before either new model has loaded.
    WearCone(2);
    // One step delivers the change and gives the pickup a new model id at once, well before that
    // model loads. The second change therefore finds the first replacement still on its way.
    run->Step();
    const int second = pickup->ModelEntityId();
    WearCone(5);
    run->Step();
    const int last = pickup->ModelEntityId();
    EXPECT_NE(first, second);
    EXPECT_NE(second, last);

    // Long enough for a replacement that was not called off to load and show up as a second model.
    run->Step(20);
    std::vector<ObjectModel*> models = Models();
    ASSERT_EQ(models.size(), 1u);
    // Compared by id as well as type, so the survivor is the very model requested last.
    EXPECT_EQ(models[0]->Id(), last);
    EXPECT_EQ(models[0]->TypeId(), GameEntry::Skin.Get()->GetFrimbleLowerCurrentEntityId());
    EXPECT_FALSE(GameEntry::Entity.Get()->IsLoadingEntity(second));
}

TEST_F(PropTest, APickupHiddenWhileItsModelLoadsLeavesNoModelBehind) {
    engine::GameObject& object = run->World().CreateGameObject("Pickup marker");
    object.transform().set_position({0, 0, 30});
    object.AddComponent<PropFrimbleGenerator>().Generator();
    PropFrimble* pickup = nullptr;
    // Stops as soon as the pickup exists. Spawn would also wait for the model, and then there
    // would be no load left to call off.
    ASSERT_TRUE(run->StepUntil([&] { return (pickup = PickupOf(object.transform())) != nullptr; }, 10));
    framework::EntityComponent& entities = *GameEntry::Entity.Get();
    const int model = pickup->ModelEntityId();
    ASSERT_TRUE(entities.IsLoadingEntity(model));
    engine::Log::Capture log;
    entities.HideEntity(pickup->Id());
    // Checked before any step, so the load has to be called off during the hide itself and not on
    // a later update.
    EXPECT_FALSE(entities.IsLoadingEntity(model));
    run->Step(5);
    EXPECT_EQ(Model(model), nullptr);
    EXPECT_TRUE(Models().empty());
    // A model that loads after its owner has gone reports this error, so its absence shows the
    // load was really dropped.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Can not find parent entity"));
}

TEST_F(PropTest, OtherCustomEventsLeaveTheModelAlone) {
    PropFrimble* pickup = Spawn({0, 0, 30});
    ASSERT_NE(pickup, nullptr);
    const int model = pickup->ModelEntityId();
    // Both events carry the same kind of value a cone change could, so the pickup has to tell them
    // apart by event id. Each newly requested model gets its own id, so an unchanged id below
    // means that no new model was requested.
    for (CustomEventId other : {CustomEventId::ChangeSkinFrimbleUpper, CustomEventId::Null})
        GameEntry::Event.Get()->Fire(nullptr, CustomEventArgs<int>::Create(other, 4));
    run->Step(5);
    EXPECT_EQ(pickup->ModelEntityId(), model);
    EXPECT_NE(Model(model), nullptr);
}

TEST_F(PropTest, TheChainThatMeetsAPickupGrowsByAPartOfTheCurrentCone) {
    WearCone(4);
    run->Step(2);
    const int coneType = GameEntry::Skin.Get()->GetFrimbleLowerCurrentEntityId();
    // Placed straight ahead at x 0, so the chain meets it without steering.
    PropFrimble* pickup = Spawn({0, 0, 12});
    ASSERT_NE(pickup, nullptr);
    ASSERT_TRUE(run->StartRun());
    ASSERT_EQ(run->Chain().size(), 1u);

    ASSERT_TRUE(run->StepUntil([&] { return run->Chain().size() == 2u; }, 150));
    EXPECT_FALSE(pickup->gameObject().activeSelf());
    // The new part joins the chain before its lower type is set, with 0 meaning not yet known, so
    // the type needs a wait of its own.
    ASSERT_TRUE(run->StepUntil([&] { return run->Chain()[1].lowerTypeId != 0; }, 30));
    EXPECT_EQ(run->Chain()[1].lowerTypeId, coneType);
    SettleSounds();
    EXPECT_EQ(sounds.size(), 1u);
}

// The model's own steps, on its own: data of another kind is refused, and an owner that is not
// there is reported by the entity manager.
TEST_F(PropTest, AModelWithoutDataOrOwnerSaysSo) {
    framework::EntityComponent& entities = *GameEntry::Entity.Get();
    engine::Log::Capture log;
    const int orphan = EntityExtension::GenerateSerialId(entities);
    // No entity has the id 987654. The error is logged while the model is still shown and keeps
    // its mark of 1, so a missing owner does not stop the show.
    EntityExtension::ShowObjectModel(entities,
                                     std::make_shared<ObjectModelData>(orphan, 20301, 987654, nullptr, 1));
    run->Step(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can not find parent entity '987654'."));
    ASSERT_NE(Model(orphan), nullptr);
    EXPECT_EQ(Model(orphan)->GetMark(), 1);

    const int wrong = EntityExtension::GenerateSerialId(entities);
    // The data is a pickup's, which the model cannot take as its own. It logs the error and stays
    // shown with null data, and its mark must then read 0 instead of failing on the null.
    EntityExtension::ShowEntity<ObjectModel>(entities, "Character", 30,
                                             std::make_shared<PropFrimbleData>(wrong, 20301));
    run->Step(5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Object model data is invalid."));
    ObjectModel* model = Model(wrong);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Data(), nullptr);
    EXPECT_EQ(model->GetMark(), 0);
}

}  // namespace
