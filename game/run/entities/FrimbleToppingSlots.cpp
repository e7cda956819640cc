/*
 * Shows pooled toppings in numbered slots and records them in the TransformCollection on the same
 * object, where an empty entry means an empty slot. ShowOnly gives back what is no longer asked
 * for, then fills its two slots. When a template is still loading, Show marks the slot as wanted
 * and leaves a callback that tries again; Hide clears the mark, so a late arrival then shows
 * nothing.
 */
#include "game/run/entities/FrimbleToppingSlots.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/entities/FrimbleToppingPool.h"
#include "game/shell/collections/TransformCollection.h"

namespace frimble {

TransformCollection* FrimbleToppingSlots::Shown() {
    auto* shown = gameObject().GetComponent<TransformCollection>();
    if (!shown) {
        engine::Log::Error("Topping slots on '{0}' have no TransformCollection to list what they show.",
                           gameObject().name());
        return nullptr;
    }
    const size_t count = templateGroup.size();
    if (shown->transformGroup.size() != count) {
        shown->transformGroup.resize(count);
        wanted_.resize(count);
    }
    return shown;
}

bool FrimbleToppingSlots::IsShown(int index) const {
    const auto* shown = gameObject().GetComponent<TransformCollection>();
    // An index such as -1, or one past a list not yet sized, counts as not shown.
    return shown && index >= 0 && index < static_cast<int>(shown->transformGroup.size()) &&
           shown->transformGroup[static_cast<size_t>(index)].Get();
}

void FrimbleToppingSlots::ShowOnly(int first, int second) {
    TransformCollection* shown = Shown();
    if (!shown)
        return;
    // With slots 0 and 1 shown, ShowOnly(1, 3) gives back 0, leaves 1 untouched and fills 3.
    // Hiding comes first, so an object just given back can be reused at once by a slot of the same
    // asset.
    for (int i = 0; i < Count(); ++i)
        if (i != first && i != second)
            Hide(*shown, i);
    Show(first);
    Show(second);
}

void FrimbleToppingSlots::Show(int index) {
    TransformCollection* shown = Shown();
    if (!shown || index < 0 || index >= Count() || IsShown(index))
        return;
    const auto slot = static_cast<size_t>(index);
    FrimbleToppingPool& pool = FrimbleToppingPool::Of(world());
    if (engine::GameObject* object = pool.Take(templateGroup[slot], transform())) {
        Place(*shown, index, *object);
        return;
    }
    // A template still on its way: the slot shows once it is there, if it is still wanted then.
    if (wanted_[slot])
        return;
    // While the mark stands, further calls for this slot return early instead of queueing another
    // callback. The callback holds a weak reference, as this component may be gone when the
    // template arrives.
    wanted_[slot] = true;
    engine::WeakRef<FrimbleToppingSlots> self = this;
    pool.WhenRead(templateGroup[slot], [self, index] {
        FrimbleToppingSlots* slots = self.Get();
        if (slots && slots->wanted_[static_cast<size_t>(index)])
            slots->Show(index);
    });
}

void FrimbleToppingSlots::Place(TransformCollection& shown, int index, engine::GameObject& object) {
    const auto slot = static_cast<size_t>(index);
    engine::Transform& t = object.transform();
    // A reused object may come from another slot, so position, rotation and scale are all set
    // again; a slot without its own entry gets zero.
    t.set_localPosition(slot < positionGroup.size() ? positionGroup[slot] : engine::Vector3::Zero());
    t.set_localEulerAngles(slot < eulerGroup.size() ? eulerGroup[slot] : engine::Vector3::Zero());
    t.set_localScale(engine::Vector3::One());
    // Keeps toppings in slot order whatever order they arrive in: with slots 0 and 2 shown, slot 1
    // gets sibling index 1, ahead of the object of slot 2.
    int before = 0;
    for (int i = 0; i < index; ++i)
        before += IsShown(i) ? 1 : 0;
    t.SetSiblingIndex(before);
    shown.transformGroup[slot] = &t;
    wanted_[slot] = false;
}

void FrimbleToppingSlots::Hide(TransformCollection& shown, int index) {
    const auto slot = static_cast<size_t>(index);
    // Cleared even when the slot is empty, since that is what cancels a topping still loading.
    wanted_[slot] = false;
    engine::Transform* t = shown.transformGroup[slot].Get();
    shown.transformGroup[slot] = {};
    if (t)
        FrimbleToppingPool::Of(world()).Give(templateGroup[slot], t->gameObject());
}

}  // namespace frimble
