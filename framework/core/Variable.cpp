/*
 * Turns boxed values into text and implements the named map that owns them. The map is a plain
 * vector searched from the front, so names keep their insertion order and lookup time grows with
 * the count. Dropping an entry returns its variable to the reference pool through PooledPtr.
 */
#include "framework/core/Variable.h"

#include <algorithm>

#include "framework/core/Log.h"
#include "framework/core/TypeName.h"

namespace framework {

std::string VariableText(bool value) {
    return value ? "True" : "False";
}
std::string VariableText(uint8_t value) {
    return std::to_string(static_cast<int>(value));
}
std::string VariableText(int32_t value) {
    return std::to_string(value);
}
std::string VariableText(int64_t value) {
    return std::to_string(value);
}
std::string VariableText(float value) {
    return Log::ToText(value);
}
std::string VariableText(const std::string& value) {
    return value;
}
std::string VariableText(const engine::Vector3& value) {
    return "(" + Log::ToText(value.x) + ", " + Log::ToText(value.y) + ", " + Log::ToText(value.z) + ")";
}
std::string VariableText(const std::vector<int32_t>& value) {
    std::string text = "[";
    for (size_t i = 0; i < value.size(); ++i) {
        if (i > 0)
            text += ",";
        text += std::to_string(value[i]);
    }
    return text + "]";
}
std::string VariableText(const ObjectRef& value) {
    // An engine object that has since been destroyed also prints as "<Null>".
    return value ? TypeName(value.StoredType()) : "<Null>";
}

Variable* VariableMap::Find(const std::string& name) const {
    for (const auto& [key, variable] : entries_)
        if (key == name)
            return variable.get();
    return nullptr;
}

void VariableMap::Set(const std::string& name, Variable* variable) {
    if (!variable) {
        Remove(name);
        return;
    }
    for (auto& [key, held] : entries_) {
        if (key == name) {
            // Setting the variable already held must do nothing: reset would release it to the
            // pool while the map still pointed to it.
            if (held.get() != variable)
                held.reset(variable);
            return;
        }
    }
    entries_.emplace_back(name, PooledPtr<Variable>(variable));
}

bool VariableMap::Remove(const std::string& name) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
    if (it == entries_.end())
        return false;
    // Erasing releases the variable, so pointers obtained earlier from Get must not be used
    // afterwards.
    entries_.erase(it);
    return true;
}

}  // namespace framework
