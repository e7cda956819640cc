#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "engine/async/InlineFunction.h"

namespace {

using engine::InlineFunction;

// Counts the live copies of a capture, so that a test sees each one destroyed exactly once.
struct Tracked {
    std::shared_ptr<int> live;
};

template <size_t Padding>
auto MakeCallback(const std::shared_ptr<int>& counter, int& calls) {
    // The padding makes the capture small enough to be kept inside, or too large.
    return [tracked = Tracked{counter}, padding = std::array<char, Padding>{}, &calls](int add) {
        (void)padding;
        calls += add;
        return *tracked.live + add;
    };
}

template <size_t Padding>
void CheckLifetimes() {
    auto counter = std::make_shared<int>(10);
    int calls = 0;
    {
        InlineFunction<int(int)> f = MakeCallback<Padding>(counter, calls);
        ASSERT_TRUE(f);
        EXPECT_EQ(counter.use_count(), 2);
        EXPECT_EQ(f(1), 11);

        InlineFunction<int(int)> moved = std::move(f);
        EXPECT_FALSE(f);  // NOLINT(bugprone-use-after-move): a moved-from callable is empty
        EXPECT_EQ(counter.use_count(), 2);
        EXPECT_EQ(moved(2), 12);

        InlineFunction<int(int)> assigned;
        assigned = std::move(moved);
        EXPECT_EQ(assigned(3), 13);
        EXPECT_EQ(counter.use_count(), 2);

        assigned = nullptr;
        EXPECT_FALSE(assigned);
        EXPECT_EQ(counter.use_count(), 1);

        InlineFunction<int(int)> dropped = MakeCallback<Padding>(counter, calls);
        EXPECT_EQ(counter.use_count(), 2);
    }
    EXPECT_EQ(counter.use_count(), 1);
    EXPECT_EQ(calls, 6);
}

TEST(InlineFunctionTest, CapturesLiveExactlyAsLongAsTheCallableKeptInPlaceOrOnTheHeap) {
    CheckLifetimes<8>();    // kept inside
    CheckLifetimes<256>();  // too large: on the heap
}

TEST(InlineFunctionTest, AnEmptyStdFunctionOrNullPointerMakesAnEmptyCallable) {
    InlineFunction<void()> fromEmpty = std::function<void()>();
    EXPECT_FALSE(fromEmpty);
    void (*none)() = nullptr;
    InlineFunction<void()> fromNull = none;
    EXPECT_FALSE(fromNull);

    int calls = 0;
    InlineFunction<void()> fromFunction = std::function<void()>([&calls] { ++calls; });
    ASSERT_TRUE(fromFunction);
    fromFunction();
    EXPECT_EQ(calls, 1);
}

}  // namespace
