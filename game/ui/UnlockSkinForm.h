// The skin reward form: it offers the skin that the skin progress has just filled, as a 3D preview
// in a frame themed for its family (yellow for cones, blue for tops). On level 1 the skin is free
// (a free claim button and no close button); from level 2 the claim plays a rewarded advert and a
// close button stands beside it. Claiming owns and wears the skin and moves the progress target on;
// closing skips a cone skin (it stays locked, the target moves on) and grants a top skin all the
// same. The success form opens it with itself as user data and gets its hidden parts back when the
// offer ends. An offer ends once: after a claim or a close, the buttons and a late advert result do
// nothing, and a preview that had not yet appeared is not shown or is hidden as it appears.
#pragma once

#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "framework/core/ObjectRef.h"
#include "game/ui/BaseForm.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace frimble {

class UnlockSkinForm final : public BaseForm {
public:
    static constexpr int kOpenSound = 10;
    static constexpr int kPreviewDelayMilliseconds = 200;
    static constexpr float kUpperPreviewScale = 0.16f;
    static constexpr float kLowerPreviewScale = 0.2f;

    // A layout picture; the form does not change it.
    engine::WeakRef<engine::Image> skinImage;
    // Where the preview stands.
    engine::WeakRef<engine::Transform> createSkinPoint;
    // Child 0: the advert claim button; child 1: the free claim button.
    engine::WeakRef<engine::Transform> claimButtonGroup;
    // The close button; it carries a canvas group.
    engine::WeakRef<engine::Transform> closeButton;
    // The four themed frame pictures.
    std::vector<engine::WeakRef<engine::Image>> changeImageGroup;

    // The opening user data: the success form, or none.
    const framework::ObjectRef& CurrentUserData() const { return currentUserData; }
    // The entity id of this opening's preview, 0 before it is asked for.
    int PreviewEntityId() const { return previewEntityId; }
    // Whether a claim or a close has ended this opening's offer.
    bool IsOfferEnded() const { return offerEnded; }

    void OnClaimButtonClick();
    void OnClaimFreeButtonClick();
    void OnCloseButtonClick();
    // Leaves the result screen for the next level (the layout may bind it).
    void EnterNextLevel();
    // The claim advert's result; the free claim and the close of a top offer call it with PlayComplete.
    void OnClaimCallback(AdState adState);
    bool OnButtonClick(std::string_view handler) override;

protected:
    void OnOpen(const framework::ObjectRef& userData) override;
    void OnClose(bool isShutdown, const framework::ObjectRef& userData) override;

private:
    void ApplyTheme(int target);
    void ShowButtons(bool free);
    // Ends the offer: closes, hides the preview and gives the success form its parts back.
    void EndOffer();
    void ShowPreview();
    static engine::Task<void> ShowPreviewLater(engine::WeakRef<UnlockSkinForm> self, int opening);

    framework::ObjectRef currentUserData;
    int previewEntityId = 0;
    int opening = 0;  // counts openings, so that a late preview step knows its own
    bool offerEnded = false;
};

}  // namespace frimble
