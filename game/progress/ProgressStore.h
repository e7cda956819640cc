// Writes a player's progress value to the settings store and saves the store at once, so a change
// is on disk before anyone hears of it. The store's save is atomic; a missing store is reported.
#pragma once

#include <vector>

namespace frimble::ProgressStore {

// Each answers whether the store took the value and saved it.
bool SaveInt(const char* key, int value);
// Kept as the compact JSON text of the list ("[3,5]") through the game's JSON helper.
bool SaveList(const char* key, const std::vector<int>& list);

}  // namespace frimble::ProgressStore
