// Random picks from lists with the engine's global random source: one element, or a random subset
// that keeps the elements' order. Misuse is warned about ("越界") and answered with nothing.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/util/Random.h"

namespace frimble::RandomExtension {

// An element drawn uniformly; the list must not be empty (an empty one gives T{} with a warning).
template <class T>
T GetRandomValue(const std::vector<T>& list) {
    if (list.empty()) {
        engine::Log::Warning("越界");
        return T{};
    }
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// `removeCount` times: draw an element of `list` and remove the first element equal to it.
template <class T>
std::vector<T>& GetRandomCountGroupWithList(std::vector<T>& list, int removeCount) {
    for (int i = 0; i < removeCount && !list.empty(); ++i) {
        T value = GetRandomValue(list);
        list.erase(std::find(list.begin(), list.end(), value));
    }
    return list;
}

// `returnGroup`, cleared and filled with `count` elements of `group` in their order; null (and
// `returnGroup` untouched) when `group` has fewer than `count`.
template <class T>
std::vector<T>* GetRandomCountGroup(const std::vector<T>& group, int count, std::vector<T>& returnGroup) {
    const int removeCount = static_cast<int>(group.size()) - count;
    if (removeCount < 0) {
        engine::Log::Warning("越界");
        return nullptr;
    }
    returnGroup.assign(group.begin(), group.end());
    return &GetRandomCountGroupWithList(returnGroup, removeCount);
}

// A new list of `count` elements of `group` in their order; none when `group` has fewer.
template <class T>
std::optional<std::vector<T>> GetRandomCountGroup(const std::vector<T>& group, int count) {
    std::vector<T> result;
    if (!GetRandomCountGroup(group, count, result))
        return std::nullopt;
    return result;
}

}  // namespace frimble::RandomExtension
