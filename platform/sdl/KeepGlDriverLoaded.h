// Under the leak checker only: keeps Mesa's software GL driver mapped for the whole run. The driver
// holds a few static allocations that it frees by being unloaded; once unmapped they read as leaks
// of an unknown module, which would fail every GL run without being ours. Does nothing otherwise.
#pragma once

namespace platform::sdl {

void KeepGlDriverLoaded();

}  // namespace platform::sdl
