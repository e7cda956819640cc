// Data tables in their text form, through the game's row classes.
#include "fuzz/DataTableFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzDataTable(data, size, fuzz::TableForm::Text);
    return 0;
}
