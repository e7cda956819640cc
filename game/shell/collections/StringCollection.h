// Names filled in an asset, e.g. the names of a part's child attach points.
#pragma once

#include <string>

#include "game/shell/collections/ICollection.h"

namespace frimble {

class StringCollection final : public Collection<std::string> {
public:
    const std::string& GetWithId(int id) const override {
        return ElementAt(stringGroup, id, "StringCollection");
    }
    int AllCount() const override { return static_cast<int>(stringGroup.size()); }

    std::vector<std::string> stringGroup;
};

}  // namespace frimble
