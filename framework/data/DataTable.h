// A data table: the rows of one row class (and an optional table name), filled from the table's
// text form or binary form. A fill adds all the rows of the asset or, when any row fails, none:
// the error names the table, the line (or record) and the cell (or field).
//
// Text form: lines end at line feed, carriage return, or both; a line beginning with '#' is a
// comment (the header lines); every other line is a row, and an empty line fails the table. Binary
// form: a sequence of records, each its byte length in the 7-bit encoding followed by that many
// bytes. A row whose id an earlier row has fails the table too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "framework/data/DataRowBase.h"

namespace framework {

class DataTableBase {
public:
    DataTableBase(std::string rowTypeName, std::string name)
        : rowTypeName_(std::move(rowTypeName)), name_(std::move(name)) {}
    virtual ~DataTableBase() = default;
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& RowTypeName() const { return rowTypeName_; }
    // "<row type>" or "<row type>.<name>".
    std::string FullName() const { return name_.empty() ? rowTypeName_ : rowTypeName_ + "." + name_; }
    virtual const std::type_info& RowType() const = 0;

    size_t Count() const { return rows_.size(); }
    bool HasDataRow(int id) const { return byId_.count(id) > 0; }
    DataRowBase* GetDataRowBase(int id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }
    void RemoveAllDataRows() {
        byId_.clear();
        rows_.clear();
    }

    // False (with the reason in `error`) adds no row.
    bool ParseData(std::string_view text, std::string* error = nullptr);
    bool ParseData(const uint8_t* bytes, size_t length, std::string* error = nullptr);
    // One row from one text line or one binary record.
    bool AddDataRow(const std::string& dataRowString, std::string* error = nullptr);
    bool AddDataRow(const uint8_t* bytes, size_t length, std::string* error = nullptr);

protected:
    virtual std::unique_ptr<DataRowBase> NewRow() const = 0;
    const std::vector<std::unique_ptr<DataRowBase>>& rows() const { return rows_; }

private:
    class Batch;
    void Commit(std::vector<std::unique_ptr<DataRowBase>>& rows);

    std::string rowTypeName_;
    std::string name_;
    std::vector<std::unique_ptr<DataRowBase>> rows_;  // in the order of the asset
    std::unordered_map<int, DataRowBase*> byId_;
};

template <class TRow>
class DataTable final : public DataTableBase {
public:
    static_assert(std::is_base_of_v<DataRowBase, TRow>, "a data row class derives from DataRowBase");
    using DataTableBase::DataTableBase;

    const std::type_info& RowType() const override { return typeid(TRow); }

    TRow* GetDataRow(int id) const { return static_cast<TRow*>(GetDataRowBase(id)); }
    // Every row in the order of the asset.
    std::vector<TRow*> GetAllDataRows() const {
        std::vector<TRow*> all;
        all.reserve(rows().size());
        for (const auto& row : rows())
            all.push_back(static_cast<TRow*>(row.get()));
        return all;
    }
    // The first row for which `condition(row)` holds, or null.
    template <class Condition>
    TRow* GetDataRow(Condition&& condition) const {
        for (const auto& row : rows())
            if (condition(static_cast<const TRow&>(*row)))
                return static_cast<TRow*>(row.get());
        return nullptr;
    }

protected:
    std::unique_ptr<DataRowBase> NewRow() const override { return std::make_unique<TRow>(); }
};

}  // namespace framework
