// Base of every form of the game. It gives the form its own sorting canvas (ordered by group and
// place in the group, nested canvases keeping their authored offsets), a canvas group that fades
// the whole form in as it opens or resumes and out as it closes itself, a layout filling its
// group, texts taken from the dictionary (the authored text is the key), and a place to listen to
// hub events while open. Buttons inside it (CommonButton) call OnButtonClick with the handler name
// bound in the form's asset.
#pragma once

#include <string_view>
#include <vector>

#include "engine/async/Routine.h"
#include "framework/ui/UIFormLogic.h"
#include "game/services/AdTypes.h"
#include "game/shell/ui/UIFormId.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace frimble {

class BaseForm : public framework::UIFormLogic {
public:
    // Sorting steps between two forms of one group.
    static constexpr int DepthFactor = 10;
    // Seconds of the open and close fades.
    static constexpr float FadeTime = 0.3f;

    BaseForm() { SetFrameMessages(0); }

    // The sorting order the form's canvas has in its asset; the current one.
    int OriginalDepth() const { return originalDepth_; }
    int Depth() const;
    engine::CanvasGroup* CachedCanvasGroup() const { return m_CanvasGroup.Get(); }
    engine::Canvas* CachedCanvas() const { return m_CachedCanvas.Get(); }

    // Fades out over FadeTime and then closes; with `ignoreFade`, closes at once. Either way every
    // frame-stepped routine of the form stops first. A fading close of an inactive form does nothing.
    void Close(bool ignoreFade = false);
    // False while the form's object is active.
    bool IsEnd() const { return m_IsEnd; }

    void PlayUISound(int uiSoundId);
    void OpenCanvasInputMask();
    void CloseCanvasInputMask();
    // Interstitials are never waited for: every form hands this, which does nothing.
    static void OnInterstitialAdCallback(AdState adState) { (void)adState; }

    // A button of the form was clicked; `handler` is the name bound in the asset. False (warned
    // about by the button) when the form has no such handler.
    virtual bool OnButtonClick(std::string_view handler) {
        (void)handler;
        return false;
    }

protected:
    void OnInit(const framework::ObjectRef& userData) override;
    void OnOpen(const framework::ObjectRef& userData) override;
    void OnClose(bool isShutdown, const framework::ObjectRef& userData) override;
    void OnResume() override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;
    void OnEnable() override { m_IsEnd = false; }
    void OnDisable() override { m_IsEnd = true; }

    // While open: from OnOpen to OnClose.
    virtual void SubscribeEvent() {}
    virtual void UnsubscribeEvent() {}

    // Alpha 0, then a fade to 1 over `seconds`; with `killFirst` the running fades stop first.
    void FadeIn(float seconds, bool killFirst = true);
    // A fade of any canvas group of the form from its alpha now to `alpha` over `seconds`.
    static void FadeGroup(engine::CanvasGroup& group, float alpha, float seconds);
    // Opens the form of `next` (no user data) and closes this one at once.
    void OpenInsteadOfThis(UIFormId next);

private:
    void LocalizeTexts();
    engine::Routine CloseCo(float duration);

    engine::WeakRef<engine::Canvas> m_CachedCanvas;
    engine::WeakRef<engine::CanvasGroup> m_CanvasGroup;
    std::vector<engine::Canvas*> m_CachedCanvasContainer;
    int originalDepth_ = 0;
    bool m_IsEnd = true;
};

}  // namespace frimble
