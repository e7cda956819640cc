// The platform this build was compiled for, from the compiler's predefined macros, and its name.
#pragma once

#include <string_view>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace frimble {

enum class BuildPlatform { Windows, MacOS, IOS, Android, Linux, Other };

// The order of the tests matters: Android compilers define __linux__ too, and __APPLE__ is set for
// iOS as well as macOS, so the narrower test comes first in both pairs.
constexpr BuildPlatform CurrentBuildPlatform() {
#if defined(_WIN32)
    return BuildPlatform::Windows;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return BuildPlatform::IOS;
#elif defined(__APPLE__)
    return BuildPlatform::MacOS;
#elif defined(__ANDROID__)
    return BuildPlatform::Android;
#elif defined(__linux__)
    return BuildPlatform::Linux;
#else
    return BuildPlatform::Other;
#endif
}

constexpr std::string_view BuildPlatformName(BuildPlatform platform) {
    // There is no default label, so a compiler can warn when a new platform lacks a name; Other
    // and out-of-range values reach the final return.
    switch (platform) {
        case BuildPlatform::Windows:
            return "Windows";
        case BuildPlatform::MacOS:
            return "MacOS";
        case BuildPlatform::IOS:
            return "IOS";
        case BuildPlatform::Android:
            return "Android";
        case BuildPlatform::Linux:
            return "Linux";
        case BuildPlatform::Other:
            break;
    }
    return "Other";
}

}  // namespace frimble
