/*
 * Joins the star component's earned and possible counts with a slash, reading both anew at each
 * call.
 */
#include "game/ui/StarTotalText.h"

#include "game/progress/StarComponent.h"
#include "game/shell/GameEntry.h"

namespace frimble {

std::string StarTotalText() {
    const StarComponent* stars = GameEntry::Star.Get();
    if (!stars)
        return "0/0";
    return std::to_string(stars->GetCurrentHaveAllStarCount()) + "/" +
           std::to_string(stars->GetAllStarCount());
}

}  // namespace frimble
