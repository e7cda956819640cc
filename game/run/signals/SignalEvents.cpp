/*
 * Resolves action names from scene data to functions through one fixed table for int signals. The
 * field codec calls FindSignalAction to check a name while parsing, and the receiver calls it
 * again on waking to get the function it will run. SignalActionNames reads the same table for the
 * codec's error text, so the two cannot drift apart.
 */
#include "game/run/signals/SignalEvents.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "game/run/decor/JamGenerator.h"
#include "game/run/decor/MaskGenerator.h"

namespace frimble {

namespace {

// The component the action is for, or null with an error naming the object.
template <class C>
C* Target(engine::GameObject& object, const char* type) {
    // Looked up when the signal fires, not when the scene is parsed, so a missing component logs
    // an error and the action is skipped.
    C* component = object.GetComponent<C>();
    if (!component)
        engine::Log::Error("Signal receiver on '{0}': there is no {1} to call.", object.name(), type);
    return component;
}

// Lambdas without captures convert to the plain function pointer SignalAction, so the table can be
// constexpr. The array size has to match the number of rows.
constexpr std::array<std::pair<std::string_view, SignalAction<int>>, 4> kIntActions = {{
    {"JamGenerator.Init",
     [](engine::GameObject& o, const int&) {
         if (auto* jam = Target<JamGenerator>(o, "JamGenerator"))
             jam->Init();
     }},
    {"JamGenerator.Generate",
     [](engine::GameObject& o, const int& colour) {
         if (auto* jam = Target<JamGenerator>(o, "JamGenerator"))
             jam->Generate(colour);
     }},
    {"MaskGenerator.Init",
     [](engine::GameObject& o, const int&) {
         if (auto* mask = Target<MaskGenerator>(o, "MaskGenerator"))
             mask->Init();
     }},
    {"MaskGenerator.Generate",
     [](engine::GameObject& o, const int&) {
         if (auto* mask = Target<MaskGenerator>(o, "MaskGenerator"))
             mask->Generate();
     }},
}};

}  // namespace

template <>
SignalAction<int> FindSignalAction<int>(std::string_view name) {
    // The match is exact and case-sensitive.
    for (const auto& [known, action] : kIntActions)
        if (known == name)
            return action;
    return nullptr;
}

template <>
std::string SignalActionNames<int>() {
    std::string names;
    for (const auto& [known, action] : kIntActions)
        names += (names.empty() ? "" : ", ") + std::string(known);
    return names;
}

template <>
SignalAction<std::vector<int>> FindSignalAction<std::vector<int>>(std::string_view) {
    return nullptr;
}

template <>
std::string SignalActionNames<std::vector<int>>() {
    // Shows up in the codec's message as "(known: none)".
    return "none";
}

}  // namespace frimble
