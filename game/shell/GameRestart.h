// A request to start the game afresh in the same process and window (the settings panel's language
// change asks for one). The executable reads it after every frame, tears the world down and builds
// a new one; whoever runs the frame loop clears it. Beside it, a request to leave the application,
// which the executable meets as it meets a closed window.
#pragma once

namespace frimble::GameRestart {

void Request();
bool Requested();
void Clear();

void RequestQuit();
bool QuitRequested();

}  // namespace frimble::GameRestart
