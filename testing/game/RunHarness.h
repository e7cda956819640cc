// A whole run without the menu: the framework scene, the tables the run reads, the level scene with
// the level's real roads and finish road (or a chosen road sequence, or none at all), and single
// road pieces (dispensers, gates, pickups, traps, holes) that a test may add where it wants them.
// Touches are scripted in screen pixels; after any number of frames the chain, the hand and the
// coins can be read back. Used by the run's tests, its benchmark and its pictures.
//
//     RunHarness run({.seed = 7});
//     run.LoadLevel();
//     run.AddGate(EntityOutputType::Cream, 1, 16);
//     run.StartRun();
//     run.Step(120);
//     EXPECT_EQ(run.Chain()[0].creamCount, 1);
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/loop/World.h"
#include "game/shell/entity/EntityOutputType.h"

namespace engine {
namespace fixture {
class TempFolder;
}
class GameObject;
class IWindowBackend;
class Scene;
}  // namespace engine

namespace frimble {
class FrimbleInfo;
class GameComponent;
class Hand;
class SingleRoad;
class SuccessRoad;
}  // namespace frimble

namespace frimble::harness {

struct RunOptions {
    uint64_t seed = 1;
    // Draws into this window when given; headless otherwise.
    engine::IWindowBackend* window = nullptr;
    // The settings store's folder; a fresh temporary one when empty (removed with the harness).
    std::filesystem::path dataFolder;
    float frameSeconds = 1.0f / 60.0f;
    // Whether the road builder lays out roads: without table Road it lays out nothing, and the run
    // goes over the start ground and beyond with only the pieces a test adds.
    bool withRoads = true;
    // The road ids to lay out (stored as the level's seed); the current level's own when empty.
    std::vector<int> roads;
};

// What one part of the chain (or one left on the road) is, read back.
struct PartState {
    int entityId = 0;
    int partId = 0;
    engine::Vector3 position;
    int coinValue = 0;
    int creamCount = 0;
    bool isBaseCream = true;
    int creamIds[3] = {};
    int candyId = 0;
    int fruitIds[2] = {};
    int lowerTypeId = 0;  // 0 while the cone loads
    int upperTypeId = 0;  // 0 without a top
    bool operator==(const PartState&) const = default;
};

class RunHarness {
public:
    explicit RunHarness(RunOptions options = {});
    ~RunHarness();
    RunHarness(const RunHarness&) = delete;
    RunHarness& operator=(const RunHarness&) = delete;

    // False when the framework scene could not be read; `Error()` says why.
    bool Ok() const { return entry_ != nullptr; }
    const std::string& Error() const { return error_; }
    engine::World& World() { return *world_; }

    void Step(int frames = 1);
    // Steps until `done` holds, at most `frames` frames; whether it did.
    template <class Pred>
    bool StepUntil(Pred done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            Step();
        }
        return done();
    }

    // The launch's table loads, then the level scene through the normal game mode: the hand and the
    // first part are shown when this returns true.
    bool LoadLevel();
    // The menu's tap: the game-start event, then the frames until the run has started.
    bool StartRun();
    // Steps until every road segment and the finish road of the level have shown (at most `frames`).
    bool WaitForRoads(int frames = 120);
    // The shown road segments in road order, and the finish road (null until it has shown).
    std::vector<SingleRoad*> Roads() const;
    SuccessRoad* Finish() const;

    // Road pieces, lying across the road at `z` (their centre at `x`, `width` wide) in the level
    // scene. A dispenser or gate carries a coin popup source; traps with id 2 go away after a hit.
    engine::GameObject& AddGate(EntityOutputType type, int id, float z, float x = 0, float width = 5.4f);
    engine::GameObject& AddPickup(float z, float x = 0, int id = 1);
    engine::GameObject& AddTrap(int id, float z, float x = 0, float width = 5.4f);
    engine::GameObject& AddHole(float z, float x = 0, float width = 5.4f);

    // Touch 0, in pixels with the origin at the bottom left; each takes effect in the next frame.
    void TouchDown(engine::Vector2 position);
    void TouchMove(engine::Vector2 position);
    void TouchUp(engine::Vector2 position);
    // Drags sideways by `pixelsPerFrame` for `frames` frames (down first, up at the end).
    void Drag(float pixelsPerFrame, int frames, engine::Vector2 from = {270, 300});

    GameComponent& Game() const;
    Hand* GetHand() const;
    // The parts of the chain, in index order (empty slots left out).
    std::vector<PartState> Chain() const;
    // Every frimble part that is shown and out of the chain (loose, or on its way out).
    std::vector<PartState> OffChain() const;
    int CoinSum() const;
    int Wallet() const;
    // The hand's coin tag text.
    std::string CoinTag() const;
    engine::Scene* LevelScene() const;

private:
    engine::GameObject& AddPiece(const std::string& json);
    void InjectTouch(int type, engine::Vector2 position);

    RunOptions options_;
    std::unique_ptr<engine::World> world_;
    engine::GameObject* entry_ = nullptr;
    std::unique_ptr<engine::fixture::TempFolder> ownedDataFolder_;
    std::filesystem::path dataFolder_;
    std::string error_;
    int pieces_ = 0;
};

PartState ReadPart(const FrimbleInfo& info, int entityId, const engine::Vector3& position, int lowerTypeId,
                   int upperTypeId);

}  // namespace frimble::harness
