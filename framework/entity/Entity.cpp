/*
 * Both methods walk the weak child references and pass over those whose entity is gone, so list
 * and count agree before dead references are pruned.
 */
#include "framework/entity/Entity.h"

namespace framework {

std::vector<Entity*> Entity::ChildEntities() const {
    std::vector<Entity*> out;
    out.reserve(children_.size());
    for (const auto& child : children_)
        if (Entity* e = child.Get())
            out.push_back(e);
    return out;
}

size_t Entity::ChildEntityCount() const {
    size_t count = 0;
    for (const auto& child : children_)
        count += child ? 1 : 0;
    return count;
}

}  // namespace framework
