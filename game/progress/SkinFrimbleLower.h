// The cone skins (ids 1 to the number of cone rows): worn, owned, and their table.
#pragma once

#include "game/progress/SkinFrimbleFamily.h"
#include "game/shell/Constant.h"
#include "game/shell/datatable/DRSkinFrimbleLower.h"

namespace frimble {

class SkinFrimbleLower final : public SkinFrimbleFamily<DRSkinFrimbleLower> {
public:
    static constexpr int kTargetBase = 10000;  // the unlock target code of cone n is 10000 + n

    SkinFrimbleLower()
        : SkinFrimbleFamily("/SkinFrimbleLower.txt", Constant::Setting::SkinFrimbleLowerCurrentId,
                            Constant::Setting::SkinFrimbleLowerUnlockedIndexGroup) {}
};

}  // namespace frimble
