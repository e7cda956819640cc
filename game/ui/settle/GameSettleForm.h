// The star settle screen of a level: the level number and the player's star total, the level's
// stars revealed one by one (each with a sound and a light pulse), then the prize, next-level and
// retry buttons one after another. Back, next and retry return through the end procedure to the
// menu (next and back with the next level); the prize button opens the lucky draw over this form
// after a rewarded advert played to the end. The next level is stored as soon as the form opens.
#pragma once

#include <string_view>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "game/ui/BaseForm.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace frimble {

class GameSettleForm final : public BaseForm {
public:
    static constexpr int kStarSound = 2;
    static constexpr int kFirstStarDelayMilliseconds = 50;
    static constexpr int kStarStepMilliseconds = 350;
    static constexpr int kAfterStarsMilliseconds = 350;
    static constexpr int kNextLevelButtonDelayMilliseconds = 750;
    static constexpr int kRetryButtonDelayMilliseconds = 150;
    static constexpr float kShowButtonSeconds = 0.2f;

    engine::WeakRef<engine::Text> levelText;
    engine::WeakRef<engine::Text> starText;
    std::vector<engine::WeakRef<engine::Transform>> starGroup;
    engine::WeakRef<engine::Transform> prizeTrans;
    engine::WeakRef<engine::Transform> nextLevelTrans;
    engine::WeakRef<engine::Transform> retryTrans;

    // The stars earned in the level: the data node "Star.CurrentLevelCount", 0 when unset.
    static int GetStarCount();
    // Whether a button has already taken the player on.
    bool IsLeaving() const { return isLeaving; }

    void OnBackButtonClick();
    void OnNextLevelButtonClick();
    void OnRetryButtonClick();
    void OnPrizeButtonClick();
    void OnPrizeAdsCallback(AdState adState);
    bool OnButtonClick(std::string_view handler) override;

protected:
    void OnOpen(const framework::ObjectRef& userData) override;
    void OnClose(bool isShutdown, const framework::ObjectRef& userData) override;

private:
    void InitLevel();
    void InitStar();
    // The lucky-draw prompt, on the first level when the node "Level.FirstComplete" is true.
    void OpenForcePrizeForm();
    // Leaves once through the end procedure; false (nothing done) when a button already has.
    bool Leave(bool nextLevel, bool skipMenu);
    static engine::Task<void> ShowAllForm(engine::WeakRef<GameSettleForm> self);

    bool isLeaving = false;
    engine::CancellationTokenSource cts;
};

}  // namespace frimble
