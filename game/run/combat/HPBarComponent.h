// The health bars of the fight: one bar per owner entity, cloned from a template under a canvas
// and kept in a pool for reuse. A bar shows on ShowHPBar, follows its owner on screen each frame,
// and goes back to the pool once it has faded out.
//
//     bars->ShowHPBar(target, oldData.HPRatio(), data.HPRatio());
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "framework/base/FrameworkComponent.h"
#include "framework/objectpool/ObjectPool.h"
#include "game/run/combat/HPBarItem.h"

namespace frimble {

class Entity;
class HPBarItemObject;

class HPBarComponent final : public framework::FrameworkComponent {
public:
    // Shows the entity's bar (a new one when it has none) sliding from `fromHPRatio` to
    // `toHPRatio`; a bar the entity has already slides on from its current value. No entity:
    // "Entity is invalid.".
    void ShowHPBar(Entity* entity, float fromHPRatio, float toHPRatio);
    // Resets the bar and gives it back to the pool.
    void HideHPBar(HPBarItem& hpBarItem);
    // The bar following `entity`, or null.
    HPBarItem* GetActiveHPBarItem(const Entity* entity) const;
    // Bars in use, oldest first.
    const std::vector<engine::WeakRef<HPBarItem>>& ActiveHPBarItems() const { return m_ActiveHPBarItems; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Set in the scene.
    engine::WeakRef<HPBarItem> m_HPBarItemTemplate;
    engine::WeakRef<engine::Transform> m_HPBarInstanceRoot;
    int m_InstancePoolCapacity = 16;

private:
    HPBarItem* CreateHPBarItem();

    framework::ObjectPool<HPBarItemObject>* m_HPBarItemObjectPool = nullptr;
    std::vector<engine::WeakRef<HPBarItem>> m_ActiveHPBarItems;
    engine::WeakRef<engine::Canvas> m_CachedCanvas;
};

}  // namespace frimble
