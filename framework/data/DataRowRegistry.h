// The row classes the data table store can make tables of, by name: the game registers each of its
// row classes ("Frimble.DRSound") so that a table can be asked for by a name read at run time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "framework/data/DataTable.h"

namespace framework {

class DataRowRegistry {
public:
    using TableFactory = std::unique_ptr<DataTableBase> (*)(std::string rowTypeName, std::string name);
    struct Entry {
        std::string typeName;
        const std::type_info* type;
        TableFactory makeTable;
    };

    // Registering a name again replaces the class behind it (reported when it differs).
    template <class TRow>
    static void Register(std::string typeName) {
        Add(Entry{std::move(typeName), &typeid(TRow), &MakeTable<TRow>});
    }
    static const Entry* Find(std::string_view typeName);
    // The name TRow was registered under, or empty.
    static std::string NameOf(const std::type_info& rowType);
    static bool Unregister(std::string_view typeName);

private:
    template <class TRow>
    static std::unique_ptr<DataTableBase> MakeTable(std::string rowTypeName, std::string name) {
        return std::make_unique<DataTable<TRow>>(std::move(rowTypeName), std::move(name));
    }
    static void Add(Entry entry);
};

}  // namespace framework
