// The data of a board that follows an object at an offset, and of the board that shows a name.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldText.h"
#include "game/shell/entity/EntityData.h"

namespace frimble {

class BulletinBoardData : public EntityData {
public:
    BulletinBoardData(int entityId, int typeId, engine::Transform* followObject, engine::Vector3 followOffset)
        : EntityData(entityId, typeId), m_FollowObject(followObject), m_FollowOffset(followOffset) {}

    engine::Transform* FollowObject() const { return m_FollowObject.Get(); }
    const engine::Vector3& FollowOffset() const { return m_FollowOffset; }

private:
    engine::WeakRef<engine::Transform> m_FollowObject;
    engine::Vector3 m_FollowOffset;
};

class NameBulletinBoardData final : public BulletinBoardData {
public:
    NameBulletinBoardData(int entityId, int typeId, engine::Transform* followObject,
                          engine::Vector3 followOffset, std::string nameStr, engine::Color textColor)
        : BulletinBoardData(entityId, typeId, followObject, followOffset),
          m_NameStr(std::move(nameStr)),
          m_TextColor(textColor) {}

    const std::string& NameStr() const { return m_NameStr; }
    // Carried with the name; the board writes its name in black whatever this holds.
    const engine::Color& TextColor() const { return m_TextColor; }
    // The board's world text, filled when the board is shown.
    engine::WorldText* Text() const { return m_Text.Get(); }
    void SetText(engine::WorldText* text) { m_Text = text; }

private:
    std::string m_NameStr;
    engine::Color m_TextColor;
    engine::WeakRef<engine::WorldText> m_Text;
};

}  // namespace frimble
