// The top skins (ids 2 to the number of top rows + 1): worn, owned, and their table.
#pragma once

#include "game/progress/SkinFrimbleFamily.h"
#include "game/shell/Constant.h"
#include "game/shell/datatable/DRSkinFrimbleUpper.h"

namespace frimble {

class SkinFrimbleUpper final : public SkinFrimbleFamily<DRSkinFrimbleUpper> {
public:
    static constexpr int kTargetBase = 20000;  // the unlock target code of top n is 20000 + n

    SkinFrimbleUpper()
        : SkinFrimbleFamily("/SkinFrimbleUpper.txt", Constant::Setting::SkinFrimbleUpperCurrentId,
                            Constant::Setting::SkinFrimbleUpperUnlockedIndexGroup) {}
};

}  // namespace frimble
