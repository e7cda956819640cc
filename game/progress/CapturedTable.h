// A typed data table taken from the data table store once the asset whose name contains a filter
// text has loaded: the table-loaded handler takes it and stops listening, so each table is taken
// once per run. The rows are read through the store each time, so a table the store has since
// destroyed reads as empty instead of dangling.
#pragma once

#include <string_view>
#include <vector>

#include "framework/core/Log.h"
#include "framework/data/DataTableComponent.h"
#include "game/progress/TableCapture.h"
#include "game/shell/GameEntry.h"

namespace frimble {

template <class TRow>
class CapturedTable {
public:
    explicit CapturedTable(const char* filter) : filter_(filter) {}

    const char* filter() const { return filter_; }

    // Starts waiting for the table (again only if it was never taken).
    void Init() {
        if (table_)
            return;
        capture_.Listen([this](const framework::ObjectRef& sender, const framework::EventArgs& e) {
            OnLoadDataTableSuccess(sender, e);
        });
    }
    void OnLoadDataTableSuccess(const framework::ObjectRef&, const framework::EventArgs& e) {
        if (!TableCapture::Matches(e, filter_))
            return;
        framework::DataTableComponent* tables = GameEntry::DataTable.Get();
        framework::DataTable<TRow>* table = tables ? tables->template GetDataTable<TRow>() : nullptr;
        if (!table) {
            framework::Log::Error("The loaded table '{0}' is not in the data table store.", filter_);
            return;
        }
        tables_ = tables;
        table_ = table;
        rows_ = table->GetAllDataRows();
        capture_.Stop();
    }

    // The table, or null before it has loaded (or once the store has dropped it).
    framework::DataTable<TRow>* Table() const {
        framework::DataTableComponent* tables = tables_.Get();
        return table_ && tables && tables->template GetDataTable<TRow>() == table_ ? table_ : nullptr;
    }
    // Every row in table order.
    const std::vector<TRow*>& Rows() const {
        static const std::vector<TRow*> kNone;
        return Table() ? rows_ : kNone;
    }
    TRow* Row(int id) const {
        framework::DataTable<TRow>* table = Table();
        return table ? table->GetDataRow(id) : nullptr;
    }

private:
    const char* filter_;
    TableCapture capture_;
    engine::WeakRef<framework::DataTableComponent> tables_;
    framework::DataTable<TRow>* table_ = nullptr;
    std::vector<TRow*> rows_;
};

}  // namespace frimble
