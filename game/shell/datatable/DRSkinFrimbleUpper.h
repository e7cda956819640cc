// A row of the SkinFrimbleUpper table: one top skin (ids 2 to n + 1).
#pragma once

#include "game/shell/datatable/SkinFrimbleRow.h"

namespace frimble {

class DRSkinFrimbleUpper final : public SkinFrimbleRow<DRSkinFrimbleUpper> {};

}  // namespace frimble
