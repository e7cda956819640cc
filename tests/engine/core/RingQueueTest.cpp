// The reused queue keeps first-in first-out order through wrap-arounds and growth, and stops
// taking memory once it has held its longest length.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "engine/core/RingQueue.h"

namespace engine {
namespace {

TEST(RingQueueTest, KeepsTheOrderOfADequeThroughWrapsAndGrowth) {
    RingQueue<std::string> ring;
    std::deque<std::string> reference;
    // Pushes and pops in uneven runs, so the queue wraps round and grows while wrapped.
    const int runs[][2] = {{5, 2}, {6, 7}, {20, 3}, {1, 15}, {40, 39}, {3, 5}};
    int next = 0;
    for (const auto& run : runs) {
        for (int i = 0; i < run[0]; ++i) {
            ring.push_back(std::to_string(next));
            reference.push_back(std::to_string(next++));
        }
        for (int i = 0; i < run[1] && !reference.empty(); ++i) {
            ASSERT_EQ(ring.front(), reference.front());
            ring.pop_front();
            reference.pop_front();
        }
        ASSERT_EQ(ring.size(), reference.size());
    }
    while (!reference.empty()) {
        ASSERT_EQ(ring.front(), reference.front());
        ring.pop_front();
        reference.pop_front();
    }
    EXPECT_TRUE(ring.empty());
}

TEST(RingQueueTest, ASteadyLengthReusesTheBuffer) {
    RingQueue<int> ring;
    for (int i = 0; i < 30; ++i)
        ring.push_back(i);
    const size_t capacity = ring.capacity();
    for (int i = 30; i < 3000; ++i) {
        ring.push_back(i);
        ring.pop_front();
        ASSERT_EQ(ring.front(), i - 29);
    }
    EXPECT_EQ(ring.capacity(), capacity);
    ring.clear();
    EXPECT_TRUE(ring.empty());
    ring.push_back(7);
    EXPECT_EQ(ring.front(), 7);
    EXPECT_EQ(ring.capacity(), capacity);
}

}  // namespace
}  // namespace engine
