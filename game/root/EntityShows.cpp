// The show operation of each entity kind: the logic class, entity group and asset priority it fixes.
// Declared with the entity core (game/shell/entity/EntityExtension.h) so that any code can show an
// entity by its data alone.
#include "game/shell/entity/EntityExtension.h"

#include "game/progress/entities/SkinDisplay.h"
#include "game/progress/entities/SkinDisplayData.h"
#include "game/run/attached/Accessory.h"
#include "game/run/attached/BulletinBoard.h"
#include "game/run/attached/DisplayObject.h"
#include "game/run/character/Player.h"
#include "game/run/combat/Damage.h"
#include "game/run/entities/CameraPoint.h"
#include "game/run/entities/CameraPointData.h"
#include "game/run/entities/Decorations.h"
#include "game/run/entities/DecorationsData.h"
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
#include "game/run/entities/ObjectModel.h"
#include "game/run/entities/ObjectModelData.h"
#include "game/run/entities/PropFrimble.h"
#include "game/run/entities/PropFrimbleData.h"
#include "game/run/entities/RewardCoinEffect.h"
#include "game/run/entities/RewardCoinEffectData.h"
#include "game/run/entities/SingleRoad.h"
#include "game/run/entities/SingleRoadData.h"
#include "game/run/finish/SuccessRoad.h"
#include "game/run/finish/SuccessRoadData.h"
#include "game/shell/Constant.h"

