// A framework scene for showing the game's own entity templates: the entry object with the base,
// data table, entity and event managers and GameEntry, the entity groups, the given rows of table
// Entity and the project's assets.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/loop/World.h"
#include "framework/data/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/datatable/DREntity.h"
#include "game/shell/entity/EntityExtension.h"
#include "testing/game/GameFrameworkWorld.h"

namespace frimble::entitytest {

inline constexpr float kFrame = 1.0f / 60.0f;

struct EntityTestWorld {
    harness::GameFrameworkWorld scene{{
        .assetRoots = engine::AssetRoots({FRIMBLE_SOURCE_DIR}),
        .engineComponents = true,
        .gameComponents = true,
        .frameSeconds = kFrame,
    }};
    engine::World& world = scene.world;
    engine::GameObject& root = scene.root;
    framework::DataTableComponent& tables = scene.Add<framework::DataTableComponent>();
    framework::EntityComponent* entities = &scene.Add<framework::EntityComponent>();
    framework::EventComponent* events = &scene.events;

    // `entityRows`: rows of table Entity in its text form.
    explicit EntityTestWorld(const std::string& entityRows) {
        scene.Wake();
        harness::GameFrameworkWorld::AddEntityGroups(*entities);
        std::string error;
        EXPECT_TRUE(harness::GameFrameworkWorld::FillTable<DREntity>(tables, entityRows, error)) << error;
        EntityExtension::ResetSerialIdForTests();
        Step();  // the entry object fills its slots
    }

    void Step(int frames = 1) { scene.Step(frames); }
    // Shown or still loading.
    bool Exists(int id) const { return entities->HasEntity(id) || entities->IsLoadingEntity(id); }
    template <class T>
    T* Logic(int id) {
        framework::Entity* entity = entities->GetEntity(id);
        return entity ? dynamic_cast<T*>(entity->Logic()) : nullptr;
    }
};

}  // namespace frimble::entitytest
