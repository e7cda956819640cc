// The manager slots of GameEntry: Debugger, Download, Entity, FileSystem, Network, ObjectPool,
// Resource, Scene, Sound, UI and WebRequest. Each is filled once the manager exists: include its
// header here and add `Fill(<Slot>);` below, in the order of the slots. Until then the slot stays
// empty, exactly as for a manager missing from the framework scene.
#include "framework/debugger/DebuggerComponent.h"
#include "framework/download/DownloadComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/filesystem/FileSystemComponent.h"
#include "framework/network/NetworkComponent.h"
#include "framework/objectpool/ObjectPoolComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/scene/SceneComponent.h"
#include "framework/sound/SoundComponent.h"
#include "framework/ui/UIComponent.h"
#include "framework/webrequest/WebRequestComponent.h"
#include "game/shell/GameEntry.h"

namespace frimble {

void GameEntry::InitManagerComponents() {
    Fill(Debugger);
    Fill(Download);
    Fill(Entity);
    Fill(FileSystem);
    Fill(Network);
    Fill(ObjectPool);
    Fill(Resource);
    Fill(Scene);
    Fill(Sound);
    Fill(UI);
    Fill(WebRequest);
}

}  // namespace frimble
