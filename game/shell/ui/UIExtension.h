// The one door through which the game opens forms: by UIFormId (or its number), through the row of
// table UIForm that names the asset, the form group and the form's flags. Also finding and closing
// forms by id, the dialog request, and two frame-stepped fades. Every operation takes the form
// manager first.
#pragma once

#include <optional>
#include <string>

#include "engine/async/Routine.h"
#include "framework/core/ObjectRef.h"
#include "game/shell/ui/DialogParams.h"
#include "game/shell/ui/UIFormId.h"

namespace engine {
class CanvasGroup;
class Slider;
}  // namespace engine

namespace framework {
class UIComponent;
class UIFormLogic;
}  // namespace framework

namespace frimble::UIExtension {

// The serial id of the opening, or none: no row for the id (warned about), or a form that allows
// one instance only and is loading or open already (silently).
std::optional<int> OpenUIForm(framework::UIComponent& ui, UIFormId uiFormId,
                              framework::ObjectRef userData = {});
std::optional<int> OpenUIForm(framework::UIComponent& ui, int uiFormId, framework::ObjectRef userData = {});

// The first open form of that id's asset; an empty group name searches every group, an unknown
// group gives null, as does an id without a row.
framework::UIFormLogic* GetUIForm(framework::UIComponent& ui, int uiFormId,
                                  const std::string& uiGroupName = {});
inline framework::UIFormLogic* GetUIForm(framework::UIComponent& ui, UIFormId uiFormId,
                                         const std::string& uiGroupName = {}) {
    return GetUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
}
bool HasUIForm(framework::UIComponent& ui, int uiFormId, const std::string& uiGroupName = {});
inline bool HasUIForm(framework::UIComponent& ui, UIFormId uiFormId, const std::string& uiGroupName = {}) {
    return HasUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
}

// Closes the form at once (nothing when it is not open).
void CloseUIForm(framework::UIComponent& ui, framework::UIFormLogic& uiForm);

// While the current procedure uses native dialogs the request confirms itself (OpenNativeDialog);
// otherwise nothing happens at all.
void OpenDialog(framework::UIComponent& ui, const DialogParams& dialogParams);
// Runs the confirm action with the request's user data, when there is one; shows nothing.
void OpenNativeDialog(framework::UIComponent& ui, const DialogParams& dialogParams);

// Linear fades over `duration` seconds of game time, from the value the routine first reads; 0 or
// less sets the target at once. Start them on a behaviour (Behaviour::StartRoutine).
engine::Routine FadeToAlpha(engine::WeakRef<engine::CanvasGroup> canvasGroup, float alpha, float duration);
engine::Routine SmoothValue(engine::WeakRef<engine::Slider> slider, float value, float duration);

}  // namespace frimble::UIExtension
