/*
 * Puts this behaviour into a shared data node, where other code can find it without holding a
 * reference.
 */
#include "game/ui/MenuSceneInfo.h"

#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace frimble {

void MenuSceneInfo::SetDataNode() {
    framework::DataNodeComponent* nodes = GameEntry::DataNode.Get();
    // The registry is the second place to look when GameEntry has no component.
    if (!nodes)
        nodes = framework::FrameworkRegistry::GetComponent<framework::DataNodeComponent>();
    if (nodes)
        nodes->SetData<framework::VarObject>(Constant::DataNode::MenuSceneInfo, framework::ObjectRef(this));
}

}  // namespace frimble
