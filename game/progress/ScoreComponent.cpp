/*
 * Raises the best score in memory and then in the settings; with a best of 50, another 50 writes
 * nothing and 51 is saved.
 */
#include "game/progress/ScoreComponent.h"

#include "game/progress/ProgressStore.h"
#include "game/shell/Constant.h"

namespace frimble {

void ScoreComponent::SetBestScore(int score) {
    if (score <= bestScore)
        return;
    bestScore = score;
    ProgressStore::SaveInt(Constant::Setting::BestScore, score);
}

}  // namespace frimble
