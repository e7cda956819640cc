/*
 * In AddressSanitizer builds, opens the first software GL driver found under a few Linux library
 * paths and never closes it; in other builds the function is empty.
 */
#include "platform/sdl/KeepGlDriverLoaded.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

namespace platform::sdl {

void KeepGlDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    // The static's initialiser runs once, so opening further windows does not load the driver
    // again.
    static const bool kept = [] {
        const char* const paths[] = {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                     "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
                                     "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"};
        for (const char* path : paths)
            if (dlopen(path, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE))
                return true;
        return false;
    }();
    (void)kept;
#endif
}

}  // namespace platform::sdl
