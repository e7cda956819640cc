// The top bar, open through the main scene: the wallet's coins (kept up to date by the coin event),
// the level, the sound and vibration switches, and the coin icon that flying coins aim at (its
// world position goes to the data node "UI.CoinFlyEndPos" at every opening).
#pragma once

#include "engine/core/Object.h"
#include "framework/event/EventArgs.h"
#include "game/ui/BaseForm.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace frimble {

class ConstantForm final : public BaseForm {
public:
    engine::WeakRef<engine::Text> coinText;
    engine::WeakRef<engine::Text> levelText;
    engine::WeakRef<engine::Image> vibrationImage;
    engine::WeakRef<engine::Image> soundImage;
    engine::WeakRef<engine::Transform> coinFlyEnd;

    void SetCoin(int coin);
    void OnVibrationButtonClick();
    void OnSoundButtonClick();
    bool OnButtonClick(std::string_view handler) override;

protected:
    void OnOpen(const framework::ObjectRef& userData) override;
    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

private:
    void OnCoinChanged(const framework::ObjectRef& sender, const framework::EventArgs& e);
    bool subscribed_ = false;
};

}  // namespace frimble
