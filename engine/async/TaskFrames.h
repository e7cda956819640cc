// Where task coroutine frames live: blocks kept by size class and handed out again once their task
// is gone, so starting a task in a frame of the game costs no heap allocation once a task of that
// size has run before. A frame larger than the biggest class comes from the heap as usual. Frames
// may end on a worker thread, so the lists are locked.
#pragma once

#include <cstddef>

namespace engine::detail {

class TaskFrames {
public:
    // Block sizes go up in steps of kStep to kLargest bytes.
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kLargest = 4096;

    static void* Take(std::size_t size);
    // `size` is the one given to Take.
    static void Give(void* frame, std::size_t size) noexcept;

    // Blocks made from the heap for the classes since the program started (kept ones are reused,
    // so this stops growing once the busiest moment has passed).
    static std::size_t BlocksMade();
};

}  // namespace engine::detail
