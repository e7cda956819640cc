// Leaving a result screen for the next level: "Game.SkipMenu" is written, the main procedure goes
// back to the menu (which leads straight into the main scene) and the level advances by one.
#pragma once

namespace frimble::NextLevel {

void GoToNextLevel();

}  // namespace frimble::NextLevel
