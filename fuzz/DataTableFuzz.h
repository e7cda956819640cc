// The data table targets' input: the first line names the game's row class as a table name does
// ("Sound", "Road"), the rest is the table in one of its two forms.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

enum class TableForm { Text, Binary };

// Reads the input into a table of the named row class (nothing for a name the game has not
// registered) and looks up every row it kept.
void FuzzDataTable(const uint8_t* data, size_t size, TableForm form);

}  // namespace fuzz
