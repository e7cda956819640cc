/*
 * Maps form ids to assets through table UIForm and passes the work on to the form manager. Opening
 * and finding both go through Row and build the same asset path, so a form opened by id is found
 * again by that id. The two fades are coroutines that hold only weak references, so they end
 * quietly when their target is destroyed.
 */
#include "game/shell/ui/UIExtension.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/loop/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "framework/core/Log.h"
#include "framework/data/DataTableComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/datatable/DRUIForm.h"
#include "game/shell/procedure/ProcedureBase.h"

namespace frimble::UIExtension {

namespace {

// A missing table component, a missing table and a missing row all give null, so OpenUIForm logs
// the same warning for each.
const DRUIForm* Row(int uiFormId) {
    framework::DataTableComponent* tables = GameEntry::DataTable.Get();
    framework::DataTable<DRUIForm>* table = tables ? tables->GetDataTable<DRUIForm>() : nullptr;
    return table ? table->GetDataRow(uiFormId) : nullptr;
}

}  // namespace

std::optional<int> OpenUIForm(framework::UIComponent& ui, UIFormId uiFormId, framework::ObjectRef userData) {
    return OpenUIForm(ui, static_cast<int>(uiFormId), std::move(userData));
}

std::optional<int> OpenUIForm(framework::UIComponent& ui, int uiFormId, framework::ObjectRef userData) {
    const DRUIForm* row = Row(uiFormId);
    if (!row) {
        framework::Log::Warning("Can not load UI form '{0}' from data table.", uiFormId);
        return std::nullopt;
    }
    std::string asset = AssetUtility::GetUIFormAsset(row->AssetName());
    // A form that is still loading counts as well; otherwise two quick requests would both pass
    // before the first one is open.
    if (!row->AllowMultiInstance() && (ui.IsLoadingUIForm(asset) || ui.HasUIForm(asset)))
        return std::nullopt;
    int serialId = ui.OpenUIForm(asset, row->UIGroupName(), Constant::AssetPriority::UIFormAsset,
                                 row->PauseCoveredUIForm(), std::move(userData));
    // The form manager's 0 becomes none, so callers have one failure value to test. OpenCoinFly
    // relies on it to release its argument.
    if (serialId == 0)
        return std::nullopt;
    return serialId;
}

framework::UIFormLogic* GetUIForm(framework::UIComponent& ui, int uiFormId, const std::string& uiGroupName) {
    const DRUIForm* row = Row(uiFormId);
    if (!row)
        return nullptr;
    std::string asset = AssetUtility::GetUIFormAsset(row->AssetName());
    framework::UIForm* form = nullptr;
    // The asset path is the search key in both branches; a group name only narrows where to look.
    if (uiGroupName.empty()) {
        form = ui.GetUIForm(asset);
    } else {
        framework::UIGroup* group = ui.GetUIGroup(uiGroupName);
        if (!group)
            return nullptr;
        form = group->GetUIForm(asset);
    }
    return form ? form->Logic() : nullptr;
}

bool HasUIForm(framework::UIComponent& ui, int uiFormId, const std::string& uiGroupName) {
    return GetUIForm(ui, uiFormId, uiGroupName) != nullptr;
}

void CloseUIForm(framework::UIComponent& ui, framework::UIFormLogic& uiForm) {
    if (ui.IsValidUIForm(&uiForm.UIForm()))
        ui.CloseUIForm(&uiForm.UIForm());
}

void OpenDialog(framework::UIComponent& ui, const DialogParams& dialogParams) {
    framework::ProcedureComponent* procedures = GameEntry::Procedure.Get();
    // The cast gives null when no procedure runs or when it is not one of the game's own. The
    // request is then dropped, and neither its confirm nor its cancel action runs.
    auto* current = procedures ? dynamic_cast<ProcedureBase*>(procedures->CurrentProcedure()) : nullptr;
    if (current && current->UseNativeDialog())
        OpenNativeDialog(ui, dialogParams);
}

void OpenNativeDialog(framework::UIComponent&, const DialogParams& dialogParams) {
    // The action runs before the call returns. The test is needed because calling an empty
    // std::function throws.
    if (dialogParams.OnClickConfirm)
        dialogParams.OnClickConfirm(dialogParams.UserData);
}

engine::Routine FadeToAlpha(engine::WeakRef<engine::CanvasGroup> canvasGroup, float alpha, float duration) {
    if (!canvasGroup)
        co_return;
    float time = 0;
    const float from = canvasGroup->alpha();
    // A duration of 0 or less skips the loop, and with it the division by duration.
    while (time < duration) {
        time += engine::Time::deltaTime();
        // The canvas group may have been destroyed while the routine was suspended, so the
        // reference is tested again after each wait.
        if (!canvasGroup)
            co_return;
        // Clamping keeps a long last frame from overshooting. From 0 to 1 over 0.5 seconds with
        // 0.25 second frames, the alphas are 0.5 and 1.
        canvasGroup->set_alpha(engine::Mathf::Lerp(from, alpha, engine::Mathf::Clamp01(time / duration)));
        co_yield engine::WaitForEndOfFrame{};
    }
    if (canvasGroup)
        canvasGroup->set_alpha(alpha);
}

// Steps like FadeToAlpha, with the same tests after each wait. From 10 to 20 over 2 seconds with
// half-second frames, the slider shows 12.5, 15, 17.5 and 20.
engine::Routine SmoothValue(engine::WeakRef<engine::Slider> slider, float value, float duration) {
    if (!slider)
        co_return;
    float time = 0;
    const float from = slider->value();
    while (time < duration) {
        time += engine::Time::deltaTime();
        if (!slider)
            co_return;
        slider->set_value(engine::Mathf::Lerp(from, value, engine::Mathf::Clamp01(time / duration)));
        co_yield engine::WaitForEndOfFrame{};
    }
    if (slider)
        slider->set_value(value);
}

}  // namespace frimble::UIExtension
