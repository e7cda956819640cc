// Numbers that a settings file can hold as text but no double can (1e400, an integer of 400
// digits). The JSON reader refuses a whole text for one of them; replacing each such number by null
// first makes it cost only its own value, which the store then drops like any value of a wrong kind.
#pragma once

#include <set>
#include <string>

namespace framework {

// Replaces every number in `text` (outside strings) that overflows a double by `null`. Returns
// the names of the top-level keys whose value was such a number. Text that is not JSON stays as
// it was, so the reader still refuses it.
std::set<std::string> ReplaceOutOfRangeNumbers(std::string& text);

}  // namespace framework
