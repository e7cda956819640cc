/*
 * Times a scene change and drives its cover: Tick opens the cover once per request and counts
 * towards the change, FadeOutCover closes it afterwards.
 */
#include "game/procedures/SceneChangeTimer.h"

#include "framework/ui/UIComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/SceneChangeForm.h"

namespace frimble {

bool SceneChangeTimer::Tick(float elapseSeconds) {
    changeStartSeconds += elapseSeconds;
    if (!changeStart) {
        changeStart = true;
        if (framework::UIComponent* ui = GameEntry::UI.Get())
            UIExtension::OpenUIForm(*ui, UIFormId::SceneChangeForm);
    }
    // Stays true in later frames until Reset: with a 0.2 s wait, frames of 0.15 s give 0.15
    // (false), 0.30 (true), 0.45 (true).
    return changeStartSeconds >= Constant::Time::SceneOutSeconds;
}

void SceneChangeTimer::FadeOutCover() {
    framework::UIComponent* ui = GameEntry::UI.Get();
    if (!ui)
        return;
    if (auto* cover = dynamic_cast<SceneChangeForm*>(UIExtension::GetUIForm(*ui, UIFormId::SceneChangeForm)))
        cover->CloseEffectTask().Forget();
}

}  // namespace frimble
