// A request to start the game afresh in the same process and window (the settings panel's language
// change asks for one). The executable reads it after every frame, tears the world down and builds
// a new one; whoever runs the frame loop clears it.
#pragma once

namespace frimble::GameRestart {

void Request();
bool Requested();
void Clear();

}  // namespace frimble::GameRestart
