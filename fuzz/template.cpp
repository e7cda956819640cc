// Object templates and scenes: the template compiler over every component the game registers.
#include <string>

#include "engine/EngineRegistration.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "framework/FrameworkRegistration.h"
#include "fuzz/FuzzSupport.h"
#include "game/root/RegisterGameShellComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::ComponentRegistry registry = [] {
        fuzz::QuietLogs();
        engine::ComponentRegistry r;
        engine::RegisterEngineComponents(r);
        framework::RegisterFrameworkComponents(r);
        frimble::RegisterGameShellComponents(r);
        return r;
    }();
    std::string error;
    engine::TemplatePtr compiled =
        engine::CompileTemplateText(fuzz::AsText(data, size), "fuzz.template", registry, &error);
    if (!compiled)
        return 0;
    // Every object's parent comes before it, and each names a path.
    const auto& objects = compiled->objects();
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].parent >= static_cast<int>(i))
            __builtin_trap();
        (void)compiled->PathOf(i);
    }
    return 0;
}
