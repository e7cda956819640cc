// A whole run, with the pulses and sounds that its contacts give counted. The level
// is loaded and the first part stands on the hand before a test body starts; the run itself is not
// started, so that a test can lay out its road first.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/sound/SoundEvents.h"
#include "game/run/GameComponent.h"
#include "game/run/chain/FrimbleInfo.h"
#include "game/run/entities/Frimble.h"
#include "game/run/entities/Hand.h"
#include "game/run/reward/GetRewardCoinTrigger.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityOutput.h"
#include "game/shell/haptics/Haptics.h"
#include "sdk/haptics/NullHaptics.h"
#include "testing/game/RunHarness.h"

namespace frimble::runtest {

using harness::PartState;
using harness::RunHarness;
using harness::RunOptions;

// The entity templates of a run (hand, part, cone, top) can be found from this process.
inline bool RunTemplatesFound() {
    const engine::AssetRoots roots = engine::AssetRoots::Default();
    for (const char* name : {"Frimble/Hand", "Frimble/FrimbleBase", "Frimble/Lower_01", "Frimble/Cream_1"})
        if (!roots.Resolve(AssetUtility::GetEntityAsset(name)))
            return false;
    return true;
}

class RunFixture : public ::testing::Test {
protected:
    // Two physics steps a frame; 100 ms is two and a half frames, so that the run's timed steps
    // fall clear of frame boundaries.
    static constexpr float kFrame = 0.04f;

    virtual RunOptions Options() const {
        RunOptions options;
        options.seed = 7;
        options.frameSeconds = kFrame;
        // The contact rules are tested on the start ground with the pieces each test adds; the
        // whole-level tests lay out the level's real roads.
        options.withRoads = false;
        return options;
    }

    void SetUp() override {
        ASSERT_TRUE(RunTemplatesFound())
            << "the run's entity templates are not among the asset roots (FRIMBLE_ASSET_ROOTS)";
        haptics = std::make_shared<sdk::NullHaptics>();
        Haptics::SetService(haptics);
        run = std::make_unique<RunHarness>(Options());
        ASSERT_TRUE(run->Ok()) << run->Error();
        ASSERT_TRUE(run->LoadLevel()) << run->Error();
        framework::EventComponent* events = GameEntry::Event.Get();
        ASSERT_NE(events, nullptr);
        auto record = [this](const framework::ObjectRef&, const framework::EventArgs& e) {
            if (const auto* args = dynamic_cast<const framework::PlaySoundEventArgsBase*>(&e))
                sounds.push_back(std::filesystem::path(args->SoundAssetName()).stem().string());
        };
        events->Subscribe(framework::PlaySoundSuccessEventArgs::EventId(), record);
        events->Subscribe(framework::PlaySoundFailureEventArgs::EventId(), record);
    }

    void TearDown() override {
        run.reset();
        Haptics::SetService(nullptr);
    }

    GameComponent& Game() { return run->Game(); }
    FrimbleControl& Control() { return Game().GetFrimbleControl(); }
    Hand& TheHand() { return *run->GetHand(); }
    HandData& HandState() { return *run->GetHand()->Data(); }
    Frimble* Part(int id) { return Control().PartAt(id); }
    FrimbleInfo& InfoOf(int id) { return *Control().PartAt(id)->Info(); }
    engine::Vector3 HandPosition() { return TheHand().CachedTransform().position(); }
    int Pulses() const { return haptics->pulseCount(); }

    // Starts the run and waits until `count` parts stand in the chain.
    void StartWithParts(int count) {
        ASSERT_TRUE(run->StartRun());
        for (int i = 1; i < count; ++i) {
            const int before = Control().Count();
            Game().CreateFrimbleWithProp(HandPosition() +
                                         engine::Vector3{0, 0, 2.23f * static_cast<float>(before)});
            ASSERT_TRUE(run->StepUntil([&] { return Part(before) != nullptr; }, 60));
        }
        run->Step(3);  // every part placed, every cone shown
        ASSERT_EQ(static_cast<int>(run->Chain().size()), count);
    }

    // Frames until the sounds of this frame's contacts have been answered.
    void SettleSounds() { run->Step(10); }

    // A road object that tags contacts as `type` with `id`, owning itself, with a coin popup source.
    EntityOutput& MakeOutput(EntityOutputType type, int id, engine::Vector3 position = {0, 0, 20}) {
        engine::GameObject& object = run->World().CreateGameObject("Road object");
        object.transform().set_position(position);
        EntityOutput& output = object.AddComponent<EntityOutput>();
        output.SetOwner(&object.transform());
        output.SetOutputType(type);
        output.SetId(id);
        object.AddComponent<GetRewardCoinTrigger>();
        return output;
    }
    // The part in slot `id` meets `output`, and the frames pass until what it changed has shown.
    void Meet(int id, const EntityOutput& output, int frames = 3) {
        Part(id)->Data()->Trigger().Dispatch(output);
        run->Step(frames);
    }
    // Every part shown and not hidden yet, in or out of the chain.
    static std::vector<Frimble*> ShownParts() {
        std::vector<Frimble*> parts;
        for (framework::Entity* entity : GameEntry::Entity.Get()->GetAllLoadedEntities())
            if (auto* part = dynamic_cast<Frimble*>(entity->Logic()); part && part->Info())
                parts.push_back(part);
        return parts;
    }
    static bool Shown(int entityId) { return GameEntry::Entity.Get()->GetEntity(entityId) != nullptr; }
    static int PopupTotal(const EntityOutput& output) {
        const auto* reward = output.gameObject().GetComponent<GetRewardCoinTrigger>();
        return reward ? reward->collectionCoin : -1;
    }

    std::shared_ptr<sdk::NullHaptics> haptics;
    std::unique_ptr<RunHarness> run;
    // Sound asset names (without folder and extension), as the sound manager answered them.
    std::vector<std::string> sounds;
};

}  // namespace frimble::runtest
