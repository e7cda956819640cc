// How all game code shows, attaches and hides entities: serial ids, the asset of each entity type
// (table Entity), and one show operation per entity kind that fixes its logic class, entity group
// and asset load priority. Every operation takes the entity manager first.
//
//     auto data = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(entities), 50001);
//     data->SetPosition(where);
//     EntityExtension::ShowEffect(entities, data);
//
// Shows complete in a later frame, when the asset has loaded; the logic's OnShow then gets the data.
// Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "framework/core/ObjectRef.h"
#include "framework/entity/EntityComponent.h"

namespace engine {
class Transform;
}

namespace frimble {

class Entity;
class EntityData;
class EffectData;
class RewardCoinEffectData;
class HandData;
class FrimbleData;
class FrimbleLowerData;
class FrimbleUpperData;
class PropFrimbleData;
class CameraPointData;
class SkinDisplayData;
class ObjectModelData;
class SingleRoadData;
class SuccessRoadData;
class LevelData;
class DecorationsData;
class PlayerData;
class AccessoryEffectData;
class AccessoryDecorationsData;
class AccessoryTextData;
class BulletinBoardData;
class DisplayObjectData;
class DamageData;
class AccessoryDamageData;

namespace EntityExtension {

// The game's entity groups, as the framework scene names them; every show uses one of them, so the
// entity manager must have every one.
inline constexpr std::array<std::string_view, 11> EntityGroupNames = {
    "Effect", "Misc",          "Character",     "Player", "Road", "Prop",
    "Level",  "DisplayObject", "BulletinBoard", "Damage", "Text"};

// The next entity id: -1, -2, -3, ... for the whole run of the program. Every show takes its
// data's id from here.
int GenerateSerialId(framework::EntityComponent& entityComponent);
// Back to the start-up state, so that the next id is -1 again (tests only).
void ResetSerialIdForTests();

// The common path of every show: warns "Data is invalid." for no data and "Can not load entity id
// '{0}' from data table." for a type without a row, and shows nothing then.
void ShowEntity(framework::EntityComponent& entityComponent, framework::EntityLogicFactory logic,
                const std::string& entityGroup, int priority, std::shared_ptr<EntityData> data);
template <class TLogic>
void ShowEntity(framework::EntityComponent& entityComponent, const std::string& entityGroup, int priority,
                std::shared_ptr<EntityData> data) {
    ShowEntity(entityComponent, framework::EntityLogicFactory::Of<TLogic>(), entityGroup, priority,
               std::move(data));
}

// These make no check of their own: a caller that may meet a hidden entity tests first (as
// Entity::HideSelf does).
void HideEntity(framework::EntityComponent& entityComponent, Entity& entity);
// Under the owner's descendant at `parentPath` ("A/B/X"; the owner's root when empty).
void AttachEntity(framework::EntityComponent& entityComponent, Entity& entity, int ownerId,
                  std::string_view parentPath, framework::ObjectRef userData = {});
void AttachEntity(framework::EntityComponent& entityComponent, Entity& entity, int ownerId,
                  engine::Transform& parent, framework::ObjectRef userData = {});

// The game logic of a shown entity, or null.
Entity* GetGameEntity(framework::EntityComponent& entityComponent, int entityId);

// Polls for the entity once now and then once a frame: true as soon as it is shown (at once when
// it is already), false after 100 frames without it.
engine::Task<bool> IsLoadEntitySuccessAsync(framework::EntityComponent& entityComponent, int entityId);
// Hides the entity in the first of the next 100 frames in which it is shown (at once when it is
// already); gives up silently after that, so one that loads later stays shown.
engine::Task<void> HideEntityAsync(framework::EntityComponent& entityComponent, int id);

// One show per entity kind: logic class, group and priority are fixed by the composition root
// (game/root/EntityShows.cpp), which knows the logic classes.
void ShowEffect(framework::EntityComponent& entityComponent, std::shared_ptr<EffectData> data);
void ShowRewardCoinEffect(framework::EntityComponent& entityComponent,
                          std::shared_ptr<RewardCoinEffectData> data);
void ShowFrimbleHand(framework::EntityComponent& entityComponent, std::shared_ptr<HandData> data);
void ShowFrimble(framework::EntityComponent& entityComponent, std::shared_ptr<FrimbleData> data);
void ShowFrimbleLower(framework::EntityComponent& entityComponent, std::shared_ptr<FrimbleLowerData> data);
void ShowFrimbleUpper(framework::EntityComponent& entityComponent, std::shared_ptr<FrimbleUpperData> data);
void ShowPropFrimble(framework::EntityComponent& entityComponent, std::shared_ptr<PropFrimbleData> data);
void ShowCameraPoint(framework::EntityComponent& entityComponent, std::shared_ptr<CameraPointData> data);
void ShowSkinDisplay(framework::EntityComponent& entityComponent, std::shared_ptr<SkinDisplayData> data);
void ShowObjectModel(framework::EntityComponent& entityComponent, std::shared_ptr<ObjectModelData> data);
void ShowSingleRoad(framework::EntityComponent& entityComponent, std::shared_ptr<SingleRoadData> data);
void ShowSuccessRoad(framework::EntityComponent& entityComponent, std::shared_ptr<SuccessRoadData> data);
void ShowLevel(framework::EntityComponent& entityComponent, std::shared_ptr<LevelData> data);
void ShowDecorations(framework::EntityComponent& entityComponent, std::shared_ptr<DecorationsData> data);
void ShowPlayer(framework::EntityComponent& entityComponent, std::shared_ptr<PlayerData> data);
void ShowAccessoryEffect(framework::EntityComponent& entityComponent,
                         std::shared_ptr<AccessoryEffectData> data);
void ShowAccessoryDecorations(framework::EntityComponent& entityComponent,
                              std::shared_ptr<AccessoryDecorationsData> data);
void ShowAccessoryText(framework::EntityComponent& entityComponent, std::shared_ptr<AccessoryTextData> data);
// A name board when the data is a NameBulletinBoardData, a plain board otherwise.
void ShowBulletinBoard(framework::EntityComponent& entityComponent, std::shared_ptr<BulletinBoardData> data);
void ShowDisplayObject(framework::EntityComponent& entityComponent, std::shared_ptr<DisplayObjectData> data);
void ShowDamage(framework::EntityComponent& entityComponent, std::shared_ptr<DamageData> data);
void ShowAccessoryDamage(framework::EntityComponent& entityComponent,
                         std::shared_ptr<AccessoryDamageData> data);

}  // namespace EntityExtension
}  // namespace frimble
