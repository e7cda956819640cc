// The cream top of a frimble: one to three plain layers coloured from the cream table, or an
// upgraded top with its own look, with the candy and the fruits the frimble has picked up (made when
// they are picked up, see FrimbleToppingSlots).
#pragma once

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "game/run/entities/FrimbleToppingSlots.h"
#include "game/run/entities/FrimbleUpperData.h"
#include "game/shell/entity/Entity.h"

namespace frimble {

class FrimbleUpper : public Entity {
public:
    static constexpr float kGrowSeconds = 0.5f;

    FrimbleUpperData* Data() const { return data.Get(); }

    // Shows the candy of the frimble's candy slot (the only one shown) and adds 1 to its value.
    void AddCandy();
    // Shows the fruit of slot `kind` and adds 1 to its value.
    void AddFruit(int kind);
    void RefreshCoinValue();
    // Layer renderers 0..2 take the colours of cream layers a, b and c.
    void SetColor(int creamId1, int creamId2, int creamId3);
    void InitField() {}
    void InitComponent() {}

protected:
    void OnShow(const framework::ObjectRef& userData) override;
    void OnHide(bool isShutdown, const framework::ObjectRef& userData) override;
    void OnAttachTo(framework::EntityLogic& parentEntity, engine::Transform& parentTransform,
                    const framework::ObjectRef& userData) override;

private:
    static TransformCollection* ShownList(FrimbleToppingSlots* slots);
    engine::Task<void> GrowAsync(engine::WeakRef<FrimbleUpper> self, int shownId);

    engine::WeakRef<FrimbleUpperData> data;
    engine::WeakRef<FrimbleToppingSlots> candies;
    engine::WeakRef<FrimbleToppingSlots> fruits;
};

}  // namespace frimble
