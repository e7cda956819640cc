/*
 * Holds the base behaviour of a form, in which the object's activity follows two flags. Opening
 * sets the available flag and then shows the object, closing hides it and then drops the flag, and
 * between them SetVisible passes on only real changes.
 */
#include "framework/ui/UIFormLogic.h"

#include "engine/scene/GameObject.h"
#include "framework/core/Log.h"

namespace framework {

engine::GameObject* UIForm::Handle() const {
    return logic_ ? &logic_->gameObject() : nullptr;
}

const std::string& UIFormLogic::Name() const {
    return gameObject().name();
}

void UIFormLogic::SetVisible(bool visible) {
    if (!available_) {
        Log::Warning("UI form '{0}' is not available.", Name());
        return;
    }
    if (visible_ == visible)
        return;
    visible_ = visible;
    InternalSetVisible(visible);
}

void UIFormLogic::OnInit(const ObjectRef& userData) {
    (void)userData;
    cachedTransform_ = &transform();
    originalLayer_ = gameObject().layer();
}

void UIFormLogic::OnOpen(const ObjectRef& userData) {
    (void)userData;
    // Set first, since SetVisible refuses a form that is not available.
    available_ = true;
    SetVisible(true);
}

void UIFormLogic::OnClose(bool isShutdown, const ObjectRef& userData) {
    (void)isShutdown;
    (void)userData;
    gameObject().SetLayerRecursively(originalLayer_);
    // Hidden while still available, or SetVisible would refuse and leave the object active.
    SetVisible(false);
    available_ = false;
}

void UIFormLogic::InternalSetVisible(bool visible) {
    gameObject().SetActive(visible);
}

void UIFormLogic::ReportException(const char* callback, const char* what) const {
    Log::Error("UI form '[{0}]{1}' {2} with exception '{3}'.", form_.serialId_, form_.assetName_, callback,
               what);
}

}  // namespace framework
