// The game's custom events: a CustomEventId saying what changed and, in the valued form, the new
// value. `CustomEventArgs<>` carries the id alone; `CustomEventArgs<int>` and
// `CustomEventArgs<GetRewardCoinEffectData>` also carry a value, and every closed form routes on an
// event id of its own. A pooled payload class (one the reference pool lends) travels as a pointer:
// Clear only drops it, and the listener that consumes it gives it back to the pool.
#pragma once

#include <type_traits>

#include "framework/core/ReferencePool.h"
#include "game/shell/events/CustomEventId.h"
#include "game/shell/events/GameEndEventArgs.h"

namespace frimble {

template <class T = void>
class CustomEventArgs final : public framework::EventArgsOf<CustomEventArgs<T>, GameEndEventArgs> {
public:
    using ValueType = std::conditional_t<std::is_base_of_v<framework::IReference, T>, T*, T>;

    static CustomEventArgs* Create(CustomEventId customId, ValueType value) {
        auto* e = framework::ReferencePool::Acquire<CustomEventArgs>();
        e->CustomId = customId;
        e->Value = std::move(value);
        return e;
    }
    void Clear() override {
        CustomId = CustomEventId::Null;
        Value = ValueType{};
    }

    CustomEventId CustomId = CustomEventId::Null;
    ValueType Value{};
};

template <>
class CustomEventArgs<void> final : public framework::EventArgsOf<CustomEventArgs<void>, GameEndEventArgs> {
public:
    static CustomEventArgs* Create(CustomEventId customId) {
        auto* e = framework::ReferencePool::Acquire<CustomEventArgs>();
        e->CustomId = customId;
        return e;
    }
    void Clear() override { CustomId = CustomEventId::Null; }

    CustomEventId CustomId = CustomEventId::Null;
};

}  // namespace frimble
