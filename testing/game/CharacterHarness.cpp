/*
 * Brings up the example scene on top of a run harness and shows entities on it for tests.
 * LoadScene comes first, as it supplies the entity table and the scene. Each show method then
 * builds an entity's data under a new serial id, asks for it to be shown, and steps the run until
 * the entity with that id has its logic object. Framework components are looked up when needed,
 * and a missing one gives null or false.
 */
#include "testing/game/CharacterHarness.h"

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/loop/World.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/data/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/scene/SceneComponent.h"
#include "game/run/character/Player.h"
#include "game/run/character/PlayerData.h"
#include "game/run/combat/Damage.h"
#include "game/run/combat/DamageData.h"
#include "game/run/combat/HPBarComponent.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/GameEntry.h"
#include "game/shell/data/DataTableExtension.h"
#include "game/shell/data/GameDataRows.h"
#include "game/shell/datatable/DREntity.h"
#include "game/shell/entity/EntityExtension.h"
#include "testing/game/PracticeTarget.h"

namespace frimble::harness {

namespace {

// The limit WaitFor passes on for an entity to appear.
constexpr int kShowFrames = 10;

}  // namespace

CharacterHarness::CharacterHarness(RunOptions options) : run_(std::move(options)) {
    // The world is touched only when the run harness came up; a failed one is left for the caller
    // to see through Ok and Error.
    if (run_.Ok())
        run_.World().Service<engine::ComponentRegistry>().Register<PracticeTarget>("PracticeTarget");
}

bool CharacterHarness::LoadScene() {
    framework::DataTableComponent* tables = GameEntry::DataTable.Get();
    framework::SceneComponent* scenes = GameEntry::Scene.Get();
    if (!Ok() || !tables || !scenes)
        return false;
    // Lets LoadScene work on a run that already has the table, without loading it a second time.
    if (!tables->HasDataTable<DREntity>())
        DataTableExtension::LoadDataTable(*tables, "Entity",
                                          AssetUtility::GetDataTableAsset("Entity", false));
    scenes->LoadScene(kCharacterSceneAsset);
    return run_.StepUntil(
        [&] {
            // The player's row stands for the whole table being filled, since a table can exist
            // before its rows do. The HP bar component must be found as well, not just the scene
            // reported as loaded.
            return FindDataRow<DREntity>(kPlayerTypeId) && scenes->SceneIsLoaded(kCharacterSceneAsset) &&
                   HPBars();
        },
        60);
}

// The template can stay in this source file because it is private and used only by the show
// methods below.
template <class T>
T* CharacterHarness::WaitFor(int entityId) {
    T* logic = nullptr;
    run_.StepUntil(
        [&] {
            framework::EntityComponent* entities = GameEntry::Entity.Get();
            framework::Entity* entity = entities ? entities->GetEntity(entityId) : nullptr;
            // Set anew at each check, so the value returned is that of the last one: null when the
            // entity did not appear in time or its logic is not a T.
            logic = entity ? dynamic_cast<T*>(entity->Logic()) : nullptr;
            return logic != nullptr;
        },
        kShowFrames);
    return logic;
}

Player* CharacterHarness::ShowPlayer(engine::Vector3 position) {
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    if (!entities)
        return nullptr;
    auto data = std::make_shared<PlayerData>(EntityExtension::GenerateSerialId(*entities), kPlayerTypeId);
    data->SetPosition(position);
    // Read before `data` is moved into the show call, which may leave the pointer null; WaitFor
    // needs the id afterwards.
    const int id = data->Id();
    EntityExtension::ShowPlayer(*entities, std::move(data));
    return WaitFor<Player>(id);
}

PracticeTarget* CharacterHarness::ShowTarget(CampType camp, int maxHp, engine::Vector3 position,
                                             int defense) {
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    if (!entities)
        return nullptr;
    auto data = std::make_shared<PracticeTargetData>(EntityExtension::GenerateSerialId(*entities),
                                                     kPracticeTargetTypeId, camp, maxHp, defense);
    data->SetPosition(position);
    const int id = data->Id();
    EntityExtension::ShowEntity<PracticeTarget>(*entities, "Character", 90, std::move(data));
    return WaitFor<PracticeTarget>(id);
}

Damage* CharacterHarness::ShowDamageArea(const DamageArea& area) {
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    if (!entities)
        return nullptr;
    // The chunk carries the area's damage, scale and duration, while camp and position go to the
    // DamageData itself.
    DamageDataChunk chunk;
    chunk.SetCombatDamage(area.combatDamage);
    chunk.SetLocalScale(area.scale);
    chunk.SetDurationSeconds(area.durationSeconds);
    auto data = std::make_shared<DamageData>(EntityExtension::GenerateSerialId(*entities), kDamageAreaTypeId,
                                             0, area.ownerCamp, chunk);
    data->SetPosition(area.position);
    const int id = data->Id();
    EntityExtension::ShowDamage(*entities, std::move(data));
    return WaitFor<Damage>(id);
}

// Asks the registry on each call and keeps no pointer, which lets LoadScene poll it until the
// component is there.
HPBarComponent* CharacterHarness::HPBars() const {
    return framework::FrameworkRegistry::GetComponent<HPBarComponent>();
}

}  // namespace frimble::harness
