// The candies or the fruits a cream top can show, one slot each: the entity asset of the object and
// its pose under this group. A slot's object exists only while the slot is shown; it comes from the
// world's FrimbleToppingPool and goes back there when the slot is hidden. The group's
// TransformCollection lists the shown objects by slot and is empty where a slot shows nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace frimble {

class TransformCollection;

class FrimbleToppingSlots final : public engine::Component {
public:
    int Count() const { return static_cast<int>(templateGroup.size()); }
    // Shows slots `first` and `second` and no other; an index outside the slots shows nothing.
    void ShowOnly(int first, int second = -1);
    // Shows slot `index` as well; nothing when it lies outside the slots.
    void Show(int index);
    // Every shown object goes back to the pool.
    void HideAll() { ShowOnly(-1); }
    bool IsShown(int index) const;

    std::vector<std::string> templateGroup;
    std::vector<engine::Vector3> positionGroup;
    std::vector<engine::Vector3> eulerGroup;

private:
    // The group's list of shown objects, one entry per slot; null (logged) when the group has none.
    TransformCollection* Shown();
    void Hide(TransformCollection& shown, int index);
    // Places a newly made object of slot `index` in the slot's pose, among its shown siblings in slot order.
    void Place(TransformCollection& shown, int index, engine::GameObject& object);

    // Slots asked for whose template was still being read.
    std::vector<bool> wanted_;
};

}  // namespace frimble
