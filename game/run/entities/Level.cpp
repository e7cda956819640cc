/*
 * Stores the level's data on show and publishes the level in the data nodes, where other code can
 * fetch it without a direct reference.
 */
#include "game/run/entities/Level.h"

#include "engine/scene/GameObject.h"
#include "framework/core/Log.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace frimble {

void Level::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    mainData = userData.As<LevelData>();
    if (!mainData)
        framework::Log::Error("AAA");
    if (framework::DataNodeComponent* nodes = GameEntry::DataNode.Get())
        nodes->SetData<framework::VarObject>(Constant::DataNode::LevelEntityLogic,
                                             framework::ObjectRef(this));
    // A negative id means there is no such layer, and the objects then keep theirs; 0 is a valid
    // layer.
    if (const int hide = Constant::Layer::HideLayerId(); hide >= 0)
        gameObject().SetLayerRecursively(hide);
}

}  // namespace frimble
