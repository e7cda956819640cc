// The best score, persisted: it only ever rises.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class ScoreComponent : public framework::FrameworkComponent {
public:
    ScoreComponent() { SetFrameMessages(0); }

    int BestScore() const { return bestScore; }
    // Keeps and saves `score` only when it beats the best; anything else writes nothing.
    void SetBestScore(int score);
    void SetBestScore() {}

private:
    int bestScore = 0;
};

}  // namespace frimble
