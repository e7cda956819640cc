// The data table store: tables by row class and table name. A table is made first (it is in the
// store from then on) and then read from an asset; the rows are in the table before the queued
// LoadDataTableSuccessEventArgs arrives, so a handler of that event (the "table loaded" event that
// components capture tables by) finds the table full. An asset whose name ends in ".bytes" is read
// in the binary form, any other in the text form. A failed read leaves the table in the store as
// it was and fires LoadDataTableFailureEventArgs.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "framework/base/FrameworkComponent.h"
#include "framework/core/ObjectRef.h"
#include "framework/data/DataRowRegistry.h"
#include "framework/data/DataTable.h"

namespace framework {

class DataTableComponent final : public FrameworkComponent {
public:
    // The table of the row class registered under `rowTypeName`; null (with an error) when the name is
    // not registered or such a table exists already.
    DataTableBase* CreateDataTable(std::string_view rowTypeName, std::string name = {});
    template <class TRow>
    DataTable<TRow>* CreateDataTable(std::string name = {}) {
        std::string typeName = DataRowRegistry::NameOf(typeid(TRow));
        if (typeName.empty())
            typeName = TypeNameOf(typeid(TRow));
        return static_cast<DataTable<TRow>*>(
            Add(typeid(TRow), std::make_unique<DataTable<TRow>>(std::move(typeName), std::move(name))));
    }

    template <class TRow>
    bool HasDataTable(std::string_view name = {}) const {
        return GetDataTable(typeid(TRow), name) != nullptr;
    }
    template <class TRow>
    DataTable<TRow>* GetDataTable(std::string_view name = {}) const {
        return static_cast<DataTable<TRow>*>(GetDataTable(typeid(TRow), name));
    }
    DataTableBase* GetDataTable(const std::type_info& rowType, std::string_view name = {}) const;
    std::vector<DataTableBase*> GetAllDataTables() const;
    size_t Count() const { return tables_.size(); }

    template <class TRow>
    bool DestroyDataTable(std::string_view name = {}) {
        return DestroyDataTable(GetDataTable(typeid(TRow), name));
    }
    bool DestroyDataTable(DataTableBase* table);

    // Reads the table's rows from the asset; the result comes as a queued event carrying `userData`.
    void ReadData(DataTableBase* table, const std::string& assetName, int priority = 0,
                  ObjectRef userData = {});

private:
    struct Slot {
        uint64_t serial;
        const std::type_info* rowType;
        std::unique_ptr<DataTableBase> table;
    };
    static std::string TypeNameOf(const std::type_info& type);
    DataTableBase* Add(const std::type_info& rowType, std::unique_ptr<DataTableBase> table);
    DataTableBase* FindBySerial(uint64_t serial) const;

    std::vector<Slot> tables_;
    uint64_t nextSerial_ = 0;
};

}  // namespace framework
