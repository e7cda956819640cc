// The resource version list of the updatable mode.
#include <string>

#include "framework/resource/VersionList.h"
#include "fuzz/FuzzSupport.h"

// Any bytes are taken as list text. A refused input must come with an error message, and an
// accepted one may hold only named resources of non-negative length.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto list = framework::VersionList::Parse(fuzz::AsText(data, size), &error);
    if (!list && error.empty())
        __builtin_trap();
    if (list)
        for (const auto& resource : list->resources)
            if (resource.name.empty() || resource.length < 0)
                __builtin_trap();
    return 0;
}
