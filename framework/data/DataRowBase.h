// Base of the game's data row classes: one row of a data table, filled from one line of the
// table's text form or from one record of its binary form. Rows read their cells with
// DataRowTextReader / DataRowBinaryReader, which raise DataRowError naming the cell or field that
// failed; the table adds its own name and the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace framework {

class DataRowBase {
public:
    virtual ~DataRowBase() = default;
    virtual int Id() const = 0;
    // Both answer true when the row was read; a failure raises DataRowError (or answers false).
    virtual bool ParseDataRow(const std::string& dataRowString) = 0;
    virtual bool ParseDataRow(const uint8_t* dataRowBytes, size_t length) = 0;
};

}  // namespace framework
