/*
 * Reads each input into a fresh table of the row class its first line names, then traps when the
 * rows kept contradict the parse result or their own ids.
 */
#include "fuzz/DataTableFuzz.h"

#include <string>

#include "framework/data/DataRowRegistry.h"
#include "framework/data/DataTable.h"
#include "fuzz/FuzzSupport.h"
#include "game/shell/data/DataTableExtension.h"
#include "game/shell/datatable/DataRows.h"

namespace fuzz {

void FuzzDataTable(const uint8_t* data, size_t size, TableForm form) {
    // The initialiser of a function static runs once per process, so the row classes are
    // registered before the first lookup and not again for later inputs.
    static const bool registered = [] {
        QuietLogs();
        frimble::RegisterDataRows();
        return true;
    }();
    (void)registered;

    std::string_view rowName;
    const std::string_view table = SplitFirstLine(AsText(data, size), rowName);
    const auto* entry = framework::DataRowRegistry::Find(
        std::string(frimble::DataTableExtension::DataRowClassPrefix) + std::string(rowName));
    // A first line that names no registered class ends the run before a table is made.
    if (!entry)
        return;
    auto rows = entry->makeTable(entry->typeName, "Fuzz");
    std::string error;
    const bool read =
        form == TableForm::Text
            ? rows->ParseData(table, &error)
            : rows->ParseData(reinterpret_cast<const uint8_t*>(table.data()), table.size(), &error);
    // A failed read keeps no row; a good one keeps each row under its id.
    if (!read && rows->Count() != 0)
        __builtin_trap();
    // Starting at -2 makes negative ids part of the lookup; an id without a row gives null and
    // passes.
    for (int id = -2; id < 64; ++id)
        if (framework::DataRowBase* row = rows->GetDataRowBase(id); row && row->Id() != id)
            __builtin_trap();
}

}  // namespace fuzz
