/*
 * Hands out health bars and collects them again. ShowHPBar reuses the entity's active bar or takes
 * one from the pool, cloning the template when the pool has none, and then starts its animation
 * through Init. Update refreshes each active bar and passes the faded ones to HideHPBar, which
 * returns them to the pool. Start has to run with a root set before a bar can be created, since it
 * makes the pool.
 */
#include "game/run/combat/HPBarComponent.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "framework/core/Log.h"
#include "framework/objectpool/ObjectPoolComponent.h"
#include "game/run/combat/HPBarItem.h"
#include "game/run/combat/HPBarItemObject.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/Entity.h"

namespace frimble {

namespace {

constexpr const char* kPoolName = "HPBarItem";

}  // namespace

void HPBarComponent::Start() {
    engine::Transform* root = m_HPBarInstanceRoot.Get();
    if (!root) {
        framework::Log::Error("You must set HP bar instance root first.");
        return;
    }
    m_CachedCanvas = root->gameObject().GetComponent<engine::Canvas>();
    if (framework::ObjectPoolComponent* pools = GameEntry::ObjectPool.Get())
        m_HPBarItemObjectPool =
            pools->CreateSingleSpawnObjectPool<HPBarItemObject>(kPoolName, m_InstancePoolCapacity);
    m_ActiveHPBarItems.clear();
}

void HPBarComponent::OnDestroy() {
    // The pool outlives the scene otherwise, and the next component of that name could not make one.
    if (m_HPBarItemObjectPool)
        if (framework::ObjectPoolComponent* pools = GameEntry::ObjectPool.Get())
            pools->DestroyObjectPool<HPBarItemObject>(kPoolName);
    m_HPBarItemObjectPool = nullptr;
}

void HPBarComponent::ShowHPBar(Entity* entity, float fromHPRatio, float toHPRatio) {
    if (!entity) {
        framework::Log::Warning("Entity is invalid.");
        return;
    }
    // Looking for an active bar first keeps one bar per entity; Init then decides whether it
    // slides on or starts over.
    HPBarItem* bar = GetActiveHPBarItem(entity);
    if (!bar) {
        bar = CreateHPBarItem();
        if (!bar)
            return;
        m_ActiveHPBarItems.emplace_back(bar);
    }
    bar->Init(entity, m_CachedCanvas.Get(), fromHPRatio, toHPRatio);
}

HPBarItem* HPBarComponent::GetActiveHPBarItem(const Entity* entity) const {
    // A bar whose owner is gone also has a null Owner(), so without this test a null entity could
    // match it.
    if (!entity)
        return nullptr;
    for (const auto& ref : m_ActiveHPBarItems)
        if (HPBarItem* bar = ref.Get(); bar && bar->Owner() == entity)
            return bar;
    return nullptr;
}

HPBarItem* HPBarComponent::CreateHPBarItem() {
    if (!m_HPBarItemObjectPool) {
        framework::Log::Error("You must set HP bar instance root first.");
        return nullptr;
    }
    // An empty pool, or a pooled object whose bar no longer exists, falls through to cloning.
    if (HPBarItemObject* pooled = m_HPBarItemObjectPool->Spawn())
        if (auto* bar = pooled->Target().As<HPBarItem>())
            return bar;
    const HPBarItem* source = m_HPBarItemTemplate.Get();
    engine::Transform* root = m_HPBarInstanceRoot.Get();
    if (!source || !root) {
        framework::Log::Error("HP bar item template is invalid.");
        return nullptr;
    }
    engine::GameObject* clone = engine::Clone(source->gameObject(), root);
    auto* bar = clone ? clone->GetComponent<HPBarItem>() : nullptr;
    if (!bar)
        return nullptr;
    clone->transform().set_localScale(engine::Vector3::One());
    // Registered as already spawned, because the caller uses the bar at once; HideHPBar unspawns
    // it later.
    m_HPBarItemObjectPool->Register(HPBarItemObject::Create(*bar), true);
    return bar;
}

void HPBarComponent::HideHPBar(HPBarItem& hpBarItem) {
    hpBarItem.Reset();
    std::erase_if(m_ActiveHPBarItems, [&](const auto& ref) { return ref.Get() == &hpBarItem; });
    if (m_HPBarItemObjectPool)
        m_HPBarItemObjectPool->Unspawn(framework::ObjectRef(&hpBarItem));
}

void HPBarComponent::Update() {
    // Walks backwards because both branches may erase entry i. With three bars, removing index 1
    // moves the last one to index 1, which has been visited, and the walk goes on to 0. An empty
    // list ends at the first test.
    for (size_t i = m_ActiveHPBarItems.size(); i-- > 0;) {
        HPBarItem* bar = m_ActiveHPBarItems[i].Get();
        if (!bar) {
            m_ActiveHPBarItems.erase(m_ActiveHPBarItems.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!bar->Refresh())
            HideHPBar(*bar);
    }
}

}  // namespace frimble
