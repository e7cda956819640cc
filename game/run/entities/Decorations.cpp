/*
 * Replaces the kept copy after the type check has passed, so the early return leaves Data() as it
 * was.
 */
#include "game/run/entities/Decorations.h"

#include "framework/core/Log.h"

namespace frimble {

void Decorations::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    const DecorationsData* shown = userData.As<DecorationsData>();
    if (!shown) {
        framework::Log::Error("AAA");
        return;
    }
    m_DecorationsData = shown->Clone();
}

}  // namespace frimble
