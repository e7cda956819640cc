#include "engine/async/RecycledBlocks.h"

#include <array>
#include <mutex>
#include <new>

namespace engine::detail {

namespace {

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
}

std::size_t RecycledBlocks::BlocksMade() {
    Lists& lists = TheLists();
    std::lock_guard lock(lists.mutex);
    return lists.made;
}

}  // namespace engine::detail
