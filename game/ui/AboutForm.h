// The framework's sample credits: the content scrolls up from below the screen at m_ScrollSpeed
// units a second of game time and starts again once it has passed the top, with music 3 playing
// while the form is open and music 1 again after it.
#pragma once

#include "engine/core/Object.h"
#include "game/ui/BaseForm.h"

namespace engine {
class RectTransform;
}

namespace frimble {

class AboutForm final : public BaseForm {
public:
    engine::WeakRef<engine::RectTransform> m_Transform;
    float m_ScrollSpeed = 1.0f;

    // Where the content starts: the canvas scaler's reference width × −0.5 × screen height / width;
    // 0 without a scaler.
    float InitPosition() const { return m_InitPosition; }

protected:
    void OnInit(const framework::ObjectRef& userData) override;
    void OnOpen(const framework::ObjectRef& userData) override;
    void OnClose(bool isShutdown, const framework::ObjectRef& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    float m_InitPosition = 0.0f;
};

}  // namespace frimble
