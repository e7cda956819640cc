#include "game/shell/entity/EntityExtension.h"

#include "engine/async/Async.h"
#include "framework/core/Log.h"
#include "game/progress/entities/SkinDisplay.h"
#include "game/progress/entities/SkinDisplayData.h"
#include "game/run/entities/AccessoryDecorations.h"
#include "game/run/entities/AccessoryDecorationsData.h"
#include "game/run/entities/AccessoryEffect.h"
#include "game/run/entities/AccessoryEffectData.h"
#include "game/run/entities/AccessoryText.h"
#include "game/run/entities/AccessoryTextData.h"
#include "game/run/entities/BulletinBoard.h"
#include "game/run/entities/BulletinBoardData.h"
#include "game/run/entities/CameraPoint.h"
#include "game/run/entities/CameraPointData.h"
#include "game/run/entities/Decorations.h"
#include "game/run/entities/DecorationsData.h"
#include "game/run/entities/DisplayObject.h"
#include "game/run/entities/DisplayObjectData.h"
#include "game/run/entities/Effect.h"
#include "game/run/entities/EffectData.h"
#include "game/run/entities/Frimble.h"
#include "game/run/entities/FrimbleData.h"
#include "game/run/entities/FrimbleLower.h"
#include "game/run/entities/FrimbleLowerData.h"
#include "game/run/entities/FrimbleUpper.h"
#include "game/run/entities/FrimbleUpperData.h"
#include "game/run/entities/Hand.h"
#include "game/run/entities/HandData.h"
#include "game/run/entities/Level.h"
#include "game/run/entities/LevelData.h"
#include "game/run/entities/NameBulletinBoard.h"
#include "game/run/entities/NameBulletinBoardData.h"
#include "game/run/entities/ObjectModel.h"
#include "game/run/entities/ObjectModelData.h"
#include "game/run/entities/PropFrimble.h"
#include "game/run/entities/PropFrimbleData.h"
#include "game/run/entities/RewardCoinEffect.h"
#include "game/run/entities/RewardCoinEffectData.h"
#include "game/run/entities/SingleRoad.h"
#include "game/run/entities/SingleRoadData.h"
#include "game/run/entities/SuccessRoad.h"
#include "game/run/entities/SuccessRoadData.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/data/GameDataRows.h"
#include "game/shell/datatable/DREntity.h"
#include "game/shell/entity/Entity.h"
#include "game/templates/entities/AccessoryDamage.h"
#include "game/templates/entities/AccessoryDamageData.h"
#include "game/templates/entities/Damage.h"
#include "game/templates/entities/DamageData.h"
#include "game/templates/entities/Player.h"
#include "game/templates/entities/PlayerData.h"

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
    return --s_SerialId;
}

void ResetSerialIdForTests() {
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
    return entity ? dynamic_cast<Entity*>(entity->Logic()) : nullptr;
}

engine::Task<bool> IsLoadEntitySuccessAsync(framework::EntityComponent& entityComponent, int entityId) {
    // The manager may go with its world while this waits.
    engine::WeakRef<framework::EntityComponent> manager(&entityComponent);
    for (int i = 0; i < kPollFrames; ++i) {
        framework::EntityComponent* entities = manager.Get();
        if (!entities)
            co_return false;
        if (entities->HasEntity(entityId))
            co_return true;
        co_await engine::NextFrame();
    }
    co_return false;
}

engine::Task<void> HideEntityAsync(framework::EntityComponent& entityComponent, int id) {
    engine::WeakRef<framework::EntityComponent> manager(&entityComponent);
    for (int i = 0; i < kPollFrames; ++i) {
        framework::EntityComponent* entities = manager.Get();
        if (!entities)
            co_return;
        if (entities->HasEntity(id)) {
            entities->HideEntity(id);
            co_return;
        }
        co_await engine::DelayFrame(1);
    }
}

void ShowEffect(framework::EntityComponent& entityComponent, std::shared_ptr<EffectData> data) {
    ShowEntity<Effect>(entityComponent, "Effect", Constant::AssetPriority::EffectAsset, std::move(data));
}

void ShowRewardCoinEffect(framework::EntityComponent& entityComponent,
                          std::shared_ptr<RewardCoinEffectData> data) {
    ShowEntity<RewardCoinEffect>(entityComponent, "Effect", Constant::AssetPriority::EffectAsset,
                                 std::move(data));
}

void ShowAccessoryEffect(framework::EntityComponent& entityComponent,
                         std::shared_ptr<AccessoryEffectData> data) {
    ShowEntity<AccessoryEffect>(entityComponent, "Effect", Constant::AssetPriority::EffectAsset,
                                std::move(data));
}

void ShowFrimbleHand(framework::EntityComponent& entityComponent, std::shared_ptr<HandData> data) {
    ShowEntity<Hand>(entityComponent, "Player", Constant::AssetPriority::PlayerAsset, std::move(data));
}

