#include "game/shell/GameRestart.h"

#include <atomic>

namespace frimble::GameRestart {

namespace {
std::atomic<bool> g_requested{false};
}

void Request() {
    g_requested = true;
}
bool Requested() {
    return g_requested;
}
void Clear() {
    g_requested = false;
}

}  // namespace frimble::GameRestart
