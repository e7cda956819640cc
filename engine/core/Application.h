// What the application says of itself: its product name and its version text, as the rights notice
// shows them. Fixed by this build; a test may put others in their place.
#pragma once

#include <string>

namespace engine::Application {

const std::string& productName();
const std::string& version();
// Empty restores the build's own.
void SetProductName(std::string name);
void SetVersion(std::string version);

}  // namespace engine::Application
