/*
 * Fills a data table from text lines, length-prefixed binary records or a single row, all or
 * nothing. Each entry point builds a Batch, adds rows to it one by one and calls Commit only at
 * the end. An early return destroys the batch with its rows and leaves the table as it was. New
 * rows join those already present, and an id may occur only once across both.
 */
#include "framework/data/DataTable.h"

#include <exception>
#include <unordered_set>

#include "framework/core/Log.h"
#include "framework/core/Text.h"
#include "framework/core/TypeName.h"
#include "framework/data/DataRowReaders.h"

namespace framework {

// Rows parsed so far in one fill, with the ids they use; committed only when every row is good.
class DataTableBase::Batch {
public:
    Batch(DataTableBase& table, std::string* error) : table_(table), error_(error) {}

    // `where()` names the line or record in messages; it is only asked when something fails.
    template <class Where, class Parse>
    bool Add(Where&& where, Parse&& parse) {
        std::unique_ptr<DataRowBase> row = table_.NewRow();
        try {
            if (!parse(*row))
                return Fail(where() + ": the row class could not read it");
        } catch (const std::exception& e) {
            return Fail(where() + ": " + e.what());
        }
        // The id is known only after parsing, so the duplicate check has to follow it.
        int id = row->Id();
        // The table does not hold the batch's rows yet, so ids_ is needed to catch a repeat within
        // the same input.
        if (table_.HasDataRow(id) || !ids_.insert(id).second)
            return Fail(Log::Format("{0}: id {1} is already in the table", where(), id));
        rows_.push_back(std::move(row));
        return true;
    }
    bool Fail(const std::string& message) {
        if (error_)
            *error_ = "Data table '" + table_.FullName() + "': " + message + ".";
        return false;
    }
    void Commit() { table_.Commit(rows_); }

private:
    DataTableBase& table_;
    std::string* error_;
    std::vector<std::unique_ptr<DataRowBase>> rows_;
    std::unordered_set<int> ids_;
};

void DataTableBase::Commit(std::vector<std::unique_ptr<DataRowBase>>& rows) {
    for (auto& row : rows) {
        // The index stores a plain pointer to the row that rows_ owns. It must be taken before the
        // move below, which leaves row null.
        byId_.emplace(row->Id(), row.get());
        rows_.push_back(std::move(row));
    }
    rows.clear();
}

bool DataTableBase::ParseData(std::string_view text, std::string* error) {
    Batch batch(*this, error);
    Utility::Text::LineReader lines(text);
    std::string_view line;
    std::string row;
    auto where = [&lines] { return Log::Format("line {0}", lines.LineNumber()); };
    while (lines.Next(line)) {
        // An empty line fails the whole text here; only lines starting with '#' are skipped.
        if (line.empty())
            return batch.Fail(where() + " is empty");
        if (line.front() == '#')
            continue;
        // ParseDataRow wants a std::string, so the view is copied into one buffer reused for every
        // line.
        row.assign(line);
        if (!batch.Add(where, [&row](DataRowBase& r) { return r.ParseDataRow(row); }))
            return false;
    }
    batch.Commit();
    return true;
}

bool DataTableBase::ParseData(const uint8_t* bytes, size_t length, std::string* error) {
    Batch batch(*this, error);
    size_t offset = 0;
    // Records count from 1 in messages while offsets count from 0. Input of zero length skips the
    // loop and succeeds without adding rows.
    for (int record = 1; offset < length; ++record) {
        auto where = [record, offset] { return Log::Format("record {0} (byte {1})", record, offset); };
        DataRowBinaryReader header(bytes + offset, length - offset);
        size_t recordLength = 0;
        try {
            // Through uint32_t a length with its top bit set stays a large positive number, which
            // the check below then refuses, rather than turning negative.
            recordLength = static_cast<uint32_t>(header.Read7BitEncodedInt32());
        } catch (const DataRowError&) {
            return batch.Fail(where() + ": the record length is not a valid 7-bit encoding");
        }
        if (recordLength > header.Remaining())
            return batch.Fail(Log::Format("{0}: the record needs {1} bytes but only {2} are left", where(),
                                          recordLength, header.Remaining()));
        const uint8_t* start = bytes + offset + header.Position();
        if (!batch.Add(where,
                       [start, recordLength](DataRowBase& r) { return r.ParseDataRow(start, recordLength); }))
            return false;
        // Moves by the stored length, however much of the record the row class read. A one-byte
        // prefix holding 5 moves the offset by 1 + 5 = 6.
        offset += header.Position() + recordLength;
    }
    batch.Commit();
    return true;
}

// A batch of one row, so a single add gets the same duplicate check and error wording as a full
// fill.
bool DataTableBase::AddDataRow(const std::string& dataRowString, std::string* error) {
    Batch batch(*this, error);
    if (!batch.Add([] { return std::string("row"); },
                   [&](DataRowBase& r) { return r.ParseDataRow(dataRowString); }))
        return false;
    batch.Commit();
    return true;
}

bool DataTableBase::AddDataRow(const uint8_t* bytes, size_t length, std::string* error) {
    Batch batch(*this, error);
    if (!batch.Add([] { return std::string("record"); },
                   [&](DataRowBase& r) { return r.ParseDataRow(bytes, length); }))
        return false;
    batch.Commit();
    return true;
}

}  // namespace framework
