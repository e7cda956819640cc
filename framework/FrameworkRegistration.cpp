/*
 * Binds the framework's component classes to text names in an engine component registry, so a
 * scene can name the components it carries. Each call pairs a class with a string spelled like the
 * class, and two of them go on to bind data members to field names. No state is kept here;
 * everything goes into the registry passed in. The components enter FrameworkRegistry separately,
 * when they wake.
 */
#include "framework/FrameworkRegistration.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/base/BaseComponent.h"
#include "framework/data/ConfigComponent.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/data/DataTableComponent.h"
#include "framework/data/SettingComponent.h"
#include "framework/debugger/DebuggerComponent.h"
#include "framework/download/DownloadComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/filesystem/FileSystemComponent.h"
#include "framework/fsm/FsmComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/network/NetworkComponent.h"
#include "framework/objectpool/ObjectPoolComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/scene/SceneComponent.h"
#include "framework/sound/SoundComponent.h"
#include "framework/ui/UIComponent.h"
#include "framework/webrequest/WebRequestComponent.h"

namespace framework {

// The calls are independent and stand in alphabetical order. That order does not decide when
// anything updates; the framework's update follows the ModuleOrder values.
void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    registry.Register<BaseComponent>("BaseComponent");
    registry.Register<ConfigComponent>("ConfigComponent");
    registry.Register<DataNodeComponent>("DataNodeComponent");
    registry.Register<DataTableComponent>("DataTableComponent");
    registry.Register<DebuggerComponent>("DebuggerComponent");
    registry.Register<DownloadComponent>("DownloadComponent");
    // The member pointer is checked by the compiler, so renaming the member breaks the build here,
    // while the quoted field name can stay as it is.
    registry.Register<EntityComponent>("EntityComponent")
        .Field("entityGroupNames", &EntityComponent::entityGroupNames);
    registry.Register<EventComponent>("EventComponent");
    registry.Register<FileSystemComponent>("FileSystemComponent");
    registry.Register<FsmComponent>("FsmComponent");
    registry.Register<LocalizationComponent>("LocalizationComponent");
    registry.Register<NetworkComponent>("NetworkComponent");
    registry.Register<ObjectPoolComponent>("ObjectPoolComponent");
    registry.Register<ProcedureComponent>("ProcedureComponent");
    registry.Register<ResourceComponent>("ResourceComponent");
    registry.Register<SceneComponent>("SceneComponent");
    registry.Register<SettingComponent>("SettingComponent");
    // Both fields chain on this one registration, so the statement ends only after the last Field.
    registry.Register<SoundComponent>("SoundComponent")
        .Field("soundGroupNames", &SoundComponent::soundGroupNames)
        .Field("soundGroupAgentCounts", &SoundComponent::soundGroupAgentCounts);
    registry.Register<UIComponent>("UIComponent");
    registry.Register<WebRequestComponent>("WebRequestComponent");
}

}  // namespace framework
