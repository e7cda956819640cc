/*
 * Keeps a process-wide list that links row type names to their type and table factory. Add
 * replaces an entry of the same name in place, so names stay unique, while one class may stand
 * under several names. Nothing here locks the list.
 */
#include "framework/data/DataRowRegistry.h"

#include <algorithm>
#include <vector>

#include "framework/core/Log.h"
#include "framework/core/TypeName.h"

namespace framework {

namespace {
std::vector<DataRowRegistry::Entry>& Entries() {
    // Created on first use and never destroyed, so it works during static initialization and up to
    // program exit.
    static auto* entries = new std::vector<DataRowRegistry::Entry>();
    return *entries;
}
}  // namespace

void DataRowRegistry::Add(Entry entry) {
    for (Entry& existing : Entries()) {
        if (existing.typeName != entry.typeName)
            continue;
        if (*existing.type != *entry.type)
            Log::Warning("Data row type name '{0}' now names '{1}' instead of '{2}'.", entry.typeName,
                         TypeName(*entry.type), TypeName(*existing.type));
        existing = std::move(entry);
        return;
    }
    Entries().push_back(std::move(entry));
}

// The pointer aims into the vector, so a later Add or Unregister can invalidate it.
const DataRowRegistry::Entry* DataRowRegistry::Find(std::string_view typeName) {
    for (const Entry& entry : Entries())
        if (entry.typeName == typeName)
            return &entry;
    return nullptr;
}

// For a class registered under several names, the earliest entry still in the list wins.
std::string DataRowRegistry::NameOf(const std::type_info& rowType) {
    for (const Entry& entry : Entries())
        if (*entry.type == rowType)
            return entry.typeName;
    return {};
}

bool DataRowRegistry::Unregister(std::string_view typeName) {
    return std::erase_if(Entries(), [&](const Entry& e) { return e.typeName == typeName; }) > 0;
}

}  // namespace framework
