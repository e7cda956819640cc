/*
 * Helpers between game code and the framework's entity manager. A show turns the data's type id
 * into an asset name through the Entity table and passes the request on; hide and attach forward
 * to the manager. The two coroutines poll once per frame for an entity to appear, holding the
 * manager weakly between frames. Serial ids come from one counter shared by all callers.
 */
#include "game/shell/entity/EntityExtension.h"

#include "engine/async/Async.h"
#include "framework/core/Log.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/data/GameDataRows.h"
#include "game/shell/datatable/DREntity.h"
#include "game/shell/entity/Entity.h"

namespace frimble::EntityExtension {

namespace {

// The last id handed out; ids count down from 0 so they never meet an id the framework or a
// designer picks.
int s_SerialId = 0;

// Polls stop after this many frames.
constexpr int kPollFrames = 100;

}  // namespace

int GenerateSerialId(framework::EntityComponent& entityComponent) {
    (void)entityComponent;
    // Decrements before returning, so the first id is -1, the next -2; 0 is not handed out on the
    // way down.
    return --s_SerialId;
}

void ResetSerialIdForTests() {
    // The next id is -1 again, so entities shown earlier must be gone or ids will repeat.
    s_SerialId = 0;
}

void ShowEntity(framework::EntityComponent& entityComponent, framework::EntityLogicFactory logic,
                const std::string& entityGroup, int priority, std::shared_ptr<EntityData> data) {
    if (!data) {
        framework::Log::Warning("Data is invalid.");
        return;
    }
    const DREntity* row = FindDataRow<DREntity>(data->TypeId());
    if (!row) {
        framework::Log::Warning("Can not load entity id '{0}' from data table.", data->TypeId());
        return;
    }
    // Read before the call because data is moved in the same argument list, where evaluation order
    // is not fixed.
    const int entityId = data->Id();
    entityComponent.ShowEntity(entityId, std::move(logic), AssetUtility::GetEntityAsset(row->AssetName()),
                               entityGroup, priority, std::move(data));
}

void HideEntity(framework::EntityComponent& entityComponent, Entity& entity) {
    entityComponent.HideEntity(entity);
}

void AttachEntity(framework::EntityComponent& entityComponent, Entity& entity, int ownerId,
                  std::string_view parentPath, framework::ObjectRef userData) {
    entityComponent.AttachEntity(entity.Id(), ownerId, parentPath, std::move(userData));
}

void AttachEntity(framework::EntityComponent& entityComponent, Entity& entity, int ownerId,
                  engine::Transform& parent, framework::ObjectRef userData) {
    entityComponent.AttachEntity(entity.Id(), ownerId, &parent, std::move(userData));
}

Entity* GetGameEntity(framework::EntityComponent& entityComponent, int entityId) {
    framework::Entity* entity = entityComponent.GetEntity(entityId);
    // Null covers both an unknown id and a logic that does not derive from this game's Entity.
    return entity ? dynamic_cast<Entity*>(entity->Logic()) : nullptr;
}

engine::Task<bool> IsLoadEntitySuccessAsync(framework::EntityComponent& entityComponent, int entityId) {
    // The manager may go with its world while this waits.
    engine::WeakRef<framework::EntityComponent> manager(&entityComponent);
    for (int i = 0; i < kPollFrames; ++i) {
        // Fetched anew each turn, since a pointer kept across the wait could dangle; the reference
        // parameter must not be used after a wait either.
        framework::EntityComponent* entities = manager.Get();
        if (!entities)
            co_return false;
        if (entities->HasEntity(entityId))
            co_return true;
        co_await engine::NextFrame();
    }
    // False means either that the manager went away or that 100 checks found nothing; it does not
    // say which.
    co_return false;
}

engine::Task<void> HideEntityAsync(framework::EntityComponent& entityComponent, int id) {
    engine::WeakRef<framework::EntityComponent> manager(&entityComponent);
    for (int i = 0; i < kPollFrames; ++i) {
        framework::EntityComponent* entities = manager.Get();
        if (!entities)
            co_return;
        // Waits for the entity to exist before hiding it, so a hide may be requested ahead of the
        // show. After 100 checks it ends silently, and an entity that appears later stays shown.
        if (entities->HasEntity(id)) {
            entities->HideEntity(id);
            co_return;
        }
        co_await engine::DelayFrame(1);
    }
}

}  // namespace frimble::EntityExtension
