// Text helpers: colours from HTML text, and finding a descendant transform by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace frimble::StringExtension {

// The colour the engine's HTML parser reads ("#70D6FF" is opaque); text it does not read gives
// transparent black.
engine::Color ToColor(std::string_view text);

// The first transform named `name` among `parent` and all its descendants, inactive ones included,
// depth first. Misuse and a miss are warned about and give null.
engine::Transform* ToChildTransform(std::string_view name, engine::Transform* parent);
// The path from `parent` down to the first descendant named `name` ("A/B/X"; just the name for a
// direct child), for the engine's lookup by path. Misuse and a miss are warned about and give none.
std::optional<std::string> ToChildPath(std::string_view name, engine::Transform* parent);

}  // namespace frimble::StringExtension
