// The skin shop, opened from the menu: two tabs (cone skins and top skins), each a scrolling grid
// of the family's skins three to a row in shop order, where an owned skin is worn with a tap and a
// locked one is bought with coins. The wallet stands at the top and follows the coin event; a 3D
// preview of the worn skin of the open tab stands in front of the form, replaced whenever the worn
// skin or the tab changes. Closing announces both worn skins to the level behind the menu.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "framework/event/EventArgs.h"
#include "game/ui/BaseForm.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace frimble {

class SkinScrollerController;

class ChooseSkinForm final : public BaseForm {
public:
    // The open tab.
    enum class ButtonState : uint8_t { None = 0, Lower = 1, Upper = 2 };
    static constexpr float kPreviewScale = 0.2f;

    engine::WeakRef<SkinScrollerController> scrollerController;
    // Five pictures themed by the tab: background, two ray bursts, podium and the grid's frame.
    std::vector<engine::WeakRef<engine::Image>> changeImageGroup;
    engine::WeakRef<engine::Transform> createSkinPoint;
    engine::WeakRef<engine::Text> coinText;

    ButtonState State() const { return buttonState; }
    // The entity id of the preview shown last, 0 when none.
    int OldSkinEntityId() const { return oldSkinEntityId; }

    void InitField();
    void UpdateCoin();
    void UpdateCoin(int value);
    void UpdateScroller();
    // The preview of the worn skin of the open tab.
    void RefreshSkin();
    void ShowSkinModel(int entityId);
    // Wears the skin `id` of the open tab's family (saved) and shows its preview; the worn skin
    // already: nothing.
    void ChooseSkin(int id);
    void OnChooseSkinButtonClick(int id);
    void OnLowerButtonClick();
    void OnUpperButtonClick();
    void UpdateTheme();
    void OnCloseButtonClick();
    bool OnButtonClick(std::string_view handler) override;

protected:
    void OnOpen(const framework::ObjectRef& userData) override;
    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

private:
    void SwitchTab(ButtonState state);
    void OnCoinChange(const framework::ObjectRef& sender, const framework::EventArgs& e);

    ButtonState buttonState = ButtonState::Lower;
    int oldSkinEntityId = 0;
};

}  // namespace frimble
