/*
 * Keeps two process-wide atomic flags that are raised by request and polled by the frame loop;
 * only the restart flag can be lowered again.
 */
#include "game/shell/GameRestart.h"

#include <atomic>

namespace frimble::GameRestart {

namespace {
std::atomic<bool> g_requested{false};
std::atomic<bool> g_quitRequested{false};
}  // namespace

void Request() {
    g_requested = true;
}
bool Requested() {
    return g_requested;
}
void Clear() {
    g_requested = false;
}

void RequestQuit() {
    g_quitRequested = true;
}
bool QuitRequested() {
    return g_quitRequested;
}

}  // namespace frimble::GameRestart
