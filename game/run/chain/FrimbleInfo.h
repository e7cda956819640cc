// The state of one frimble, shared by its part, its cone and its top: where it stands in the chain,
// whether it is loose or gone, what cream, candy and fruit it carries, what it is worth, and the
// collections found on its models. Lent by the reference pool when the part is created and given
// back when the part hides; nothing reads it after that.
#pragma once

#include <array>

#include "engine/core/Object.h"
#include "framework/core/ReferencePool.h"
#include "game/shell/collections/ClipCollection.h"
#include "game/shell/collections/MaterialCollection.h"
#include "game/shell/collections/RendererCollection.h"
#include "game/shell/collections/StringCollection.h"
#include "game/shell/collections/TransformCollection.h"

namespace frimble {

class FrimbleInfo final : public framework::IReference {
public:
    // Share of its sideways offset that a part keeps each frame.
    static constexpr float kFollowLerp = 0.7f;
    static constexpr int kMaxCreamCount = 3;

    static FrimbleInfo* Create() { return framework::ReferencePool::Acquire<FrimbleInfo>(); }

    void Clear() override { *this = FrimbleInfo(); }

    int baseEntityId = 0;
    int partId = 0;
    float followLerp = 0;
    bool isFree = false;
    bool isDeath = false;
    bool isHaveCream = false;
    int coinValue = 0;
    // Colour ids of cream layers 1..3 (0 = none).
    std::array<int, 3> creamIdGroup{};
    // Candy id (0 = none).
    std::array<int, 1> candyIdGroup{};
    // Fruit with id n sits in slot n mod 2 (0 = empty).
    std::array<int, 2> fruitIdGroup{};

    engine::WeakRef<ClipCollection> baseClipCollection;
    engine::WeakRef<StringCollection> stringCollection;
    engine::WeakRef<MaterialCollection> lowerMaterialCollection;
    engine::WeakRef<RendererCollection> lowerRendererCollection;
    engine::WeakRef<MaterialCollection> upperMaterialCollection;
    engine::WeakRef<RendererCollection> upperRendererCollection;
    engine::WeakRef<TransformCollection> upperCandyCollection;
    engine::WeakRef<TransformCollection> upperFruitCollection;

    bool isBaseCream = true;
    int creamCount = 0;
};

}  // namespace frimble
