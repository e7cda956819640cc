/*
 * Shows three kinds of entity that hang on an owner. Each OnShow casts the user data to its own
 * data type and passes the owner id and point name to AttachToOwner; the shared OnAttachTo then
 * clears the local pose. The effect alone also counts time and hides itself.
 */
#include "game/run/attached/Accessory.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/WorldText.h"
#include "framework/core/Log.h"
#include "game/run/attached/AttachToOwner.h"
#include "game/shell/extensions/TransformExtension.h"

namespace frimble {

namespace {

constexpr const char* kInvalidAccessoryData = "AccessoryEffect Data is Invalid ";

}  // namespace

void AccessoryEntity::OnAttachTo(framework::EntityLogic& parentEntity, engine::Transform& parentTransform,
                                 const framework::ObjectRef& userData) {
    Entity::OnAttachTo(parentEntity, parentTransform, userData);
    TransformExtension::ResetToLocal(CachedTransform());
}

void AccessoryEffect::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    m_AccessoryEffectData = userData.As<AccessoryEffectData>();
    // The failed cast has already left the member null, so OnUpdate returns early and such an
    // effect does not time out.
    if (!m_AccessoryEffectData) {
        framework::Log::Error(kInvalidAccessoryData);
        return;
    }
    m_AttachPoint = m_AccessoryEffectData->AttachPoint();
    m_ElapseSeconds = 0;
    AttachToOwner(*this, m_AccessoryEffectData->OwnerId(), m_AttachPoint);
}

void AccessoryEffect::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    const AccessoryEffectData* data = m_AccessoryEffectData.Get();
    // Without the eternal test a keep time of -1 would already count as reached on the first
    // update.
    if (!data || data->IsEternalLife())
        return;
    // With a keep time of 2 and steps of 0.5 the sum reaches 2.0 on the fourth update, which hides
    // the effect.
    m_ElapseSeconds += elapseSeconds;
    if (m_ElapseSeconds >= data->KeepTime())
        HideSelf();
}

void AccessoryDecorations::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    m_AccessoryDecorationsData = userData.As<AccessoryDecorationsData>();
    if (!m_AccessoryDecorationsData) {
        framework::Log::Error(kInvalidAccessoryData);
        return;
    }
    m_AttachPoint = m_AccessoryDecorationsData->AttachPoint();
    AttachToOwner(*this, m_AccessoryDecorationsData->OwnerId(), m_AttachPoint);
}

void AccessoryText::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    m_AccessoryTextData = userData.As<AccessoryTextData>();
    if (!m_AccessoryTextData) {
        framework::Log::Error("AAA");
        return;
    }
    AttachToOwner(*this, m_AccessoryTextData->OwnerId(), m_AccessoryTextData->AccessoryPointName());
    // An object without a WorldText is still attached; just the writing of the content is skipped.
    if (auto* text = gameObject().GetComponent<engine::WorldText>())
        text->text = m_AccessoryTextData->Content();
}

}  // namespace frimble
