// The framework tests' names for the shared test support: a world with the framework object of a
// game, plus whatever a test adds (testing/framework/FrameworkWorld.h); and a scratch folder on disk.
#pragma once

#include "testing/engine/TempFolder.h"
#include "testing/framework/FrameworkWorld.h"

namespace framework::testing {

// The framework world with its default options: "Framework", awake, headless and silent.
struct TestFramework : FrameworkWorld {};
using engine::fixture::TempFolder;

}  // namespace framework::testing
