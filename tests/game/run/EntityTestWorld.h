// A framework scene for showing the game's own entity templates: the entry object with the base,
// data table, entity and event managers and GameEntry, the entity groups, the given rows of table
// Entity and the project's assets.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/EngineRegistration.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/loop/World.h"
#include "framework/base/BaseComponent.h"
#include "framework/data/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/RegisterGameShellComponents.h"
#include "game/shell/datatable/DREntity.h"
#include "game/shell/datatable/DataRows.h"
#include "game/shell/entity/EntityExtension.h"

namespace frimble::entitytest {

inline constexpr float kFrame = 1.0f / 60.0f;

struct EntityTestWorld {
    engine::World world;
    engine::GameObject& root;
    framework::EntityComponent* entities = nullptr;
    framework::EventComponent* events = nullptr;

    // `entityRows`: rows of table Entity in its text form.
    explicit EntityTestWorld(const std::string& entityRows) : root(world.CreateGameObject("GameFramework")) {
        RegisterDataRows();
        auto& registry = world.Service<engine::ComponentRegistry>();
        engine::RegisterEngineComponents(registry);
        RegisterGameShellComponents(registry);
        world.Service<engine::AssetLoader>().SetRoots(engine::AssetRoots({FRIMBLE_SOURCE_DIR}));
        root.SetActive(false);
        root.AddComponent<framework::BaseComponent>();
        auto& tables = root.AddComponent<framework::DataTableComponent>();
        entities = &root.AddComponent<framework::EntityComponent>();
        events = &root.AddComponent<framework::EventComponent>();
        root.AddComponent<GameEntry>();
        root.SetActive(true);
        for (std::string_view group : EntityExtension::EntityGroupNames)
            entities->AddEntityGroup(std::string(group));
        std::string error;
        auto* table = tables.CreateDataTable<DREntity>();
        EXPECT_TRUE(table && table->ParseData(entityRows, &error)) << error;
        EntityExtension::ResetSerialIdForTests();
        Step();  // the entry object fills its slots
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    // Shown or still loading.
    bool Exists(int id) const { return entities->HasEntity(id) || entities->IsLoadingEntity(id); }
    template <class T>
    T* Logic(int id) {
        framework::Entity* entity = entities->GetEntity(id);
        return entity ? dynamic_cast<T*>(entity->Logic()) : nullptr;
    }
};

}  // namespace frimble::entitytest
