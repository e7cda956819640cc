// Base of every event argument class. The id routes an event to its handlers; argument objects come
// from the reference pool and the event hub gives them back after their last handler.
#pragma once

#include "framework/core/ReferencePool.h"
#include "framework/core/TypeId.h"

namespace framework {

class EventArgs : public IReference {
public:
    virtual int Id() const = 0;
};

// Gives an argument class its own event id: `class X : public EventArgsOf<X>`, or
// `EventArgsOf<X, Base>` to extend another argument class while keeping an id of its own. Every
// closed instance of a class template gets its own id too (CustomEventArgs<int> and
// CustomEventArgs<long> differ).
template <class Self, class Base = EventArgs>
class EventArgsOf : public Base {
public:
    static int EventId() { return TypeId<Self>(); }
    int Id() const override { return EventId(); }
};

}  // namespace framework
