// Async tasks: C++20 coroutines that start at once and run synchronously to their first wait.
// `co_await task` gives its result (or rethrows its failure); a task whose wait was cancelled ends
// silently, and so does every task awaiting it. Dropping a pending Task (or calling Forget) lets
// it run on alone; if it then fails, the failure is logged as unobserved.
//
// A task never keeps engine objects alive or checks them for you: capture a WeakRef and test it
// after every wait, since the object may have been destroyed meanwhile.
#pragma once

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/async/RecycledBlocks.h"

namespace engine {

enum class TaskStatus : uint8_t { Pending, Succeeded, Faulted, Canceled };

template <class T = void>
class Task;

namespace detail {

struct TaskPromiseBase;

// What a task awaiting another leaves in the awaited task's link.
struct TaskWaiter {
    std::coroutine_handle<> handle;
    TaskPromiseBase* promise = nullptr;
};

// The link of a task is one of these values or the address of the TaskWaiter awaiting it. One atomic
// word settles the races between a task finishing on a worker thread and its owner awaiting it or
// letting it go.
inline constexpr uintptr_t kLinkOwned = 0;     // running; a Task holds it; nobody awaits it yet
inline constexpr uintptr_t kLinkDetached = 1;  // running; nobody will read its result
inline constexpr uintptr_t kLinkDone = 2;      // finished; `status` says how

struct TaskPromiseBase {
    std::atomic<uintptr_t> link{kLinkOwned};
    TaskStatus status = TaskStatus::Pending;  // written before link becomes kLinkDone
    bool observed = false;                    // a failure was rethrown to someone
    std::exception_ptr error;
    std::coroutine_handle<> self;

    // Frames come from recycled blocks, not a fresh allocation each time.
    static void* operator new(std::size_t size) { return RecycledBlocks::Take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RecycledBlocks::Give(frame, size); }

    void unhandled_exception() noexcept { error = std::current_exception(); }
    bool IsDone() const noexcept { return link.load(std::memory_order_acquire) == kLinkDone; }
    TaskStatus Status() const noexcept { return IsDone() ? status : TaskStatus::Pending; }

    // At the final suspend: returns the coroutine to continue with.
    std::coroutine_handle<> Finish() noexcept;
    // The owner lets go: the frame goes now if finished, else when it finishes.
    void Release() noexcept;
};

// Ends a suspended task without running another line of it, then every task awaiting it. Frames
// nobody owns are destroyed now; owned ones when their Task lets go. Main thread only.
void CancelSuspended(TaskPromiseBase& promise) noexcept;
// Logs a failure nobody awaited.
void ReportUnobserved(const std::exception_ptr& error) noexcept;
// The what() of a failure, for the log.
std::string DescribeError(const std::exception_ptr& error);

template <class P>
TaskPromiseBase& AsTaskPromise(std::coroutine_handle<P> h) {
    static_assert(std::is_base_of_v<TaskPromiseBase, P>,
                  "task waits can only be awaited inside a Task coroutine (routines yield their own waits)");
    return h.promise();
}

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) const noexcept {
        return h.promise().Finish();
    }
    void await_resume() const noexcept {}
};

template <class T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_value(T v) { value.emplace(std::move(v)); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object() noexcept;
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
};

// Lives in the awaiting frame and owns the awaited one for the length of the await.
template <class T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::coroutine_handle<TaskPromise<T>> child) noexcept : child_(child) {}
    TaskAwaiter(TaskAwaiter&& other) noexcept : child_(std::exchange(other.child_, {})) {}
    TaskAwaiter& operator=(TaskAwaiter&&) = delete;
    ~TaskAwaiter() {
        if (child_)
            child_.promise().Release();
    }

    bool await_ready() const noexcept {
        if (!child_)
            return true;
        const auto& p = child_.promise();
        return p.IsDone() && p.status != TaskStatus::Canceled;
    }

    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        TaskPromiseBase& parentPromise = AsTaskPromise(parent);
        auto& p = child_.promise();
        waiter_.handle = parent;
        waiter_.promise = &parentPromise;
        uintptr_t expected = kLinkOwned;
        if (p.link.compare_exchange_strong(expected, reinterpret_cast<uintptr_t>(&waiter_),
                                           std::memory_order_acq_rel, std::memory_order_acquire))
            return std::noop_coroutine();
        // Finished meanwhile (on a worker thread) or cancelled before we got here.
        if (p.status == TaskStatus::Canceled) {
            CancelSuspended(parentPromise);  // may destroy this awaiter's frame: touch nothing after
            return std::noop_coroutine();
        }
        return parent;
    }

    T await_resume() {
        if (!child_)
            throw std::logic_error("awaited an empty task (a task can be awaited once)");
        auto& p = child_.promise();
        if (p.status == TaskStatus::Faulted) {
            p.observed = true;
            std::rethrow_exception(p.error);
        }
        if constexpr (!std::is_void_v<T>)
            return std::move(*p.value);
    }

private:
    std::coroutine_handle<TaskPromise<T>> child_;
    TaskWaiter waiter_;
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() noexcept = default;
    explicit Task(std::coroutine_handle<promise_type> handle) noexcept : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    // False once awaited, forgotten or moved from.
    bool valid() const noexcept { return static_cast<bool>(handle_); }
    TaskStatus Status() const noexcept { return handle_ ? handle_.promise().Status() : TaskStatus::Pending; }
    bool IsCompleted() const noexcept { return Status() != TaskStatus::Pending; }
    bool IsSucceeded() const noexcept { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const noexcept { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const noexcept { return Status() == TaskStatus::Canceled; }

    // The result of a task that has succeeded; rethrows its failure; throws std::logic_error when
    // it is still pending or was cancelled.
    T GetResult() {
        switch (Status()) {
            case TaskStatus::Succeeded:
                break;
            case TaskStatus::Faulted:
                handle_.promise().observed = true;
                std::rethrow_exception(handle_.promise().error);
            case TaskStatus::Canceled:
                throw std::logic_error("the task was cancelled");
            case TaskStatus::Pending:
                throw std::logic_error("the task has not finished");
        }
        if constexpr (!std::is_void_v<T>)
            return *handle_.promise().value;
    }

    // Lets the task run on alone; a later failure is logged as unobserved.
    void Forget() noexcept { Reset(); }

    // Awaiting takes the task over: afterwards this Task is empty.
    detail::TaskAwaiter<T> operator co_await() noexcept {
        return detail::TaskAwaiter<T>(std::exchange(handle_, {}));
    }

private:
    void Reset() noexcept {
        if (handle_) {
            handle_.promise().Release();
            handle_ = {};
        }
    }
    std::coroutine_handle<promise_type> handle_;
};

// Fire and forget: `Forget(Flash(target))`.
template <class T>
void Forget(Task<T>&& task) noexcept {
    task.Forget();
}

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    auto h = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
    self = h;
    return Task<T>(h);
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    auto h = std::coroutine_handle<TaskPromise<void>>::from_promise(*this);
    self = h;
    return Task<void>(h);
}
}  // namespace detail

}  // namespace engine
