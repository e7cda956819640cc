/*
 * Keeps the hint count in memory and in the settings. Adding and subtracting both hand their
 * result to InitHintCount, so every change made through these methods is saved, the starting value
 * included.
 */
#include "game/progress/StockComponent.h"

#include "game/progress/Counter.h"
#include "game/progress/ProgressStore.h"
#include "game/shell/Constant.h"

namespace frimble {

void StockComponent::InitHintCount(int tempHintCount) {
    hintCount = tempHintCount;
    SaveHintCount();
}

void StockComponent::AddHintCount(int count) {
    InitHintCount(Counter::Add(hintCount, count));
}

void StockComponent::SubHintCount(int count) {
    InitHintCount(Counter::Sub(hintCount, count));
}

void StockComponent::SaveHintCount() {
    ProgressStore::SaveInt(Constant::Setting::StockHint, hintCount);
}

}  // namespace frimble
