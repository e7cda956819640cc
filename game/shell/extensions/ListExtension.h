// Fluent list edits: each changes the list and returns it, so edits chain. An index outside the list
// is warned about ("越界") and changes nothing.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace frimble::ListExtension {

template <class T, class U>
std::vector<T>& FluentAdd(std::vector<T>& list, U&& item) {
    list.push_back(std::forward<U>(item));
    return list;
}

template <class T>
std::vector<T>& FluentClear(std::vector<T>& list) {
    list.clear();
    return list;
}

template <class T, class Action>
std::vector<T>& FluentForEach(std::vector<T>& list, Action&& action) {
    for (T& item : list)
        action(item);
    return list;
}

template <class T, class U>
std::vector<T>& FluentInsert(std::vector<T>& list, int index, U&& item) {
    if (index < 0 || index > static_cast<int>(list.size())) {
        engine::Log::Warning("越界");
        return list;
    }
    list.insert(list.begin() + index, std::forward<U>(item));
    return list;
}

template <class T>
std::vector<T>& FluentRemoveAt(std::vector<T>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::Log::Warning("越界");
        return list;
    }
    list.erase(list.begin() + index);
    return list;
}

template <class T>
std::vector<T>& FluentReverse(std::vector<T>& list) {
    std::reverse(list.begin(), list.end());
    return list;
}

}  // namespace frimble::ListExtension
