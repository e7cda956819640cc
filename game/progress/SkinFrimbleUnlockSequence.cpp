/*
 * Changes the unlock target and its percent in memory first, since the save methods write whatever
 * the fields hold at that moment.
 */
#include "game/progress/SkinFrimbleUnlockSequence.h"

#include <algorithm>

#include "game/progress/Counter.h"
#include "game/progress/ProgressStore.h"
#include "game/shell/Constant.h"

namespace frimble {

void SkinFrimbleUnlockSequence::SaveUnlockingIndex() {
    ProgressStore::SaveInt(Constant::Setting::SkinFrimbleUnlockingId, unlockingIndex);
}

void SkinFrimbleUnlockSequence::SaveUnlockingPercent() {
    ProgressStore::SaveInt(Constant::Setting::SkinFrimbleUnlockingPercent, unlockingPercent);
}

void SkinFrimbleUnlockSequence::AddUnlockingPercent() {
    // The cap comes after the addition, so with steps of 40 the percent runs 0, 40, 80, 100 and
    // then stays at 100.
    unlockingPercent = std::min(Counter::Add(unlockingPercent, Constant::Game::SkinAddPercent), 100);
    SaveUnlockingPercent();
}

void SkinFrimbleUnlockSequence::SetNextIndex(int index) {
    unlockingIndex = index;
    SaveUnlockingIndex();
    unlockingPercent = 0;
    SaveUnlockingPercent();
}

}  // namespace frimble
