/*
 * Settles the dispenser's id and shows the model at id - 1.
 */
#include "game/run/gears/GearCandy.h"

namespace frimble {

void GearChildChoice::SetRandom(int tId) {
    WriteId(ChooseId(tId));
    ShowOnlyChild(typeGroup, 0, id - 1);
}

}  // namespace frimble
