/*
 * Tells the component registry which entity classes a scene or template may carry, and which of
 * their members it may set. Each entry ties a name, as written in the files, to a class and its
 * member pointers. It has to run before the first scene or template is parsed, because a scene
 * that names an unregistered component is refused.
 */
#include "game/root/RegisterEntityComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/progress/entities/SkinDisplay.h"
#include "game/run/attached/Accessory.h"
#include "game/run/attached/BulletinBoard.h"
#include "game/run/attached/DisplayObject.h"
#include "game/run/character/Player.h"
#include "game/run/combat/Damage.h"
#include "game/run/entities/CameraPoint.h"
#include "game/run/entities/Decorations.h"
#include "game/run/entities/Effect.h"
#include "game/run/entities/Frimble.h"
#include "game/run/entities/FrimbleLower.h"
#include "game/run/entities/FrimbleToppingSlots.h"
#include "game/run/entities/FrimbleUpper.h"
#include "game/run/entities/Hand.h"
#include "game/run/entities/Level.h"
#include "game/run/entities/ObjectModel.h"
#include "game/run/entities/PropFrimble.h"
#include "game/run/entities/RewardCoinEffect.h"
#include "game/run/entities/SingleRoad.h"
#include "game/run/finish/SuccessRoad.h"
#include "game/run/reward/GetRewardCoinTrigger.h"
#include "game/shell/entity/EntityOutput.h"

namespace frimble {

void RegisterEntityComponents(engine::ComponentRegistry& registry) {
    // Ref binds a reference to another object, Field a plain value, and Enum a value written as
    // one of the names in the given table. The compiler checks the member pointers but not the
    // strings, so a renamed member needs its string kept, or the files changed with it.
    registry.Register<EntityOutput>("EntityOutput")
        .Ref("owner", &EntityOutput::owner)
        .Enum("outputType", &EntityOutput::outputType, EntityOutputTypeNames())
        .Field("id", &EntityOutput::id);
    registry.Register<GetRewardCoinTrigger>("GetRewardCoinTrigger")
        .Ref("createCoinPoint", &GetRewardCoinTrigger::createCoinPoint)
        .Field("collectionCoin", &GetRewardCoinTrigger::collectionCoin);
    // Registered by name alone: this entry offers no members to set.
    registry.Register<GetRewardCoinTriggerAutoClear>("GetRewardCoinTriggerAutoClear");

    // The logics, in the order of their show operations. A template that carries one gets it
    // configured by its fields; otherwise the show adds it.
    registry.Register<Effect>("Effect");
    // These names match the classes that the show operations in EntityShows.cpp pass to
    // ShowEntity; a new entity kind needs an entry here as well as its show operation.
    registry.Register<RewardCoinEffect>("RewardCoinEffect");
    registry.Register<Hand>("Hand");
    registry.Register<Frimble>("Frimble");
    registry.Register<FrimbleLower>("FrimbleLower");
    registry.Register<FrimbleUpper>("FrimbleUpper");
    registry.Register<PropFrimble>("PropFrimble");
    registry.Register<CameraPoint>("CameraPoint");
    registry.Register<SkinDisplay>("SkinDisplay");
    registry.Register<ObjectModel>("ObjectModel");
    registry.Register<SingleRoad>("SingleRoad");
    registry.Register<SuccessRoad>("SuccessRoad");
    registry.Register<Level>("Level");
    registry.Register<Decorations>("Decorations");
    registry.Register<Player>("Player");
    registry.Register<AccessoryEffect>("AccessoryEffect");
    registry.Register<AccessoryDecorations>("AccessoryDecorations");
    registry.Register<AccessoryText>("AccessoryText");
    registry.Register<BulletinBoard>("BulletinBoard");
    // Has its own entry beside BulletinBoard, since ShowBulletinBoard can put either class on an
    // instance.
    registry.Register<NameBulletinBoard>("NameBulletinBoard");
    registry.Register<DisplayObject>("DisplayObject");
    registry.Register<Damage>("Damage");
    registry.Register<AccessoryDamage>("AccessoryDamage");
    // Not a logic class: no show operation uses it, so it comes from a template that carries it.
    // Its three groups are bound as values, not as references.
    registry.Register<FrimbleToppingSlots>("FrimbleToppingSlots")
        .Field("templateGroup", &FrimbleToppingSlots::templateGroup)
        .Field("positionGroup", &FrimbleToppingSlots::positionGroup)
        .Field("eulerGroup", &FrimbleToppingSlots::eulerGroup);
}

}  // namespace frimble
