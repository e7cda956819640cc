// A framework scene for the entity and sound helpers: the entry object with the base, data table,
// entity, event, setting and sound managers and GameEntry, the game's entity groups and sound
// groups, the Entity, Music, Sound and UISound tables filled in memory, fixture templates, and
// sound files in a scratch folder. Audio goes to a backend that records every call.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/loop/World.h"
#include "engine/render/MeshRenderer.h"
#include "framework/data/DataTableComponent.h"
#include "framework/data/SettingComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/sound/SoundComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/datatable/DREntity.h"
#include "game/shell/datatable/DRMusic.h"
#include "game/shell/datatable/DRSound.h"
#include "game/shell/datatable/DRUISound.h"
#include "game/shell/entity/Entity.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/sound/SoundExtension.h"
#include "testing/game/GameFrameworkWorld.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/framework/sound/SoundTestSupport.h"

namespace frimble::shelltest {

// Rows of table Entity the fixtures use.
inline constexpr int kPlainType = 1;
inline constexpr int kAnimatedType = 2;
inline constexpr int kMissingType = 999;

inline std::vector<std::string>& EntityJournal() {
    static std::vector<std::string> lines;
    return lines;
}

// Data of the test entities.
class ProbeData final : public EntityData {
public:
    ProbeData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

// An entity logic that counts its subscriptions and writes its shows and hides to the journal.
class ProbeEntity : public Entity {
public:
    int subscribes = 0;
    int unsubscribes = 0;

    EntityData* Data() const { return m_EntityData.Get(); }

protected:
    void OnShow(const framework::ObjectRef& userData) override {
        Entity::OnShow(userData);
        EntityJournal().push_back("show " + std::to_string(Id()) + " frame " +
                                  std::to_string(world().time().frameCount));
    }
    void OnHide(bool isShutdown, const framework::ObjectRef& userData) override {
        EntityJournal().push_back("hide " + std::to_string(Id()) + " frame " +
                                  std::to_string(world().time().frameCount));
        Entity::OnHide(isShutdown, userData);
    }
    void SubscribeEvent() override { ++subscribes; }
    void UnsubscribeEvent() override { ++unsubscribes; }
};

inline std::string FixtureRoot() {
    return std::string(FRIMBLE_SOURCE_DIR) + "/tests/game/shell/fixtures";
}

template <class TRow>
void FillTable(framework::DataTableComponent& tables, const std::string& rows) {
    std::string error;
    if (!harness::GameFrameworkWorld::FillTable<TRow>(tables, rows, error))
        ADD_FAILURE() << "table rows: " << error;
}

struct ShellWorld {
    framework::testing::TempFolder folder;  // settings and sound files
    framework::testing::RecordingAudio audio;
    // As the game's framework scene: configured while inactive, then woken at once.
    harness::GameFrameworkWorld scene{{
        .audio = &audio,
        .assetRoots = engine::AssetRoots({FixtureRoot(), folder.path()}),
        .gameComponents = true,
    }};
    engine::World& world = scene.world;
    engine::GameObject& root = scene.root;
    framework::BaseComponent* base = &scene.base;
    framework::DataTableComponent* tables = &scene.Add<framework::DataTableComponent>();
    framework::EntityComponent* entitiesPtr = &scene.Add<framework::EntityComponent>();
    framework::EventComponent* events = &scene.events;
    framework::SettingComponent* setting = &scene.Add<framework::SettingComponent>();
    framework::SoundComponent* soundPtr = &scene.Add<framework::SoundComponent>();

    ShellWorld() {
        auto& registry = world.Service<engine::ComponentRegistry>();
        registry.Register<engine::ClipPlayer>("TestClipPlayer");
        registry.Register<engine::MeshRenderer>("TestMeshRenderer");
        for (const char* file :
             {"Music/bgm_main.mp3", "Music/bgm_end.mp3", "Sounds/sell.wav", "UI/UISounds/click.wav"})
            folder.Write(std::string("Assets/GameMain/Resources_Release/") + file, "RIFF");
        setting->SetDataFolder(folder.path());
        scene.Wake();

        harness::GameFrameworkWorld::AddEntityGroups(*entitiesPtr);
        soundPtr->AddSoundGroup("Music", false, false, 1.0f, 2);
        soundPtr->AddSoundGroup("Sound", false, false, 1.0f, 4);
        soundPtr->AddSoundGroup("UISound", false, false, 1.0f, 2);
        FillTable<DREntity>(*tables, "\t1\tplain\tTest/Plain\n\t2\tanimated\tTest/Animated\n");
        FillTable<DRMusic>(*tables, "\t1\tmain\tbgm_main\n\t2\tend\tbgm_end\n");
        FillTable<DRSound>(*tables, "\t1\tsell\tsell\t5\tFalse\t0.5\t0.25\t100\n");
        FillTable<DRUISound>(*tables, "\t1\tclick\tclick\t7\t0.8\n");

        EntityJournal().clear();
        EntityExtension::ResetSerialIdForTests();
        Step();  // the entry object fills its slots
        // The music id outlives worlds; let go of one an earlier test left behind.
        SoundExtension::StopMusic(sound());
    }

    framework::EntityComponent& entities() { return *entitiesPtr; }
    framework::SoundComponent& sound() { return *soundPtr; }

    void Step(int frames = 1) { scene.Step(frames); }
    int64_t Frame() const { return world.time().frameCount; }

    std::shared_ptr<ProbeData> Data(int typeId = kPlainType) {
        return std::make_shared<ProbeData>(EntityExtension::GenerateSerialId(entities()), typeId);
    }
    void ShowProbe(std::shared_ptr<EntityData> data) {
        EntityExtension::ShowEntity<ProbeEntity>(entities(), "Misc", 30, std::move(data));
    }
    // Shows a probe and steps the frame in which it loads.
    ProbeEntity* ShowAndStep(std::shared_ptr<EntityData> data) {
        const int id = data->Id();
        ShowProbe(std::move(data));
        Step();
        return Probe(id);
    }
    ProbeEntity* Probe(int id) {
        framework::Entity* entity = entities().GetEntity(id);
        return entity ? dynamic_cast<ProbeEntity*>(entity->Logic()) : nullptr;
    }
};

}  // namespace frimble::shelltest
