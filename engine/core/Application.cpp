/*
 * Keeps the product name and version in strings built on first use from the constants, which an
 * empty setter argument brings back.
 */
#include "engine/core/Application.h"

#include <utility>

namespace engine::Application {

namespace {

constexpr const char* kProductName = "Frimble";
constexpr const char* kVersion = "1.0.0";

std::string& Name() {
    static std::string name = kProductName;
    return name;
}

std::string& VersionText() {
    static std::string text = kVersion;
    return text;
}

}  // namespace

// The reference is to the stored string itself, so a later SetProductName shows through it.
const std::string& productName() {
    return Name();
}

const std::string& version() {
    return VersionText();
}

void SetProductName(std::string name) {
    Name() = name.empty() ? kProductName : std::move(name);
}

void SetVersion(std::string version) {
    VersionText() = version.empty() ? kVersion : std::move(version);
}

}  // namespace engine::Application
