// The data of the entities that hang under a child of their owner: a timed effect, a decoration
// and a 3D text. Their owner camp is Unknown: they take no part in a fight.
#pragma once

#include <cmath>
#include <string>
#include <utility>

#include "game/run/attached/AccessoryObjectData.h"

namespace frimble {

class AccessoryEffectData final : public AccessoryObjectData {
public:
    // `keepTime`: seconds shown; -1 never hides by itself.
    AccessoryEffectData(int entityId, int typeId, int ownerId, std::string attachPoint, float keepTime)
        : AccessoryObjectData(entityId, typeId, ownerId, CampType::Unknown),
          m_AttachPoint(std::move(attachPoint)),
          m_KeepTime(keepTime) {}

    const std::string& AttachPoint() const { return m_AttachPoint; }
    float KeepTime() const { return m_KeepTime; }
    // -1 within a small tolerance.
    bool IsEternalLife() const { return std::fabs(m_KeepTime + 1.0f) < 0.01f; }

private:
    std::string m_AttachPoint;
    float m_KeepTime;
};

class AccessoryDecorationsData final : public AccessoryObjectData {
public:
    AccessoryDecorationsData(int entityId, int typeId, int ownerId, std::string attachPoint)
        : AccessoryObjectData(entityId, typeId, ownerId, CampType::Unknown),
          m_AttachPoint(std::move(attachPoint)) {}

    const std::string& AttachPoint() const { return m_AttachPoint; }

private:
    std::string m_AttachPoint;
};

class AccessoryTextData final : public AccessoryObjectData {
public:
    AccessoryTextData(int entityId, int typeId, int ownerId, std::string accessoryPointName,
                      std::string content)
        : AccessoryObjectData(entityId, typeId, ownerId, CampType::Unknown),
          m_AccessoryPointName(std::move(accessoryPointName)),
          m_Content(std::move(content)) {}

    const std::string& AccessoryPointName() const { return m_AccessoryPointName; }
    const std::string& Content() const { return m_Content; }

private:
    std::string m_AccessoryPointName;
    std::string m_Content;
};

}  // namespace frimble
