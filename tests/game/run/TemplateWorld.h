// A world for loading the game's entity templates as the entity manager does: the engine's and
// the game's components registered, the project's assets, and a log capture to check them by.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/EngineRegistration.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateCache.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "game/root/RegisterGameShellComponents.h"
#include "game/shell/AssetUtility.h"

namespace frimble::templatetest {

struct TemplateWorld {
    engine::World world;
    engine::Log::Capture log;

    TemplateWorld() {
        auto& registry = world.Service<engine::ComponentRegistry>();
        engine::RegisterEngineComponents(registry);
        RegisterGameShellComponents(registry);
        world.Service<engine::AssetLoader>().SetRoots(engine::AssetRoots({FRIMBLE_SOURCE_DIR}));
    }

    // The compiled template of the entity asset `name` ("Frimble/Hand"), or null.
    engine::TemplatePtr LoadTemplate(const std::string& name) {
        engine::TemplatePtr loaded;
        world.Service<engine::TemplateCache>().Load(AssetUtility::GetEntityAsset(name), 0,
                                                    [&](const engine::TemplatePtr& t) { loaded = t; });
        for (int i = 0; i < 10 && !loaded; ++i)
            world.Step(1.0f / 60.0f);
        EXPECT_TRUE(loaded) << name;
        return loaded;
    }

    // An instance of the entity asset `name`, made as the entity manager makes one.
    engine::GameObject* Load(const std::string& name) {
        engine::TemplatePtr loaded = LoadTemplate(name);
        return loaded ? engine::Instantiate(world, *loaded) : nullptr;
    }

    void ExpectQuiet(const std::string& name) const {
        for (const auto& [level, line] : log.lines())
            EXPECT_LT(level, engine::LogLevel::Warning) << name << ": " << line;
    }
};

}  // namespace frimble::templatetest
