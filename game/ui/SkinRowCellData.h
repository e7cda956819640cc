// What one cell of the skin shop's grid shows: one skin of the open tab, owned or locked, its price
// and its two icons, and whether it is the selected cell. A change of the selection calls the
// listeners with the new value; setting the same value calls nobody.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/UiEvent.h"

namespace frimble {

class SkinRowCellView;

// Called with the cell that was tapped, and with the cell whose buy button was tapped.
using SelectedSkinDelegate = std::function<void(SkinRowCellView*)>;
using UnlockSkinDelegate = std::function<void(SkinRowCellView*)>;
// The listeners of a cell's selection, called with the new selection.
using SelectedSkinChangedDelegate = engine::UiEvent<bool>;

class SkinRowCellData final {
public:
    bool isUnlocked = false;
    int unlockCoin = 0;
    std::string iconName1;  // the icon of the owned skin
    std::string iconName2;  // the icon of the locked skin
    int skinId = 0;
    SelectedSkinChangedDelegate selectedSkinChanged;

    bool Selected() const { return selected; }
    void SetSelected(bool value) {
        if (value == selected)
            return;
        selected = value;
        selectedSkinChanged.Invoke(value);
    }

private:
    bool selected = false;
};

}  // namespace frimble
