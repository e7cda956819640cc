// Blocks kept by size class and handed out again once given back: where task coroutine frames and
// cancellation states live, so starting a task or a new cancellation source in a frame of the game
// costs no heap allocation once one of that size has come and gone before. A block larger than the
// biggest class comes from the heap as usual. Tasks may end and tokens may be dropped on a worker
// thread, so the lists are locked. Under AddressSanitizer a kept block is poisoned until it is
// handed out again.
#pragma once

#include <cstddef>

// Whether this build runs under AddressSanitizer (GCC says so one way, clang another).
#if defined(__SANITIZE_ADDRESS__)
#define FRIMBLE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FRIMBLE_ADDRESS_SANITIZER 1
#endif
#endif

namespace engine::detail {

class RecycledBlocks {
public:
    // Block sizes go up in steps of kStep to kLargest bytes.
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kLargest = 4096;

    static void* Take(std::size_t size);
    // `size` is the one given to Take.
    static void Give(void* block, std::size_t size) noexcept;

    // Blocks made from the heap for the classes since the program started (kept ones are reused,
    // so this stops growing once the busiest moment has passed).
    static std::size_t BlocksMade();
};

// An allocator on the recycled blocks, for std::allocate_shared.
template <class T>
struct RecycledAllocator {
    using value_type = T;
    RecycledAllocator() = default;
    template <class U>
    RecycledAllocator(const RecycledAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(RecycledBlocks::Take(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { RecycledBlocks::Give(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const RecycledAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::detail
