// Counts every allocation of the program by replacing the global operator new and delete, so a
// benchmark can report allocations per frame or per call. Include it from exactly one file of a
// benchmark executable (each benchmark here is one file).
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long long> g_allocationCount{0};
// Allocations made since the program started.
inline long long Allocations() {
    return g_allocationCount.load(std::memory_order_relaxed);
}
}  // namespace bench

// Out of line, so that the compiler does not pair the malloc and free below with the new and
// delete expressions it inlines them into; GCC still sees a free() of a pointer from operator new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
__attribute__((noinline)) void* operator new(std::size_t size) {
    bench::g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t size) {
    return operator new(size);
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete[](void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
