// Routines: frame-stepped coroutines bound to a behaviour (Behaviour::StartRoutine). A routine
// does nothing until started, then runs at once to its first wait, which it yields (or awaits):
//   co_yield nullptr                  the next frame, in the Routines phase
//   co_yield WaitForSeconds{0.5f}     scaled game time, from the next frame on
//   co_yield WaitForEndOfFrame{}      the End-of-frame phase of this frame
//   co_yield handle / co_yield Sub()  until another routine has ended (a yielded Routine is started
//                                     on the same behaviour and stops with this one)
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

struct WaitForNextFrame {};
struct WaitForSeconds {
    float seconds = 0;
};
struct WaitForEndOfFrame {};

// Names a started routine; empty when starting was refused.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the routine waits for; read by the routine service each time the routine suspends.
    struct Instruction {
        enum class Kind : uint8_t { NextFrame, Seconds, EndOfFrame, Routine, Nested };
        Kind kind = Kind::NextFrame;
        float seconds = 0;
        uint64_t routine = 0;
        Handle nested;  // owned until the service starts it
    };

    struct Suspend {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Instruction next;
        std::exception_ptr error;

        ~promise_type() {
            if (next.nested)
                next.nested.destroy();
        }
        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        Suspend yield_value(std::nullptr_t) noexcept { return Set(Instruction::Kind::NextFrame); }
        Suspend yield_value(WaitForNextFrame) noexcept { return Set(Instruction::Kind::NextFrame); }
        Suspend yield_value(WaitForSeconds w) noexcept {
            next.seconds = w.seconds;
            return Set(Instruction::Kind::Seconds);
        }
        Suspend yield_value(WaitForEndOfFrame) noexcept { return Set(Instruction::Kind::EndOfFrame); }
        Suspend yield_value(RoutineHandle h) noexcept {
            next.routine = h.id;
            return Set(Instruction::Kind::Routine);
        }
        Suspend yield_value(Routine&& nested) noexcept {
            next.nested = nested.Release();
            return Set(Instruction::Kind::Nested);
        }
        // `co_await X` means the same as `co_yield X`; task waits do not fit here.
        template <class W>
        Suspend await_transform(W&& wait) noexcept {
            return yield_value(std::forward<W>(wait));
        }

    private:
        Suspend Set(Instruction::Kind kind) noexcept {
            next.kind = kind;
            return {};
        }
    };

    Routine() noexcept = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }

    bool valid() const noexcept { return static_cast<bool>(handle_); }
    Handle Release() noexcept { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) noexcept : handle_(h) {}
    Handle handle_;
};

}  // namespace engine
