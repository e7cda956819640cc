/*
 * Casts the weakly held cone and top back to their own types, here where both classes are
 * complete; a piece that is gone reads as null.
 */
#include "game/run/entities/FrimbleData.h"

#include "game/run/entities/FrimbleLower.h"
#include "game/run/entities/FrimbleUpper.h"

namespace frimble {

FrimbleLower* FrimbleData::Lower() const {
    return static_cast<FrimbleLower*>(lower_.Get());
}

void FrimbleData::SetLower(FrimbleLower* value) {
    lower_ = value;
}

FrimbleUpper* FrimbleData::Upper() const {
    return static_cast<FrimbleUpper*>(upper_.Get());
}

void FrimbleData::SetUpper(FrimbleUpper* value) {
    upper_ = value;
}

}  // namespace frimble
