/*
 * Keeps the tables in a flat list of slots, each with a serial number, its row type and the owned
 * table. Creation by registered name looks up a factory and hands the new table to Add(), which
 * refuses a second table of the same type and name. A read runs asynchronously, so it remembers
 * the table by serial instead of by pointer and looks it up again when the bytes arrive.
 */
#include "framework/data/DataTableComponent.h"

#include <algorithm>

#include "framework/core/Log.h"
#include "framework/core/TypeName.h"
#include "framework/data/LoadDataEvents.h"
#include "framework/data/ReadDataAsset.h"

namespace framework {

std::string DataTableComponent::TypeNameOf(const std::type_info& type) {
    return TypeName(type);
}

DataTableBase* DataTableComponent::CreateDataTable(std::string_view rowTypeName, std::string name) {
    const DataRowRegistry::Entry* entry = DataRowRegistry::Find(rowTypeName);
    if (!entry) {
        Log::Error("Can not create data table: data row type '{0}' is not registered.", rowTypeName);
        return nullptr;
    }
    return Add(*entry->type, entry->makeTable(entry->typeName, std::move(name)));
}

// Takes ownership in either case: a table refused as a duplicate is destroyed on return. Row type
// and name together form the key, so one row type may have several tables under different names.
DataTableBase* DataTableComponent::Add(const std::type_info& rowType, std::unique_ptr<DataTableBase> table) {
    if (GetDataTable(rowType, table->Name())) {
        Log::Error("Already exist data table '{0}'.", table->FullName());
        return nullptr;
    }
    // Serials start at 1, which leaves 0 free to mean "not found" in ReadData().
    tables_.push_back(Slot{++nextSerial_, &rowType, std::move(table)});
    return tables_.back().table.get();
}

DataTableBase* DataTableComponent::GetDataTable(const std::type_info& rowType, std::string_view name) const {
    for (const Slot& slot : tables_)
        if (*slot.rowType == rowType && slot.table->Name() == name)
            return slot.table.get();
    return nullptr;
}

DataTableBase* DataTableComponent::FindBySerial(uint64_t serial) const {
    for (const Slot& slot : tables_)
        if (slot.serial == serial)
            return slot.table.get();
    return nullptr;
}

std::vector<DataTableBase*> DataTableComponent::GetAllDataTables() const {
    std::vector<DataTableBase*> all;
    for (const Slot& slot : tables_)
        all.push_back(slot.table.get());
    return all;
}

// The pointer is only compared, and null answers false. Erasing shifts the slots but not the
// heap-allocated tables, so pointers to the other tables stay valid.
bool DataTableComponent::DestroyDataTable(DataTableBase* table) {
    return table && std::erase_if(tables_, [table](const Slot& s) { return s.table.get() == table; }) > 0;
}

void DataTableComponent::ReadData(DataTableBase* table, const std::string& assetName, int priority,
                                  ObjectRef userData) {
    uint64_t serial = 0;
    for (const Slot& slot : tables_)
        if (slot.table.get() == table)
            serial = slot.serial;
    if (serial == 0) {
        Log::Error("Can not read data table asset '{0}': the table is not in the store.", assetName);
        FireFrameworkEvent(ObjectRef(this), LoadDataTableFailureEventArgs::Create(
                                                assetName, "The data table is not in the store.", userData));
        return;
    }
    // The length test keeps size() - 6 from wrapping on short names. For "level.bytes" (11
    // characters) the comparison starts at 5.
    const bool binary = assetName.size() >= 6 && assetName.compare(assetName.size() - 6, 6, ".bytes") == 0;
    ReadDataAsset<LoadDataTableSuccessEventArgs, LoadDataTableFailureEventArgs>(
        *this, assetName, priority, std::move(userData),
        [this, serial, binary, assetName](const std::string& bytes, std::string& error) {
            // The table may have been destroyed while its asset loaded.
            DataTableBase* target = FindBySerial(serial);
            // A new table made meanwhile under the same name has another serial, so it does not
            // receive these rows.
            if (!target) {
                error = "The data table of asset '" + assetName + "' was destroyed before its asset loaded.";
                return false;
            }
            return binary ? target->ParseData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                              &error)
                          : target->ParseData(bytes, &error);
        });
}

}  // namespace framework
