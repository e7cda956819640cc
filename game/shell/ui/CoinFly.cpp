/*
 * Packs the flight's start, end and count into a pooled argument and opens the form with it.
 */
#include "game/shell/ui/CoinFly.h"

#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ui/EffectCoinFormData.h"
#include "game/shell/ui/UIExtension.h"

namespace frimble {

void OpenCoinFly(framework::UIComponent& ui, const engine::Vector3& startPoint, int count) {
    EffectCoinFormData* data = EffectCoinFormData::Create();
    data->startPoint = startPoint;
    // Without the data node component the end point keeps its default (0, 0, 0). The kind is not
    // set here, so it stays 1.
    if (framework::DataNodeComponent* nodes = GameEntry::DataNode.Get())
        data->endPoint = nodes->GetDataValue<framework::VarVector3>(Constant::DataNode::CoinFlyEndPos);
    data->count = count;
    if (!UIExtension::OpenUIForm(ui, UIFormId::EffectCoinForm, framework::ObjectRef(data)))
        framework::ReferencePool::Release(data);
}

}  // namespace frimble
