/*
 * Keeps the process-wide table of components and the ordered list of modules, and runs a round of
 * module updates. The list must not shift while a round walks it. Until the round ends, new
 * modules therefore wait in a pending list and removed ones leave a null entry. The registry owns
 * none of the objects it points to, so each must unregister before it dies.
 */
#include "framework/base/FrameworkRegistry.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/base/FrameworkComponent.h"
#include "framework/core/Log.h"
#include "framework/core/TypeName.h"

namespace framework {

namespace {
struct ModuleEntry {
    int order;
    uint64_t sequence;
    IFrameworkModule* module;  // null once unregistered; compacted after the round
};

struct Registry {
    std::unordered_map<std::type_index, FrameworkComponent*> components;
    std::vector<ModuleEntry> modules;
    std::vector<ModuleEntry> pendingModules;
    uint64_t sequence = 0;
    uint64_t updates = 0;
    bool updating = false;
    bool holes = false;
};

Registry& State() {
    // Never deleted, so objects destroyed late in program exit can still unregister.
    static auto* registry = new Registry();
    return *registry;
}

void InsertModule(std::vector<ModuleEntry>& list, const ModuleEntry& entry) {
    auto pos =
        std::upper_bound(list.begin(), list.end(), entry, [](const ModuleEntry& a, const ModuleEntry& b) {
            // The sequence breaks ties: with orders 0, 300, 300 in the list, a new 300 goes last
            // and a new 100 goes after the 0.
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
    list.insert(pos, entry);
}
}  // namespace

FrameworkComponent* FrameworkRegistry::GetComponent(const std::type_info& type) {
    auto& components = State().components;
    auto it = components.find(std::type_index(type));
    return it == components.end() ? nullptr : it->second;
}

size_t FrameworkRegistry::ComponentCount() {
    return State().components.size();
}

bool FrameworkRegistry::Register(FrameworkComponent& component) {
    // Emplace keeps an existing entry, so the first component of a type stays. Registering the
    // same component again counts as success.
    auto [it, added] = State().components.emplace(std::type_index(typeid(component)), &component);
    if (!added && it->second != &component) {
        Log::Error("Framework component type '{0}' is registered already; this one is not.",
                   TypeName(typeid(component)));
        return false;
    }
    return true;
}

void FrameworkRegistry::Unregister(FrameworkComponent& component) {
    // By address: a component leaves from its destructor, where its dynamic type is no longer its own.
    std::erase_if(State().components, [&](const auto& entry) { return entry.second == &component; });
}

void FrameworkRegistry::RegisterModule(IFrameworkModule& module, int order) {
    Registry& r = State();
    // The sequence is given now, even to a module that must wait, so ties keep the order of
    // registration.
    ModuleEntry entry{order, ++r.sequence, &module};
    if (r.updating)
        r.pendingModules.push_back(entry);
    else
        InsertModule(r.modules, entry);
}

void FrameworkRegistry::UnregisterModule(IFrameworkModule& module) {
    Registry& r = State();
    for (auto& entry : r.modules) {
        if (entry.module == &module) {
            // Erasing here during a round would move later entries down and make the loop skip
            // one.
            entry.module = nullptr;
            r.holes = true;
        }
    }
    std::erase_if(r.pendingModules, [&](const ModuleEntry& e) { return e.module == &module; });
    if (!r.updating && r.holes) {
        std::erase_if(r.modules, [](const ModuleEntry& e) { return !e.module; });
        r.holes = false;
    }
}

void FrameworkRegistry::UpdateModules(float elapseSeconds, float realElapseSeconds) {
    Registry& r = State();
    // A nested round would run modules twice and insert the pending ones into the list the outer
    // loop is walking.
    if (r.updating) {
        Log::Error("The framework update can not run inside itself.");
        return;
    }
    r.updating = true;
    // Counted before any module runs, because FileAssetLoader compares its stamps with the number
    // of the current round.
    ++r.updates;
    // The entry is read afresh at each step, so a module removed by an earlier one is skipped.
    for (size_t i = 0; i < r.modules.size(); ++i)
        if (IFrameworkModule* module = r.modules[i].module)
            module->FrameworkUpdate(elapseSeconds, realElapseSeconds);
    r.updating = false;
    if (r.holes) {
        std::erase_if(r.modules, [](const ModuleEntry& e) { return !e.module; });
        r.holes = false;
    }
    for (const ModuleEntry& entry : r.pendingModules)
        InsertModule(r.modules, entry);
    r.pendingModules.clear();
}

uint64_t FrameworkRegistry::UpdateCount() {
    return State().updates;
}

}  // namespace framework
