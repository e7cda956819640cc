// The game's procedures reach the procedure manager before it starts: a list handed over the way
// the framework scene hands over the game's is made in the first frame and its entrance entered at
// that frame's end; the shipped scene, whose list is still empty, reports that there is none.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/loop/World.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/root/FrameworkScene.h"
#include "game/root/GameProcedures.h"
#include "tests/framework/FrameworkFixture.h"

using namespace frimble;

namespace {

std::vector<std::string>* g_journal = nullptr;

void Note(const std::string& what) {
    g_journal->push_back(what + "@" + std::to_string(engine::Time::frameCount()));
}

struct OpenProcedure final : framework::ProcedureBase {
    void OnInit(framework::ProcedureOwner&) override { Note("Open.OnInit"); }
    void OnEnter(framework::ProcedureOwner&) override { Note("Open.OnEnter"); }
};

struct NextProcedure final : framework::ProcedureBase {
    void OnInit(framework::ProcedureOwner&) override { Note("Next.OnInit"); }
    void OnEnter(framework::ProcedureOwner&) override { Note("Next.OnEnter"); }
};

// Every start step and update of the first frame comes before the entrance.
struct LastOfFrameOne : engine::Behaviour {
    void LateUpdate() override {
        if (engine::Time::frameCount() == 1)
            Note("LateUpdate");
    }
};

class GameProceduresTest : public ::testing::Test {
protected:
    void SetUp() override { g_journal = &journal; }
    void TearDown() override { g_journal = nullptr; }
    std::vector<std::string> journal;
};

TEST_F(GameProceduresTest, AListHandedOverBeforeTheFirstFrameEntersItsFirstProcedureAtThatFramesEnd) {
    framework::testing::TestFramework fw;
    auto& procedures = fw.Add<framework::ProcedureComponent>();
    fw.world.CreateGameObject("Late").AddComponent<LastOfFrameOne>();
    AddFrameworkProcedures(ProcedureList<OpenProcedure, NextProcedure>{});

    fw.Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Open.OnInit@1", "Next.OnInit@1", "LateUpdate@1", "Open.OnEnter@1"}));
    EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<OpenProcedure>());
    EXPECT_TRUE(procedures.HasProcedure<NextProcedure>());
}

TEST_F(GameProceduresTest, TheShippedGameEntersTheLaunchAtTheEndOfTheFirstFrame) {
    engine::World world;
    auto dataFolder =
        std::filesystem::temp_directory_path() / ("frimble-game-procedures-test" + std::to_string(getpid()));
    std::filesystem::remove_all(dataFolder);
    std::string error;
    ASSERT_TRUE(StartGame(world, engine::AssetRoots({FRIMBLE_SOURCE_DIR}), dataFolder, error)) << error;
    auto* procedures = framework::FrameworkRegistry::GetComponent<framework::ProcedureComponent>();
    ASSERT_TRUE(procedures);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(procedures->CurrentProcedure(), procedures->GetProcedure<ProcedureLaunch>());
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(procedures->CurrentProcedure(), procedures->GetProcedure<ProcedureSplash>());
    std::filesystem::remove_all(dataFolder);
}

}  // namespace
