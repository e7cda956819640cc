// Data tables in their binary form (length-prefixed records), through the game's row classes.
#include "fuzz/DataTableFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzDataTable(data, size, fuzz::TableForm::Binary);
    return 0;
}
