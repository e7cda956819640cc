/*
 * Copies the three values of a colour row into one shared list, so a caller that needs them beyond
 * the next GetColor call must copy them.
 */
#include "game/run/chain/CreamColor.h"

#include "framework/core/Log.h"

namespace frimble {

const std::vector<int>& CreamColor::GetColor(int id) {
    tempColorCollection.clear();
    const DRCreamColor* row = table_.Row(id);
    if (!row) {
        framework::Log::Warning("There is no cream colour '{0}'.", id);
        return tempColorCollection;
    }
    tempColorCollection.push_back(row->Color1());
    tempColorCollection.push_back(row->Color2());
    tempColorCollection.push_back(row->Color3());
    return tempColorCollection;
}

}  // namespace frimble
