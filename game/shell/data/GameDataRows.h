// The row of a table the game reads by id, through the data table store of the entry registry.
#pragma once

#include "framework/data/DataTableComponent.h"
#include "game/shell/GameEntry.h"

namespace frimble {

// Null when there is no store, no table of that row class or no row with that id.
template <class TRow>
const TRow* FindDataRow(int id) {
    framework::DataTableComponent* tables = GameEntry::DataTable.Get();
    framework::DataTable<TRow>* table = tables ? tables->GetDataTable<TRow>() : nullptr;
    return table ? table->GetDataRow(id) : nullptr;
}

}  // namespace frimble