void ShowFrimble(framework::EntityComponent& entityComponent, std::shared_ptr<FrimbleData> data) {
    ShowEntity<Frimble>(entityComponent, "Player", Constant::AssetPriority::PlayerAsset, std::move(data));
}

void ShowFrimbleLower(framework::EntityComponent& entityComponent, std::shared_ptr<FrimbleLowerData> data) {
    ShowEntity<FrimbleLower>(entityComponent, "Player", Constant::AssetPriority::PlayerAsset,
                             std::move(data));
}

void ShowFrimbleUpper(framework::EntityComponent& entityComponent, std::shared_ptr<FrimbleUpperData> data) {
    ShowEntity<FrimbleUpper>(entityComponent, "Player", Constant::AssetPriority::PlayerAsset,
                             std::move(data));
}

void ShowSingleRoad(framework::EntityComponent& entityComponent, std::shared_ptr<SingleRoadData> data) {
    ShowEntity<SingleRoad>(entityComponent, "Road", Constant::AssetPriority::RoadAsset, std::move(data));
}

void ShowSuccessRoad(framework::EntityComponent& entityComponent, std::shared_ptr<SuccessRoadData> data) {
    ShowEntity<SuccessRoad>(entityComponent, "Road", Constant::AssetPriority::RoadAsset, std::move(data));
}

void ShowPropFrimble(framework::EntityComponent& entityComponent, std::shared_ptr<PropFrimbleData> data) {
    ShowEntity<PropFrimble>(entityComponent, "Prop", Constant::AssetPriority::PropAsset, std::move(data));
}

void ShowCameraPoint(framework::EntityComponent& entityComponent, std::shared_ptr<CameraPointData> data) {
    ShowEntity<CameraPoint>(entityComponent, "Misc", Constant::AssetPriority::MiscAsset, std::move(data));
}

void ShowDecorations(framework::EntityComponent& entityComponent, std::shared_ptr<DecorationsData> data) {
    ShowEntity<Decorations>(entityComponent, "Misc", Constant::AssetPriority::MiscAsset, std::move(data));
}

void ShowSkinDisplay(framework::EntityComponent& entityComponent, std::shared_ptr<SkinDisplayData> data) {
    ShowEntity<SkinDisplay>(entityComponent, "Misc", Constant::AssetPriority::MiscAsset, std::move(data));
}

void ShowAccessoryDecorations(framework::EntityComponent& entityComponent,
                              std::shared_ptr<AccessoryDecorationsData> data) {
    ShowEntity<AccessoryDecorations>(entityComponent, "Misc", Constant::AssetPriority::MiscAsset,
                                     std::move(data));
}

void ShowObjectModel(framework::EntityComponent& entityComponent, std::shared_ptr<ObjectModelData> data) {
    // Priority 30, below the character entities' 90, although it shares their group.
    ShowEntity<ObjectModel>(entityComponent, "Character", Constant::AssetPriority::MiscAsset,
                            std::move(data));
}

void ShowPlayer(framework::EntityComponent& entityComponent, std::shared_ptr<PlayerData> data) {
    ShowEntity<Player>(entityComponent, "Character", Constant::AssetPriority::PlayerAsset, std::move(data));
}

void ShowLevel(framework::EntityComponent& entityComponent, std::shared_ptr<LevelData> data) {
    ShowEntity<Level>(entityComponent, "Level", Constant::AssetPriority::LevelAsset, std::move(data));
}

void ShowDisplayObject(framework::EntityComponent& entityComponent, std::shared_ptr<DisplayObjectData> data) {
    ShowEntity<DisplayObject>(entityComponent, "DisplayObject", Constant::AssetPriority::DisplayObjectAsset,
                              std::move(data));
}

void ShowBulletinBoard(framework::EntityComponent& entityComponent, std::shared_ptr<BulletinBoardData> data) {
    const bool named = std::dynamic_pointer_cast<NameBulletinBoardData>(data) != nullptr;
    ShowEntity(entityComponent,
               named ? framework::EntityLogicFactory::Of<NameBulletinBoard>()
                     : framework::EntityLogicFactory::Of<BulletinBoard>(),
               "BulletinBoard", Constant::AssetPriority::BulletinBoardAsset, std::move(data));
}

void ShowDamage(framework::EntityComponent& entityComponent, std::shared_ptr<DamageData> data) {
    ShowEntity<Damage>(entityComponent, "Damage", Constant::AssetPriority::DamageAsset, std::move(data));
}

void ShowAccessoryDamage(framework::EntityComponent& entityComponent,
                         std::shared_ptr<AccessoryDamageData> data) {
    ShowEntity<AccessoryDamage>(entityComponent, "Damage", Constant::AssetPriority::DamageAsset,
                                std::move(data));
}

void ShowAccessoryText(framework::EntityComponent& entityComponent, std::shared_ptr<AccessoryTextData> data) {
    ShowEntity<AccessoryText>(entityComponent, "Text", Constant::AssetPriority::TextAsset, std::move(data));
}

}  // namespace frimble::EntityExtension
