// The hidden spots of a form layout that open a panel the player does not see in normal play: each
// tap on the spot counts, and from the tenth on (the count above 9) the spot opens its form. While
// that form is open it opens once only, so further taps change nothing; the count starts again at
// 0 only when the spot's object becomes active again. OpenCopyright opens the rights notice (form
// 222), OpenDebug the test panel (form 233).
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "game/shell/ui/UIFormId.h"

namespace frimble {

class HiddenPanelOpener : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    static constexpr int kTapsBeforeOpening = 9;

    HiddenPanelOpener() { SetFrameMessages(0); }

    int ClickCount() const { return clickCount; }
    void OnOpenButtonClick();
    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    explicit HiddenPanelOpener(UIFormId panel) : panel_(panel) { SetFrameMessages(0); }
    void OnEnable() override { clickCount = 0; }

private:
    int clickCount = 0;
    UIFormId panel_ = UIFormId::Undefined;
};

class OpenCopyright final : public HiddenPanelOpener {
public:
    OpenCopyright() : HiddenPanelOpener(UIFormId::CopyrightForm) {}
};

class OpenDebug final : public HiddenPanelOpener {
public:
    OpenDebug() : HiddenPanelOpener(UIFormId::DebugFrom) {}
};

}  // namespace frimble
