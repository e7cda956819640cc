/*
 * Numbers types from a process-wide atomic counter starting at 1 and turns mangled type names into
 * readable ones.
 */
#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <memory>

#include "framework/core/TypeId.h"
#include "framework/core/TypeName.h"

namespace framework {

namespace detail {
int NextTypeId() {
    static std::atomic<int> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace framework
