// What a test does when it cannot make an OpenGL ES 3 context: it skips on a machine without one,
// unless FRIMBLE_REQUIRE_GL=1 says that this machine has one (CI), where it fails instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace engine::fixture {

// True when FRIMBLE_REQUIRE_GL is set to anything but "" or "0".
inline bool GlRequired() {
    const char* value = std::getenv("FRIMBLE_REQUIRE_GL");
    return value && std::string_view(value) != "" && std::string_view(value) != "0";
}

// Records a skip of the running test, or its failure when a context is required; `error` says why
// there is no context. Use it through SKIP_OR_FAIL_WITHOUT_GL, which also ends the test.
inline void ReportNoGl(const std::string& error) {
    if (GlRequired())
        GTEST_FAIL() << "no OpenGL ES 3 context, and FRIMBLE_REQUIRE_GL asks for one: " << error;
    GTEST_SKIP() << "no OpenGL ES 3 context: " << error;
}

}  // namespace engine::fixture

// Ends the running test (or its SetUp) because no OpenGL ES 3 context could be made:
//
//     if (!window)
//         SKIP_OR_FAIL_WITHOUT_GL(error);
#define SKIP_OR_FAIL_WITHOUT_GL(error) return ::engine::fixture::ReportNoGl(error)
