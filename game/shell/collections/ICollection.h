// An array filled in a scene or entity asset whose elements are handed out by index: clips, names,
// transforms, curves, feedback sequences of an entity's parts.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace frimble {

template <class T>
class ICollection {
public:
    virtual ~ICollection() = default;
    // The element at `id`, which must lie in 0 .. AllCount() - 1.
    virtual const T& GetWithId(int id) const = 0;
    virtual int AllCount() const = 0;
};

// The scene component behind each collection: one array field, read by index. An index outside the
// array is the caller's mistake; it is reported and answered with an empty element, never a crash.
template <class T>
class Collection : public engine::Component, public ICollection<T> {
protected:
    const T& ElementAt(const std::vector<T>& group, int id, std::string_view collection) const {
        if (id >= 0 && id < static_cast<int>(group.size()))
            return group[static_cast<size_t>(id)];
        engine::Log::Warning("{0} on '{1}' has no element {2}: it holds {3}.", collection,
                             gameObject().name(), id, group.size());
        static const T empty{};
        return empty;
    }
};

}  // namespace frimble
