// What a damage area is shown with: its owner and the owner's camp, and what it does. The attached
// kind also names the child of the owner it hangs under.
#pragma once

#include <string>
#include <utility>

#include "game/run/attached/AccessoryObjectData.h"
#include "game/run/combat/DamageDataChunk.h"

namespace frimble {

class DamageData : public AccessoryObjectData {
public:
    DamageData(int entityId, int typeId, int ownerId, CampType ownerCamp, DamageDataChunk chunk)
        : AccessoryObjectData(entityId, typeId, ownerId, ownerCamp), m_DamageDataChunk(chunk) {}

    const DamageDataChunk& GetDamageDataChunk() const { return m_DamageDataChunk; }

private:
    DamageDataChunk m_DamageDataChunk;
};

class AccessoryDamageData final : public DamageData {
public:
    AccessoryDamageData(int entityId, int typeId, int ownerId, CampType ownerCamp, DamageDataChunk chunk,
                        std::string attachPoint)
        : DamageData(entityId, typeId, ownerId, ownerCamp, chunk), m_AttachPoint(std::move(attachPoint)) {}

    const std::string& AttachPoint() const { return m_AttachPoint; }

private:
    std::string m_AttachPoint;
};

}  // namespace frimble
