/*
 * Checks that the reference pool reuses objects of one exact type, clears them on release and
 * keeps its counters right when it is misused. The pool is reached through static calls and
 * outlives a single test, so the tests first empty the type they use. The first test also compares
 * counters as differences from a snapshot, since earlier use may have raised them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/core/ReferencePool.h"

using namespace framework;

namespace {

struct Payload : IReference {
    int value = 0;
    // Clear leaves this one alone, so it counts how often the object was cleared over its whole
    // life.
    int clears = 0;
    void Clear() override {
        value = 0;
        ++clears;
    }
};
struct OtherPayload : IReference {
    void Clear() override {}
};

TEST(ReferencePool, ReusesReleasedObjectsOfTheExactTypeAfterClearingThem) {
    // The number is far more than these tests keep pooled, so no unused Payload is left and the
    // first Acquire has to create one.
    ReferencePool::Remove<Payload>(1000);
    ReferencePoolInfo before = ReferencePool::GetInfo<Payload>();
    Payload* first = ReferencePool::Acquire<Payload>();
    first->value = 42;
    ReferencePool::Release(first);
    // Reading through the pointer after the release works because the pool keeps the object for
    // reuse instead of deleting it.
    EXPECT_EQ(first->value, 0);
    EXPECT_EQ(first->clears, 1);

    // Another type never gets the released object.
    OtherPayload* other = ReferencePool::Acquire<OtherPayload>();
    EXPECT_NE(static_cast<void*>(other), static_cast<void*>(first));
    ReferencePool::Release(other);

    Payload* second = ReferencePool::Acquire<Payload>();
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->value, 0);

    ReferencePoolInfo after = ReferencePool::GetInfo<Payload>();
    // Two acquires but one addition: the second was served by the released object. One of the two
    // is still out, hence usingCount + 1.
    EXPECT_EQ(after.addCount - before.addCount, 1u);
    EXPECT_EQ(after.acquireCount - before.acquireCount, 2u);
    EXPECT_EQ(after.releaseCount - before.releaseCount, 1u);
    EXPECT_EQ(after.usingCount, before.usingCount + 1);
    EXPECT_EQ(after.unusedCount, 0u);
    ReferencePool::Release(second);
    EXPECT_EQ(ReferencePool::GetInfo<Payload>().unusedCount, 1u);
}

TEST(ReferencePool, DoubleAndForeignReleasesAreReportedAndLeaveThePoolSound) {
    ReferencePool::Remove<Payload>(1000);
    Payload* p = ReferencePool::Acquire<Payload>();
    ReferencePool::Release(p);
    ReferencePoolInfo once = ReferencePool::GetInfo<Payload>();

    engine::Log::Capture capture;
    ReferencePool::Release(p);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "released already"));
    // This object did not come from Acquire, so the pool has to refuse it.
    Payload onStack;
    ReferencePool::Release(&onStack);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "not taken from the reference pool"));
    ReferencePool::Release(nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Reference is invalid"));

    ReferencePoolInfo after = ReferencePool::GetInfo<Payload>();
    // None of the three refused releases may be counted or pool an object. A clears value of 1
    // shows that the second release did not run Clear again.
    EXPECT_EQ(after.unusedCount, once.unusedCount);
    EXPECT_EQ(after.releaseCount, once.releaseCount);
    EXPECT_EQ(p->clears, 1);
    // The pool still hands the object out once, not twice.
    Payload* a = ReferencePool::Acquire<Payload>();
    // The pool held one unused object, which a has taken, so b must be a different one.
    Payload* b = ReferencePool::Acquire<Payload>();
    EXPECT_EQ(a, p);
    EXPECT_NE(b, p);
    EXPECT_TRUE(ReferencePool::IsInUse(a));
    EXPECT_FALSE(ReferencePool::IsInUse(&onStack));
    ReferencePool::Release(a);
    ReferencePool::Release(b);
}

TEST(ReferencePool, AddAndRemoveKeepCountsStraight) {
    ReferencePool::Remove<OtherPayload>(1000);
    ReferencePool::Add<OtherPayload>(3);
    EXPECT_EQ(ReferencePool::GetInfo<OtherPayload>().unusedCount, 3u);
    ReferencePool::Remove<OtherPayload>(2);
    EXPECT_EQ(ReferencePool::GetInfo<OtherPayload>().unusedCount, 1u);
    ReferencePool::ClearAll();
    EXPECT_EQ(ReferencePool::GetInfo<OtherPayload>().unusedCount, 0u);
    bool listed = false;
    // The type must stay listed even with no unused objects left. Its name is searched for as a
    // part, since typeName may hold more than the bare name.
    for (const ReferencePoolInfo& info : ReferencePool::GetAllInfos())
        listed = listed || info.typeName.find("OtherPayload") != std::string::npos;
    EXPECT_TRUE(listed);
}

}  // namespace
