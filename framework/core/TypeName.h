// Readable names of C++ types for log lines and pool statistics.
#pragma once

#include <string>
#include <typeinfo>

namespace framework {

std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace framework
