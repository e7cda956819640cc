// Shown entities in show order, with removal in constant time: each entity keeps its slot in the
// list (in the field the list is made with), a removed entity leaves an empty slot, and the list
// closes its gaps once they are half of it. Empty slots also stand for instances destroyed behind
// the manager's back.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "framework/entity/Entity.h"

namespace framework {

class EntityList {
public:
    using SlotField = size_t Entity::*;
    explicit EntityList(SlotField slot) : slot_(slot) {}

    void Add(Entity& entity) {
        entity.*slot_ = entries_.size();
        entries_.emplace_back(&entity);
    }
    void Remove(Entity& entity) {
        size_t at = entity.*slot_;
        if (at >= entries_.size() || entries_[at].Get() != &entity)
            return;
        entries_[at].Reset();
        if (++holes_ * 2 > entries_.size())
            Compact();
    }
    // The first live entity, null when there is none.
    Entity* Front() const {
        for (const auto& e : entries_)
            if (Entity* entity = e.Get())
                return entity;
        return nullptr;
    }
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& e : entries_)
            if (Entity* entity = e.Get())
                f(*entity);
    }
    Entity* FindByAsset(std::string_view assetName) const {
        for (const auto& e : entries_)
            if (Entity* entity = e.Get(); entity && entity->EntityAssetName() == assetName)
                return entity;
        return nullptr;
    }
    // Every live entity of that asset, or every live entity when `assetName` is null.
    std::vector<Entity*> All(const std::string_view* assetName = nullptr) const {
        std::vector<Entity*> out;
        ForEach([&](Entity& e) {
            if (!assetName || e.EntityAssetName() == *assetName)
                out.push_back(&e);
        });
        return out;
    }
    size_t Count() const {
        size_t count = 0;
        ForEach([&count](Entity&) { ++count; });
        return count;
    }
    // Closes the gaps left by removed and destroyed entities.
    void Compact() {
        size_t out = 0;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (Entity* entity = entries_[i].Get()) {
                entity->*slot_ = out;
                if (out != i)
                    entries_[out] = std::move(entries_[i]);
                ++out;
            }
        }
        entries_.resize(out);
        holes_ = 0;
    }

private:
    SlotField slot_;
    std::vector<engine::WeakRef<Entity>> entries_;
    size_t holes_ = 0;
};

}  // namespace framework
