// Base of the data of every entity that belongs to another entity: the owner's entity id and the
// camp it fights for.
#pragma once

#include "game/run/combat/CampType.h"
#include "game/shell/entity/EntityData.h"

namespace frimble {

class AccessoryObjectData : public EntityData {
public:
    int OwnerId() const { return m_OwnerId; }
    CampType OwnerCamp() const { return m_OwnerCamp; }

protected:
    AccessoryObjectData(int entityId, int typeId, int ownerId, CampType ownerCamp)
        : EntityData(entityId, typeId), m_OwnerId(ownerId), m_OwnerCamp(ownerCamp) {}

private:
    int m_OwnerId;
    CampType m_OwnerCamp;
};

}  // namespace frimble
