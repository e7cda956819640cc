/*
 * Keeps component types in two maps, one by file name and one by C++ class, and answers lookups
 * from them. Registration goes through Insert first, then AddField for that type's fields, both
 * under an exclusive lock. Lookups take the same mutex shared, and it guards the field lists too,
 * as a type has no lock of its own. Results are shared pointers or copies, so they stay valid
 * after the lock is released.
 */
#include "engine/assets/ComponentRegistry.h"

#include <mutex>

#include "engine/core/Log.h"

namespace engine {

ComponentRegistry::ComponentRegistry() : state_(std::make_shared<State>()) {}

void ComponentRegistry::Insert(const std::shared_ptr<ComponentType>& type) {
    std::unique_lock lock(state_->mutex);
    auto byName = state_->byName.find(type->name());
    if (byName != state_->byName.end()) {
        Log::Warning("Component type '{0}' is registered twice; the later registration replaces it.",
                     type->name());
        // The class entry goes first because it is reached through the iterator that the next line
        // invalidates. Dropping it also keeps a repeat of the same name and class from setting off
        // the second warning below.
        state_->byType.erase(byName->second->type());
        state_->byName.erase(byName);
    }
    auto byType = state_->byType.find(type->type());
    if (byType != state_->byType.end()) {
        Log::Warning("One component class is registered as '{0}' and as '{1}'; '{1}' is used when copying.",
                     byType->second->name(), type->name());
    }
    state_->byName.emplace(type->name(), type);
    // Assignment, not emplace, so that a class already present under another name now maps to the
    // newest type.
    state_->byType[type->type()] = type;
}

void ComponentRegistry::AddField(ComponentType& type, std::shared_ptr<const FieldInfo> field) {
    std::unique_lock lock(state_->mutex);
    for (auto& existing : type.fields_) {
        if (existing->name() == field->name()) {
            Log::Warning("Field '{0}' of component type '{1}' is registered twice; the later one is used.",
                         field->name(), type.name());
            // Replaced in its old slot, so the field keeps its place in registration order.
            existing = std::move(field);
            return;
        }
    }
    type.fields_.push_back(std::move(field));
}

ComponentTypePtr ComponentRegistry::Find(std::string_view name) const {
    std::shared_lock lock(state_->mutex);
    auto it = state_->byName.find(name);
    return it == state_->byName.end() ? nullptr : it->second;
}

ComponentTypePtr ComponentRegistry::Find(std::type_index type) const {
    std::shared_lock lock(state_->mutex);
    auto it = state_->byType.find(type);
    return it == state_->byType.end() ? nullptr : it->second;
}

std::shared_ptr<const FieldInfo> ComponentRegistry::FindField(const ComponentType& type,
                                                              std::string_view name) const {
    std::shared_lock lock(state_->mutex);
    // AddField keeps names unique within a type, so the first match is the only one.
    for (const auto& field : type.fields_)
        if (field->name() == name)
            return field;
    return nullptr;
}

std::vector<std::shared_ptr<const FieldInfo>> ComponentRegistry::Fields(const ComponentType& type) const {
    std::shared_lock lock(state_->mutex);
    return type.fields_;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::shared_lock lock(state_->mutex);
    std::vector<std::string> names;
    // The map is sorted by name, so the list comes out in that order, not in registration order.
    for (const auto& [name, type] : state_->byName)
        names.push_back(name);
    return names;
}

}  // namespace engine
