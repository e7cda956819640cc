// The tap-to-start layer over the level: a tap that does not begin on a button starts the run
// (once per opening); its buttons open the skin shop and the settings. Its opening hides the splash
// and starts the background music.
#pragma once

#include "game/ui/BaseForm.h"

namespace frimble {

class MenuMainForm final : public BaseForm {
public:
    void OnStartButtonClick();
    void OnChooseSkinButtonClick();
    void OnSettingButtonClick();
    // Music 1, unless the data node "Music.IsPlaying" says it plays already.
    void PlayMusic();
    void InitField() { isIgnoreStart = false; }
    void InitComponent() {}
    bool IsIgnoreStart() const { return isIgnoreStart; }

    bool OnButtonClick(std::string_view handler) override;

protected:
    void OnOpen(const framework::ObjectRef& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    // Set once a start is accepted, so that the run hears one start per opening.
    bool isIgnoreStart = false;
};

}  // namespace frimble
