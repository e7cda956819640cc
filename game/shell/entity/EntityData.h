// Base of every entity's data: the serial id the entity is shown with, the row of table Entity
// that names its asset, and where it stands (local to its group's object, or to its parent once
// attached). Each kind derives its own data class and adds its fields.
//
// Data are engine objects so that a show's user data can be read back as the class it really is
// (framework::ObjectRef checks engine objects by their dynamic type), and so that a logic's handle
// on the data reads as empty once the entity manager lets go of it.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace frimble {

class EntityData : public engine::Object {
public:
    int Id() const { return m_Id; }
    int TypeId() const { return m_TypeId; }
    const engine::Vector3& Position() const { return m_Position; }
    void SetPosition(const engine::Vector3& value) { m_Position = value; }
    const engine::Quaternion& Rotation() const { return m_Rotation; }
    void SetRotation(const engine::Quaternion& value) { m_Rotation = value; }
    const engine::Vector3& Scale() const { return m_Scale; }
    void SetScale(const engine::Vector3& value) { m_Scale = value; }

protected:
    EntityData(int entityId, int typeId) : m_Id(entityId), m_TypeId(typeId) {}

private:
    int m_Id = 0;
    int m_TypeId = 0;
    engine::Vector3 m_Position = engine::Vector3::Zero();
    engine::Quaternion m_Rotation = engine::Quaternion::Identity();
    engine::Vector3 m_Scale = engine::Vector3::One();
};

}  // namespace frimble
