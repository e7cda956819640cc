// Entities that hang under a child of their owner and sit exactly on it: a timed effect (hidden
// after its keep time), a decoration, and a 3D text showing a given content.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/run/attached/AccessoryData.h"
#include "game/shell/entity/Entity.h"

namespace frimble {

// What the accessories share: once attached, each sits exactly on its parent.
class AccessoryEntity : public Entity {
protected:
    void OnAttachTo(framework::EntityLogic& parentEntity, engine::Transform& parentTransform,
                    const framework::ObjectRef& userData) override;
};

class AccessoryEffect final : public AccessoryEntity {
public:
    const std::string& GetAttachPoint() const { return m_AttachPoint; }

protected:
    // Other data: "AccessoryEffect Data is Invalid ", and the effect stays where it was shown.
    void OnShow(const framework::ObjectRef& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    engine::WeakRef<AccessoryEffectData> m_AccessoryEffectData;
    std::string m_AttachPoint;
    float m_ElapseSeconds = 0;
};

class AccessoryDecorations final : public AccessoryEntity {
protected:
    // Other data: "AccessoryEffect Data is Invalid ".
    void OnShow(const framework::ObjectRef& userData) override;

private:
    engine::WeakRef<AccessoryDecorationsData> m_AccessoryDecorationsData;
    std::string m_AttachPoint;
};

class AccessoryText final : public AccessoryEntity {
protected:
    // Writes the content into the world text on the entity's own object; other data: "AAA".
    void OnShow(const framework::ObjectRef& userData) override;

private:
    engine::WeakRef<AccessoryTextData> m_AccessoryTextData;
};

}  // namespace frimble
