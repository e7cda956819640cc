// A row of the SkinFrimbleLower table: one cone skin (ids 1 to n).
#pragma once

#include "game/shell/datatable/SkinFrimbleRow.h"

namespace frimble {

class DRSkinFrimbleLower final : public SkinFrimbleRow<DRSkinFrimbleLower> {};

}  // namespace frimble
