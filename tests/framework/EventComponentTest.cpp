/*
 * Drives the event hub through a small framework world, using pooled argument classes defined
 * here. Firing only queues an event; a later Step delivers it, so the tests fire, step and then
 * compare what the handlers recorded. Handlers are either lambdas that append to local vectors or
 * methods of components living in the world. The hub takes over the argument object with Fire and
 * hands it back to ReferencePool after delivery, or when the hub itself goes. Log captures are
 * opened before the call that is expected to log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "engine/core/Log.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/event/EventComponent.h"

using namespace framework;
using framework::testing::TestFramework;

namespace {

// Carries one int so that a test can tell events apart. Create takes the object from the pool, and
// whoever holds it must either fire it or release it; the tests never delete one.
class PingEventArgs final : public EventArgsOf<PingEventArgs> {
public:
    static PingEventArgs* Create(int value) {
        auto* e = ReferencePool::Acquire<PingEventArgs>();
        e->value = value;
        return e;
    }
    // Resets the payload for the next user of the pooled object; the pool test below reads this 0
    // after delivery.
    void Clear() override { value = 0; }
    int value = 0;
};

// Left open for inheritance because CustomEventArgs derives from it. The id test uses the pair to
// show that a base class and its derived class are separate events.
class EndEventArgs : public EventArgsOf<EndEventArgs> {
public:
    void Clear() override {}
};

// Passes itself as the first argument of EventArgsOf and EndEventArgs as the base, so each choice
// of T is a class with its own id and its own pool entry.
template <class T>
class CustomEventArgs final : public EventArgsOf<CustomEventArgs<T>, EndEventArgs> {
public:
    static CustomEventArgs* Create(T v) {
        auto* e = ReferencePool::Acquire<CustomEventArgs>();
        e->value = v;
        return e;
    }
    void Clear() override { value = T{}; }
    T value{};
};

// The cast is unchecked, so call this only from handlers subscribed to the id of PingEventArgs.
int ValueOf(const EventArgs& e) {
    return static_cast<const PingEventArgs&>(e).value;
}

// Delivery finishes one event for both handlers before it starts the next: events 1 and 2 with
// handlers a and b give a1, b1, a2, b2 and not a1, a2, b1, b2.
TEST(EventComponent, DeliversAtTheNextUpdateInFiringOrderToHandlersInSubscriptionOrder) {
    TestFramework fw;
    std::vector<std::string> heard;
    fw.events.Subscribe(PingEventArgs::EventId(), [&](const ObjectRef&, const EventArgs& e) {
        heard.push_back("a" + std::to_string(ValueOf(e)));
    });
    fw.events.Subscribe(PingEventArgs::EventId(), [&](const ObjectRef&, const EventArgs& e) {
        heard.push_back("b" + std::to_string(ValueOf(e)));
    });
    fw.events.Fire(nullptr, PingEventArgs::Create(1));
    fw.events.Fire(nullptr, PingEventArgs::Create(2));
    // Fire must not call a handler itself; both events are still waiting in the queue here.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(fw.events.QueuedCount(), 2u);
    fw.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
    EXPECT_EQ(fw.events.QueuedCount(), 0u);
}

TEST(EventComponent, AnEventFiredByAGameUpdateArrivesInTheNextFrame) {
    struct Firer : engine::Behaviour {
        void Update() override {
            // Fires in one frame only. By the time this Update runs in frame 2, the hub has made
            // its delivery for that frame, so the event is heard in frame 3.
            if (world().time().frameCount == 2)
                FrameworkRegistry::GetComponent<EventComponent>()->Fire(this, PingEventArgs::Create(7));
        }
    };
    TestFramework fw;
    Firer& firer = fw.world.CreateGameObject("firer").AddComponent<Firer>();
    // The value 0 means not heard yet, which is what the check after two frames relies on.
    int64_t heardInFrame = 0;
    ObjectRef sender;
    fw.events.Subscribe(PingEventArgs::EventId(), [&](const ObjectRef& s, const EventArgs&) {
        heardInFrame = fw.world.time().frameCount;
        sender = s;
    });
    fw.Step(2);
    EXPECT_EQ(heardInFrame, 0);
    fw.Step();
    EXPECT_EQ(heardInFrame, 3);
    EXPECT_EQ(sender.As<Firer>(), &firer);
}

// Each delivery of a value below 3 fires the next value from inside the handler. One Step hears 1,
// the next 2, the next 3. If the hub kept draining events added during delivery, the first Step
// would already hear all three.
TEST(EventComponent, AnEventFiredDuringDeliveryWaitsForTheNextUpdate) {
    TestFramework fw;
    std::vector<int> heard;
    fw.events.Subscribe(PingEventArgs::EventId(), [&](const ObjectRef&, const EventArgs& e) {
        heard.push_back(ValueOf(e));
        // Ends the chain: 3 is heard but fires nothing further.
        if (ValueOf(e) < 3)
            fw.events.Fire(nullptr, PingEventArgs::Create(ValueOf(e) + 1));
    });
    fw.events.Fire(nullptr, PingEventArgs::Create(1));
    fw.Step();
    EXPECT_EQ(heard, (std::vector<int>{1}));
    fw.Step();
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    fw.Step();
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
}

TEST(EventComponent, HandlersMayUnsubscribeThemselvesAndOthersAndSubscribeNewOnesDuringDelivery) {
    TestFramework fw;
    const int id = PingEventArgs::EventId();
    std::vector<std::string> heard;
    // Captured by reference, because Subscribe returns an id only after the lambda has been built.
    // Handler a therefore reads the final values when it runs, including c, which is assigned
    // last.
    SubscriptionId a = 0, c = 0;
    a = fw.events.Subscribe(id, [&](const ObjectRef&, const EventArgs& e) {
        heard.push_back("a" + std::to_string(ValueOf(e)));
        fw.events.Unsubscribe(id, a);
        fw.events.Unsubscribe(id, c);
    });
    fw.events.Subscribe(id, [&](const ObjectRef&, const EventArgs& e) {
        heard.push_back("b" + std::to_string(ValueOf(e)));
        // Limited to event 1 so that d is subscribed once; otherwise event 2 would add another
        // copy and the final count would be 3.
        if (ValueOf(e) == 1)
            fw.events.Subscribe(id, [&](const ObjectRef&, const EventArgs& e2) {
                heard.push_back("d" + std::to_string(ValueOf(e2)));
            });
    });
    c = fw.events.Subscribe(
        id, [&](const ObjectRef&, const EventArgs& e) { heard.push_back("c" + std::to_string(ValueOf(e))); });
    fw.events.Fire(nullptr, PingEventArgs::Create(1));
    fw.events.Fire(nullptr, PingEventArgs::Create(2));
    fw.Step();
    // c was unsubscribed before its turn; d, added during event 1, hears event 2 only.
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "b2", "d2"}));
    // The two left are b and d, since a removed both itself and c.
    EXPECT_EQ(fw.events.Count(id), 2u);
    EXPECT_FALSE(fw.events.Check(id, a));
}

TEST(EventComponent, ArgumentsGoBackToThePoolClearedAfterTheLastHandler) {
    TestFramework fw;
    // Clears out instances left by other tests. The pointer comparison at the end needs the object
    // released here to be the one handed out next.
    ReferencePool::Remove<PingEventArgs>(1000);
    const PingEventArgs* seen = nullptr;
    // Starts as true so that the test fails if the handler never runs.
    bool poolHeldItDuringHandler = true;
    fw.events.Subscribe(PingEventArgs::EventId(), [&](const ObjectRef&, const EventArgs& e) {
        seen = &static_cast<const PingEventArgs&>(e);
        poolHeldItDuringHandler = !ReferencePool::IsInUse(&e);
    });
    PingEventArgs* fired = PingEventArgs::Create(5);
    fw.events.Fire(nullptr, fired);
    fw.events.Fire(nullptr, CustomEventArgs<int>::Create(9));  // nobody listens: released all the same
    // The release count keeps growing, so the test notes it just before delivery and expects
    // exactly one more afterwards.
    size_t released = ReferencePool::GetInfo<PingEventArgs>().releaseCount;
    fw.Step();
    EXPECT_EQ(seen, fired);
    EXPECT_FALSE(poolHeldItDuringHandler);
    EXPECT_FALSE(ReferencePool::IsInUse(fired));
    // The pool keeps the object after release, so it can still be read; 0 in place of 5 shows that
    // Clear has run.
    EXPECT_EQ(fired->value, 0);
    EXPECT_EQ(ReferencePool::GetInfo<PingEventArgs>().releaseCount, released + 1);
    EXPECT_EQ(ReferencePool::GetInfo<CustomEventArgs<int>>().usingCount, 0u);
    // The next Create reuses it.
    PingEventArgs* again = PingEventArgs::Create(6);
    EXPECT_EQ(again, fired);
    // This instance is never fired, so the hub will not release it and the test has to.
    ReferencePool::Release(again);
}

TEST(EventComponent, EveryClassAndEveryClosedGenericHasItsOwnId) {
    const int ids[] = {PingEventArgs::EventId(), EndEventArgs::EventId(), CustomEventArgs<int>::EventId(),
                       CustomEventArgs<long>::EventId()};
    // Compares each pair once: four ids make six comparisons.
    for (size_t i = 0; i < std::size(ids); ++i)
        for (size_t j = i + 1; j < std::size(ids); ++j)
            EXPECT_NE(ids[i], ids[j]);
    EXPECT_EQ(CustomEventArgs<int>::EventId(), CustomEventArgs<int>::EventId());

    TestFramework fw;
    std::vector<std::string> heard;
    // Each handler owns a copy of its name, because the loop variables are gone when Step calls
    // it. The base class and the long variant are subscribed too, and must stay silent when the
    // int variant is fired.
    for (auto [id, name] : {std::pair{EndEventArgs::EventId(), "end"},
                            {CustomEventArgs<int>::EventId(), "int"},
                            {CustomEventArgs<long>::EventId(), "long"}})
        fw.events.Subscribe(id, [&heard, name = std::string(name)](const ObjectRef&, const EventArgs& e) {
            // This cast is valid for all three handlers only because the test fires nothing but a
            // CustomEventArgs<int>.
            heard.push_back(name + ":" + std::to_string(static_cast<const CustomEventArgs<int>&>(e).value));
        });
    // Held through the base pointer on purpose: Id() must still report the concrete class, since
    // that is the id delivery goes by.
    EventArgs* e = CustomEventArgs<int>::Create(3);
    EXPECT_EQ(e->Id(), CustomEventArgs<int>::EventId());
    fw.events.Fire(nullptr, e);
    fw.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"int:3"}));
}

// Holds a handler in a base class. In C++ the type of &Listener::OnOther is a pointer to a member
// of ListenerBase, so Subscribe has to accept it together with a Listener object.
struct ListenerBase : engine::Behaviour {
    void OnOther(const ObjectRef&, const EventArgs&) {}
};
struct Listener : ListenerBase {
    void OnPing(const ObjectRef&, const EventArgs& e) { heard.push_back(ValueOf(e)); }
    std::vector<int> heard;
};

// A method subscription is identified by object and method together. The three made here differ in
// one or the other, and removing one must leave the other two in place.
TEST(EventComponent, AnObjectUnsubscribesExactlyTheMethodItSubscribed) {
    TestFramework fw;
    const int id = PingEventArgs::EventId();
    Listener& one = fw.world.CreateGameObject("one").AddComponent<Listener>();
    Listener& two = fw.world.CreateGameObject("two").AddComponent<Listener>();
    EXPECT_NE(fw.events.Subscribe(id, &one, &Listener::OnPing), 0u);
    fw.events.Subscribe(id, &two, &Listener::OnPing);
    fw.events.Subscribe(id, &one, &Listener::OnOther);
    EXPECT_TRUE(fw.events.Check(id, &one, &Listener::OnPing));
    EXPECT_EQ(fw.events.Count(id), 3u);
    {
        engine::Log::Capture capture;
        // Subscribing the same pair twice is refused with id 0, so 0 is never a valid subscription
        // and the handler cannot run twice for one event.
        EXPECT_EQ(fw.events.Subscribe(id, &one, &Listener::OnPing), 0u);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "already has this handler"));
    }
    EXPECT_TRUE(fw.events.Unsubscribe(id, &one, &Listener::OnPing));
    EXPECT_FALSE(fw.events.Check(id, &one, &Listener::OnPing));
    EXPECT_TRUE(fw.events.Check(id, &one, &Listener::OnOther));
    EXPECT_TRUE(fw.events.Check(id, &two, &Listener::OnPing));
    {
        engine::Log::Capture capture;
        // A pair that is already removed and an id that matches no subscription both return false
        // and leave the hub unchanged.
        EXPECT_FALSE(fw.events.Unsubscribe(id, &one, &Listener::OnPing));
        EXPECT_FALSE(fw.events.Unsubscribe(id, SubscriptionId{999}));
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "unsubscribe"));
    }
    fw.events.Fire(nullptr, PingEventArgs::Create(4));
    fw.Step();
    // Object one still gets the event through OnOther, which records nothing, so its empty list
    // proves that OnPing is gone.
    EXPECT_TRUE(one.heard.empty());
    EXPECT_EQ(two.heard, (std::vector<int>{4}));
}

// The hub notices the dead listener at delivery: it logs a warning, skips the call and drops the
// subscription. The test looks at the log and the count and not at gone, because that component
// may no longer exist after Step.
TEST(EventComponent, ADestroyedObjectThatNeverUnsubscribedIsNotCalled) {
    TestFramework fw;
    const int id = PingEventArgs::EventId();
    engine::GameObject& object = fw.world.CreateGameObject("gone");
    Listener& gone = object.AddComponent<Listener>();
    fw.events.Subscribe(id, &gone, &Listener::OnPing);
    fw.world.Destroy(object);
    fw.events.Fire(nullptr, PingEventArgs::Create(1));
    engine::Log::Capture capture;
    fw.Step();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "destroyed object"));
    EXPECT_EQ(fw.events.Count(id), 0u);
}

TEST(EventComponent, AThrowingHandlerIsReportedAndTheOthersStillRun) {
    TestFramework fw;
    int after = 0;
    // The throwing handler comes first, so the counter below goes up only if delivery carries on
    // past the exception.
    fw.events.Subscribe(PingEventArgs::EventId(),
                        [](const ObjectRef&, const EventArgs&) { throw std::runtime_error("boom"); });
    fw.events.Subscribe(PingEventArgs::EventId(), [&](const ObjectRef&, const EventArgs&) { ++after; });
    fw.events.Fire(nullptr, PingEventArgs::Create(1));
    engine::Log::Capture capture;
    fw.Step();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "boom"));
    EXPECT_EQ(after, 1);
}

TEST(EventComponent, UndeliveredEventsGoBackToThePoolWhenTheHubGoes) {
    ReferencePool::Remove<PingEventArgs>(1000);
    // A baseline is used because other tests share the same pool counters.
    size_t using0 = ReferencePool::GetInfo<PingEventArgs>().usingCount;
    {
        // The inner scope ends without a Step, so the event is still queued when the framework is
        // destroyed and only the teardown can release it.
        TestFramework fw;
        fw.events.Fire(nullptr, PingEventArgs::Create(1));
        EXPECT_EQ(ReferencePool::GetInfo<PingEventArgs>().usingCount, using0 + 1);
    }
    EXPECT_EQ(ReferencePool::GetInfo<PingEventArgs>().usingCount, using0);
}

}  // namespace
