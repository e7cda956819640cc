// The three-star offer after a level: the stars earned are shown and a rewarded advert played to
// the end raises them to three; the close button appears after two seconds. Either way leads on to
// the skin reward form, and every close records the level's stars ("Star.CurrentLevelCount") for
// the current level. A level that already holds three stars, or a result of three, skips the
// offer at once.
#pragma once

#include <string_view>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "game/ui/BaseForm.h"

namespace engine {
class Transform;
}

namespace frimble {

class Collect3StarForm final : public BaseForm {
public:
    static constexpr int kBestStarCount = 3;
    static constexpr int kShowCloseMilliseconds = 2000;
    static constexpr float kCloseFadeSeconds = 0.5f;

    std::vector<engine::WeakRef<engine::Transform>> starGroup;
    // The close button, with a canvas group for its fade.
    engine::WeakRef<engine::Transform> closeTrans;

    // Whether the current level's entry already holds three stars.
    static bool IsCurrentLevelHaveBestStar();

    void OnCollectButtonClick();
    void OnCollectAdsCallback(AdState adState);
    void OnCloseButtonClick() { OpenNextForm(); }
    bool OnButtonClick(std::string_view handler) override;

protected:
    void OnOpen(const framework::ObjectRef& userData) override;
    void OnClose(bool isShutdown, const framework::ObjectRef& userData) override;

private:
    // Nothing to offer: straight on to the skin reward form.
    bool SkipJudge();
    void InitStarCount();
    // Opens the skin reward form and closes this one at once.
    void OpenNextForm();
    static engine::Task<void> ShowClose(engine::WeakRef<Collect3StarForm> self);

    engine::CancellationTokenSource cts;
};

}  // namespace frimble