namespace frimble::EntityExtension {

// The template argument fixes the logic class, the string the entity group and the constant the
// asset priority, so a caller supplies only the data. The pointer is taken by value and moved on:
// a caller that passes a temporary gives up its ownership, one that passes a copy still shares the
// object.
void ShowEffect(framework::EntityComponent& entityComponent, std::shared_ptr<EffectData> data) {
    ShowEntity<Effect>(entityComponent, "Effect", Constant::AssetPriority::EffectAsset, std::move(data));
}

// Uses the same group and priority as ShowEffect; only the logic class differs.
void ShowRewardCoinEffect(framework::EntityComponent& entityComponent,
                          std::shared_ptr<RewardCoinEffectData> data) {
    ShowEntity<RewardCoinEffect>(entityComponent, "Effect", Constant::AssetPriority::EffectAsset,
                                 std::move(data));
}

// Hand shares the "Player" group and priority with Frimble, FrimbleLower and FrimbleUpper.
void ShowFrimbleHand(framework::EntityComponent& entityComponent, std::shared_ptr<HandData> data) {
    ShowEntity<Hand>(entityComponent, "Player", Constant::AssetPriority::PlayerAsset, std::move(data));
}

// The function called, not the run-time type of the data, picks the logic: data derived from
// FrimbleData still gets Frimble.
void ShowFrimble(framework::EntityComponent& entityComponent, std::shared_ptr<FrimbleData> data) {
    ShowEntity<Frimble>(entityComponent, "Player", Constant::AssetPriority::PlayerAsset, std::move(data));
}

// FrimbleLower and FrimbleUpper have operations of their own, so this call shows neither the upper
// entity nor a Frimble.
void ShowFrimbleLower(framework::EntityComponent& entityComponent, std::shared_ptr<FrimbleLowerData> data) {
    ShowEntity<FrimbleLower>(entityComponent, "Player", Constant::AssetPriority::PlayerAsset,
                             std::move(data));
}

// Keep the group and priority equal to those of ShowFrimbleLower if the two are to load on equal
// terms.
void ShowFrimbleUpper(framework::EntityComponent& entityComponent, std::shared_ptr<FrimbleUpperData> data) {
    ShowEntity<FrimbleUpper>(entityComponent, "Player", Constant::AssetPriority::PlayerAsset,
                             std::move(data));
}

// Despite the similar name, this one is in the "Prop" group with the prop priority, not with the
// other Frimble kinds in "Player".
void ShowPropFrimble(framework::EntityComponent& entityComponent, std::shared_ptr<PropFrimbleData> data) {
    ShowEntity<PropFrimble>(entityComponent, "Prop", Constant::AssetPriority::PropAsset, std::move(data));
}

// "Misc" also holds skin previews, decorations and accessory decorations, so a setting of that
// group affects all four kinds.
void ShowCameraPoint(framework::EntityComponent& entityComponent, std::shared_ptr<CameraPointData> data) {
    ShowEntity<CameraPoint>(entityComponent, "Misc", Constant::AssetPriority::MiscAsset, std::move(data));
}

// SkinDisplay::InitData casts what it is shown with to SkinDisplayData, so the logic class and the
// data type here have to change together.
void ShowSkinDisplay(framework::EntityComponent& entityComponent, std::shared_ptr<SkinDisplayData> data) {
    ShowEntity<SkinDisplay>(entityComponent, "Misc", Constant::AssetPriority::MiscAsset, std::move(data));
}

void ShowObjectModel(framework::EntityComponent& entityComponent, std::shared_ptr<ObjectModelData> data) {
    // Priority 30, below the character entities' 90, although it shares their group.
    ShowEntity<ObjectModel>(entityComponent, "Character", Constant::AssetPriority::MiscAsset,
                            std::move(data));
}

// Ordinary road pieces and the success road share the "Road" group and the road priority.
void ShowSingleRoad(framework::EntityComponent& entityComponent, std::shared_ptr<SingleRoadData> data) {
    ShowEntity<SingleRoad>(entityComponent, "Road", Constant::AssetPriority::RoadAsset, std::move(data));
}

// Only the logic class and its data set this apart from ShowSingleRoad.
void ShowSuccessRoad(framework::EntityComponent& entityComponent, std::shared_ptr<SuccessRoadData> data) {
    ShowEntity<SuccessRoad>(entityComponent, "Road", Constant::AssetPriority::RoadAsset, std::move(data));
}

// Level has both a group and a priority of its own, so either can be tuned without touching
// another kind here.
void ShowLevel(framework::EntityComponent& entityComponent, std::shared_ptr<LevelData> data) {
    ShowEntity<Level>(entityComponent, "Level", Constant::AssetPriority::LevelAsset, std::move(data));
}

// Decorations use the misc priority, as accessory decorations do, but take DecorationsData and a
// different logic class.
void ShowDecorations(framework::EntityComponent& entityComponent, std::shared_ptr<DecorationsData> data) {
    ShowEntity<Decorations>(entityComponent, "Misc", Constant::AssetPriority::MiscAsset, std::move(data));
}

// The group is "Character" while the priority constant is the player's. The group named "Player"
// is a different one, used for Hand and the Frimble kinds.
void ShowPlayer(framework::EntityComponent& entityComponent, std::shared_ptr<PlayerData> data) {
    ShowEntity<Player>(entityComponent, "Character", Constant::AssetPriority::PlayerAsset, std::move(data));
}

// An accessory effect sits in the same group as free-standing effects, so both count towards
// whatever that group is set to.
void ShowAccessoryEffect(framework::EntityComponent& entityComponent,
                         std::shared_ptr<AccessoryEffectData> data) {
    ShowEntity<AccessoryEffect>(entityComponent, "Effect", Constant::AssetPriority::EffectAsset,
                                std::move(data));
}

// Group and priority match ShowDecorations; the accessory data type is what leads to the accessory
// logic.
void ShowAccessoryDecorations(framework::EntityComponent& entityComponent,
                              std::shared_ptr<AccessoryDecorationsData> data) {
    ShowEntity<AccessoryDecorations>(entityComponent, "Misc", Constant::AssetPriority::MiscAsset,
                                     std::move(data));
}

// Unlike the other accessory kinds here, text has a group and a priority that no other operation
// uses.
void ShowAccessoryText(framework::EntityComponent& entityComponent, std::shared_ptr<AccessoryTextData> data) {
    ShowEntity<AccessoryText>(entityComponent, "Text", Constant::AssetPriority::TextAsset, std::move(data));
}

void ShowBulletinBoard(framework::EntityComponent& entityComponent, std::shared_ptr<BulletinBoardData> data) {
    // The run-time type of the data picks the logic, so one operation serves both boards. Data
    // made as NameBulletinBoardData gets NameBulletinBoard; plain data, and a null pointer, fall
    // to BulletinBoard. The cast result is a temporary, so `data` is still whole when it is moved.
    // A further derived data type needs its own branch, or it is shown with the logic of its base.
    if (std::dynamic_pointer_cast<NameBulletinBoardData>(data))
        ShowEntity<NameBulletinBoard>(entityComponent, "BulletinBoard",
                                      Constant::AssetPriority::BulletinBoardAsset, std::move(data));
    else
        ShowEntity<BulletinBoard>(entityComponent, "BulletinBoard",
                                  Constant::AssetPriority::BulletinBoardAsset, std::move(data));
}

// The logic class is fixed here, so unlike bulletin boards, derived display data does not change
// it.
void ShowDisplayObject(framework::EntityComponent& entityComponent, std::shared_ptr<DisplayObjectData> data) {
    ShowEntity<DisplayObject>(entityComponent, "DisplayObject", Constant::AssetPriority::DisplayObjectAsset,
                              std::move(data));
}

// Damage and AccessoryDamage share the "Damage" group and priority.
void ShowDamage(framework::EntityComponent& entityComponent, std::shared_ptr<DamageData> data) {
    ShowEntity<Damage>(entityComponent, "Damage", Constant::AssetPriority::DamageAsset, std::move(data));
}

// A separate operation rather than a type test as in ShowBulletinBoard: the caller chooses the
// accessory form by the function it calls.
void ShowAccessoryDamage(framework::EntityComponent& entityComponent,
                         std::shared_ptr<AccessoryDamageData> data) {
    ShowEntity<AccessoryDamage>(entityComponent, "Damage", Constant::AssetPriority::DamageAsset,
                                std::move(data));
}

}  // namespace frimble::EntityExtension
