// The result screen of a lost run, over the input mask. Its opening counts the failure of the shown
// level and reports it (and, the first time, that it was the first), then runs a four-second
// countdown ring beside the revive button: the ring empties step by step while the seconds left
// count down from 3 to 0, and when it has run out nothing more happens. The revive button plays a
// rewarded advert; only one played to the end closes this form and the input mask, uncovering the
// run screen (the run itself stays ended). The continue button replays the same level through the
// menu.
#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "game/ui/BaseForm.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace frimble {

class GameFailedForm final : public BaseForm {
public:
    // The countdown: 200 steps of 0.02 s of game time; step i fills the ring to i × 0.005 and shows
    // i / 50 seconds (whole numbers).
    static constexpr int kCountdownSteps = 200;
    static constexpr float kStepSeconds = 0.02f;
    static constexpr float kFillPerStep = 0.005f;
    static constexpr int kStepsPerSecond = 50;
    static constexpr int kFailedSound = 10102;

    engine::WeakRef<engine::Image> countdownImage;
    engine::WeakRef<engine::Text> countdownText;

    // The step shown `seconds` of game time after the opening: 199 at first, 0 from 3.98 s on.
    static int CountdownStepAt(float seconds);
    // The step the ring shows now; 0 once the countdown has run out.
    int CountdownStep() const { return countdownStep; }
    bool IsCountingDown() const { return countingDown; }

    void OnContinueButtonClick();
    void OnReviveButtonClick();
    // The revive advert's result: only PlayComplete closes the form and the input mask.
    void OnGetReviveButtonCallback(AdState adState);
    void PlayFailedSound();
    bool OnButtonClick(std::string_view handler) override;

protected:
    void OnOpen(const framework::ObjectRef& userData) override;
    void OnClose(bool isShutdown, const framework::ObjectRef& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void MissionFailed();
    void ShowCountdownStep(int step);

    // Game time since the opening, counted while the countdown runs. The ring follows it rather
    // than counting one step per wait, so the countdown lasts four seconds at any frame rate.
    float countdownSeconds = 0;
    int countdownStep = 0;
    bool countingDown = false;
};

}  // namespace frimble
