/*
 * Turns HTML colour text into a colour and finds a descendant transform by name, as a pointer or
 * as a path. Both finders run the same argument check and then the same depth-first search, so
 * equal arguments lead them to the same object.
 */
#include "game/shell/extensions/StringExtension.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/util/ColorUtility.h"

namespace frimble::StringExtension {

engine::Color ToColor(std::string_view text) {
    engine::Color color = engine::Color::Clear();
    engine::ColorUtility::TryParseHtmlString(text, color);
    return color;
}

namespace {

const std::string& NameOf(const engine::Transform& t) {
    return t.gameObject().name();
}

// The shared checks; true when the search may go on.
bool CheckArguments(std::string_view name, const engine::Transform* parent) {
    if (!parent) {
        engine::Log::Warning("错误:不能传入空");
        return false;
    }
    // The search starts at the parent itself, so a parent with this name would be its own match,
    // and the path walk would then climb past it to the root.
    if (NameOf(*parent) == name) {
        engine::Log::Warning("错误:名字与parent重复");
        return false;
    }
    return true;
}

// A deep match under an earlier child wins over a direct child that comes later.
engine::Transform* FindDepthFirst(engine::Transform& from, std::string_view name) {
    if (NameOf(from) == name)
        return &from;
    for (int i = 0; i < from.childCount(); ++i)
        if (engine::Transform* found = FindDepthFirst(*from.GetChild(i), name))
            return found;
    return nullptr;
}

}  // namespace

engine::Transform* ToChildTransform(std::string_view name, engine::Transform* parent) {
    if (!CheckArguments(name, parent))
        return nullptr;
    engine::Transform* found = FindDepthFirst(*parent, name);
    if (!found)
        engine::Log::Warning("错误:找不到子物体");
    return found;
}

std::optional<std::string> ToChildPath(std::string_view name, engine::Transform* parent) {
    if (!CheckArguments(name, parent))
        return std::nullopt;
    engine::Transform* found = FindDepthFirst(*parent, name);
    if (!found) {
        engine::Log::Warning("错误:不能传入空");
        return std::nullopt;
    }
    std::string path(name);
    // Each ancestor below the parent goes in front: "X" becomes "B/X", then "A/B/X".
    for (engine::Transform* up = found->parent(); up && up != parent; up = up->parent())
        path = NameOf(*up) + "/" + path;
    return path;
}

}  // namespace frimble::StringExtension
