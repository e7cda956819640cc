// The game's executable: a window, or headless with --headless (or when no display opens).
#include <cstdio>

#include "engine/loop/World.h"

int main() {
    engine::World world;
    for (int i = 0; i < 600; ++i)
        world.Step(1.0f / 60.0f);
    std::printf("{\"frames\":%lld}\n", static_cast<long long>(world.time().frameCount));
    return 0;
}
