#include "engine/async/RecycledBlocks.h"

#include <array>
#include <mutex>
#include <new>

#ifdef FRIMBLE_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace engine::detail {

namespace {

// Under AddressSanitizer a kept block is poisoned past its link until it is handed out again, so
// a frame or state used after it ended is still reported.
void Poison(void* block, std::size_t size) {
#ifdef FRIMBLE_ADDRESS_SANITIZER
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(void*), size - sizeof(void*));
#else
    (void)block;
    (void)size;
#endif
}

void Unpoison(void* block, std::size_t size) {
#ifdef FRIMBLE_ADDRESS_SANITIZER
    ASAN_UNPOISON_MEMORY_REGION(block, size);
#else
    (void)block;
    (void)size;
#endif
}

constexpr std::size_t kClasses = RecycledBlocks::kLargest / RecycledBlocks::kStep;

// A kept block holds the link to the next kept block of its class.
struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> heads{};
    std::size_t made = 0;
};

// Never destroyed: a detached task may end, or a token go, after static destruction has begun.
Lists& TheLists() {
    static Lists* lists = new Lists();
    return *lists;
}

std::size_t ClassOf(std::size_t size) {
    return (size + RecycledBlocks::kStep - 1) / RecycledBlocks::kStep - 1;
}

}  // namespace

void* RecycledBlocks::Take(std::size_t size) {
    if (size == 0 || size > kLargest)
        return ::operator new(size);
    const std::size_t index = ClassOf(size);
    Lists& lists = TheLists();
    {
        std::lock_guard lock(lists.mutex);
        if (FreeBlock* block = lists.heads[index]) {
            lists.heads[index] = block->next;
            Unpoison(block, (index + 1) * kStep);
            return block;
        }
        ++lists.made;
    }
    return ::operator new((index + 1) * kStep);
}

void RecycledBlocks::Give(void* block, std::size_t size) noexcept {
    if (!block)
        return;
    if (size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    Lists& lists = TheLists();
    std::lock_guard lock(lists.mutex);
    auto* kept = ::new (block) FreeBlock{lists.heads[ClassOf(size)]};
    lists.heads[ClassOf(size)] = kept;
    Poison(block, (ClassOf(size) + 1) * kStep);
}

std::size_t RecycledBlocks::BlocksMade() {
    Lists& lists = TheLists();
    std::lock_guard lock(lists.mutex);
    return lists.made;
}

}  // namespace engine::detail
