// How the attached entities hang themselves under their owner: under the descendant of the owner
// named by an attach point, found depth first.
#pragma once

#include <string_view>

namespace frimble {

class Entity;

// Attaches `entity` under the owner's descendant named `attachPoint`, or under the owner's root
// when the point is empty or not found (the miss is warned about). When no entity `ownerId` is
// shown, warns "Owner '{0}' of entity '{1}' is not shown." and leaves `entity` where it is;
// false then.
bool AttachToOwner(Entity& entity, int ownerId, std::string_view attachPoint);

}  // namespace frimble
