// Under the leak checker only: keeps Mesa's software GL driver mapped for the whole run. The driver
// holds a few static allocations that it frees by being unloaded; once unmapped they read as leaks
// of an unknown module, which would fail every GL test without being ours.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

namespace {

__attribute__((constructor)) void KeepGlDriverLoaded() {
    const char* const paths[] = {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                 "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
                                 "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"};
    for (const char* path : paths)
        if (dlopen(path, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE))
            return;
}

}  // namespace
#endif
