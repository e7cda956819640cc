// Tells the analytics services when the application is paused (the window loses the focus or is
// minimised) or resumed while a run is in play, and marks the first pause and resume of a level's
// first start. The pause count starts again at every run start.
#pragma once

#include "engine/scene/Behaviour.h"
#include "framework/core/ObjectRef.h"

namespace framework {
class EventArgs;
}

namespace frimble {

class ApplicationEvent : public engine::Behaviour {
public:
    ApplicationEvent() { SetFrameMessages(0); }

    int PauseCount() const { return pauseCount; }

    void OnApplicationPause(bool pauseStatus) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnGameStart(const framework::ObjectRef& sender, const framework::EventArgs& e);

    int pauseCount = 0;
    bool subscribed_ = false;
};

}  // namespace frimble
