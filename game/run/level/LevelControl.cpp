/*
 * Waits for table Road, then turns a list of road ids into show requests for entities placed along
 * z. Awake starts the wait, and the load callback binds the table and ends it. CreateLevel first
 * gets the ids, reused or new, and then walks them with a running z. The ids are kept in the data
 * node, so a later call can build the same sequence again while the reset flag is false.
 */
#include "game/run/level/LevelControl.h"

#include <memory>

#include "framework/core/Log.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/entity/EntityComponent.h"
#include "game/run/LevelComponent.h"
#include "game/run/entities/SingleRoadData.h"
#include "game/run/finish/SuccessRoadData.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"

namespace frimble {

void LevelControl::Awake() {
    // With the table already bound there is nothing to wait for.
    if (RoadTable())
        return;
    capture_.Listen([this](const framework::ObjectRef& sender, const framework::EventArgs& e) {
        OnLoadDataTableSuccess(sender, e);
    });
}

void LevelControl::OnLoadDataTableSuccess(const framework::ObjectRef& sender, const framework::EventArgs& e) {
    // Another table's load event is passed over and leaves the capture listening.
    if (!TableCapture::Matches(e, kRoadTableFilter))
        return;
    dtRoad.OnLoadDataTableSuccess(sender, e);
    if (LevelComponent* level = GameEntry::Level.Get())
        level->InitRoadCountDic().Forget();
    capture_.Stop();
}

void LevelControl::CreateLevel() {
    CreateLevel(GetOrCreateSeed());
}

std::vector<int> LevelControl::GetOrCreateSeed() {
    framework::DataNodeComponent* nodes = GameEntry::DataNode.Get();
    // `resetSeed` can be false only when `nodes` is not null, and the return below relies on that.
    const bool resetSeed =
        !nodes || nodes->GetDataValue<framework::VarBoolean>(Constant::DataNode::ResetLevelSeed, true);
    if (!resetSeed)
        return nodes->GetDataValue<framework::VarInt32Array>(Constant::DataNode::LevelSeed);
    LevelComponent* level = GameEntry::Level.Get();
    std::vector<int> seed = level ? level->GetLevelEntityId() : std::vector<int>{};
    if (nodes)
        nodes->SetData<framework::VarInt32Array>(Constant::DataNode::LevelSeed, seed);
    return seed;
}

void LevelControl::CreateLevel(const std::vector<int>& seed) {
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    const framework::DataTable<DRRoad>* roads = RoadTable();
    if (!entities)
        return;
    if (!roads) {
        framework::Log::Error("Table Road has not loaded: the level is not laid out.");
        return;
    }
    // `z` is where the next segment begins. From 10, with lengths 20 and 30, the roads stand at 10
    // and 30, `z` ends at 60 and the finish road stands at 75.
    float z = Constant::Game::RoadStartZ;
    for (int roadId : seed) {
        const DRRoad* row = roads->GetDataRow(roadId);
        if (!row) {
            framework::Log::Error("Road '{0}' is not in table Road; it is left out of the level.", roadId);
            // `z` is not advanced, so the next road takes this place and no gap is left.
            continue;
        }
        auto data = std::make_shared<SingleRoadData>(EntityExtension::GenerateSerialId(*entities), roadId);
        data->SetPosition({0, 0, z});
        EntityExtension::ShowSingleRoad(*entities, std::move(data));
        z += row->Length();
    }
    auto finish =
        std::make_shared<SuccessRoadData>(EntityExtension::GenerateSerialId(*entities), kSuccessRoadTypeId);
    finish->SetPosition({0, 0, z + Constant::Length::SuccessRoadForward});
    EntityExtension::ShowSuccessRoad(*entities, std::move(finish));
}

}  // namespace frimble
