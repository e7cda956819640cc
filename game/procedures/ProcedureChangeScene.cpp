/*
 * Swaps one scene for another in three stages. On entry it subscribes to the scene load events,
 * clears away what the old scene left, and asks for the scene whose table row matches
 * "NextSceneId". The load answers come back as events, and the success event sets a flag that the
 * per-frame update polls. Once the flag is set, the update reads the same id again to pick the
 * procedure to enter. Leaving drops the subscriptions, whose handlers hold a pointer to this
 * procedure.
 */
#include "game/procedures/ProcedureChangeScene.h"

#include <cstdio>

#include "framework/base/BaseComponent.h"
#include "framework/core/Log.h"
#include "framework/core/Variable.h"
#include "framework/data/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/scene/SceneComponent.h"
#include "framework/scene/SceneEvents.h"
#include "framework/sound/SoundComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/procedures/ProcedureEnd.h"
#include "game/procedures/ProcedureMain.h"
#include "game/procedures/ProcedureMenu.h"
#include "game/run/CameraRigComponent.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/datatable/DRScene.h"

namespace frimble {

namespace Log = framework::Log;

namespace {
// Gives the event as TArgs only if it has that type and its user data is this very procedure,
// otherwise null. OnEnter passes itself as user data to LoadScene, so answers to loads requested
// elsewhere are ignored.
template <class TArgs>
const TArgs* AnswerTo(const framework::EventArgs& e, const ProcedureChangeScene* self) {
    const auto* args = dynamic_cast<const TArgs*>(&e);
    return args && args->UserData().template As<ProcedureChangeScene>() == self ? args : nullptr;
}
}  // namespace

// Keeps the event id together with the subscription id, since OnLeave needs both to unsubscribe.
// Without an event component nothing is stored.
void ProcedureChangeScene::Subscribe(int eventId, framework::EventHandler handler) {
    if (framework::EventComponent* events = GameEntry::Event.Get())
        subscriptions_.emplace_back(eventId, events->Subscribe(eventId, std::move(handler)));
}

void ProcedureChangeScene::OnEnter(framework::ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    using namespace framework;
    // The procedure is entered once per scene change, so a flag left true by the previous change
    // would let OnUpdate move on before the new scene has loaded.
    isChangeSceneComplete = false;
    // The handlers are in place before LoadScene is called, so an answer cannot arrive ahead of
    // its listener.
    Subscribe(LoadSceneSuccessEventArgs::EventId(), [this](const ObjectRef&, const EventArgs& e) {
        if (auto* args = AnswerTo<LoadSceneSuccessEventArgs>(e, this)) {
            Log::Info("Load scene '{0}' OK.", args->SceneAssetName());
            isChangeSceneComplete = true;
        }
    });
    Subscribe(LoadSceneFailureEventArgs::EventId(), [this](const ObjectRef&, const EventArgs& e) {
        if (auto* args = AnswerTo<LoadSceneFailureEventArgs>(e, this))
            Log::Error("Load scene '{0}' failure, error message '{1}'.", args->SceneAssetName(),
                       args->ErrorMessage());
    });
    Subscribe(LoadSceneUpdateEventArgs::EventId(), [this](const ObjectRef&, const EventArgs& e) {
        if (auto* args = AnswerTo<LoadSceneUpdateEventArgs>(e, this)) {
            char progress[32];
            // Progress is a fraction, so 0.256 is logged as "25.60%".
            std::snprintf(progress, sizeof progress, "%.2f%%", args->Progress() * 100.0f);
            Log::Info("Load scene '{0}' update, progress '{1}'.", args->SceneAssetName(), progress);
        }
    });
    Subscribe(LoadSceneDependencyAssetEventArgs::EventId(), [this](const ObjectRef&, const EventArgs& e) {
        if (auto* args = AnswerTo<LoadSceneDependencyAssetEventArgs>(e, this))
            Log::Info("Load scene '{0}' dependency asset '{1}', count '{2}/{3}'.", args->SceneAssetName(),
                      args->DependencyAssetName(), args->LoadedCount(), args->TotalCount());
    });

    // Must come before LoadScene: TearDown unloads each scene listed as loaded, and must not find
    // the new one among them.
    TearDown();

    const int nextSceneId = procedureOwner.GetDataValue<VarInt32>("NextSceneId", 0);
    DataTableComponent* tables = GameEntry::DataTable.Get();
    DataTable<DRScene>* sceneTable = tables ? tables->GetDataTable<DRScene>() : nullptr;
    const DRScene* row = sceneTable ? sceneTable->GetDataRow(nextSceneId) : nullptr;
    // A missing table ends up here just like a missing row. No load is requested, the completion
    // flag stays false and backgroundMusicId keeps its former value.
    if (!row) {
        Log::Warning("Can not load scene '{0}' from data table.", nextSceneId);
        return;
    }
    if (SceneComponent* scenes = GameEntry::Scene.Get())
        scenes->LoadScene(AssetUtility::GetSceneAsset(row->AssetName()), Constant::AssetPriority::SceneAsset,
                          ObjectRef(this));
    backgroundMusicId = row->BackgroundMusicId();
}

void ProcedureChangeScene::TearDown() {
    if (framework::SoundComponent* sound = GameEntry::Sound.Get()) {
        sound->StopAllLoadingSounds();
        // The "Music" group is left out on purpose of this list, as music that is already playing
        // carries on across scenes.
        for (const char* group : {"Sound", "UISound"})
            if (framework::SoundGroup* soundGroup = sound->GetSoundGroup(group))
                soundGroup->StopAllLoadedSounds();
    }
    if (framework::EntityComponent* entities = GameEntry::Entity.Get()) {
        entities->HideAllLoadingEntities();
        entities->HideAllLoadedEntities();
    }
    if (framework::UIComponent* ui = GameEntry::UI.Get()) {
        ui->CloseAllLoadingUIForms();
        if (framework::UIGroup* group = ui->GetUIGroup("Default"))
            for (framework::UIForm* form : group->GetAllUIForms())
                if (ui->IsValidUIForm(form))
                    ui->CloseUIForm(form);
    }
    if (CameraRigComponent* rig = GameEntry::CameraRig.Get())
        rig->ResetCameraCullingMask();
    if (framework::SceneComponent* scenes = GameEntry::Scene.Get()) {
        for (const std::string& name : scenes->GetLoadedSceneAssetNames()) {
            Log::Debug("Unload scene '{0}'.", name);
            scenes->UnloadScene(name);
        }
    }
    if (framework::BaseComponent* base = GameEntry::Base.Get())
        base->ResetNormalGameSpeed();
}

void ProcedureChangeScene::OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                    float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (!isChangeSceneComplete)
        return;
    // The id is the row id used in OnEnter. With 2, for example, the row of scene 2 was loaded and
    // ProcedureMain is entered now. An id without a case leaves this procedure active.
    switch (procedureOwner.GetDataValue<framework::VarInt32>("NextSceneId", 0)) {
        case 1:
            ChangeState<ProcedureMenu>(procedureOwner);
            break;
        case 2:
            ChangeState<ProcedureMain>(procedureOwner);
            break;
        case 3:
            ChangeState<ProcedureEnd>(procedureOwner);
            break;
        default:
            break;
    }
}

void ProcedureChangeScene::OnLeave(framework::ProcedureOwner& procedureOwner, bool isShutdown) {
    // The handlers capture this procedure, so they must not outlive the visit. Clearing the list
    // afterwards keeps the next entry from collecting stale ids.
    if (framework::EventComponent* events = GameEntry::Event.Get())
        for (const auto& [eventId, subscription] : subscriptions_)
            events->Unsubscribe(eventId, subscription);
    subscriptions_.clear();
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
}

}  // namespace frimble
