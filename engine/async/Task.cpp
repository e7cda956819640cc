/*
 * Settles who frees a task's frame and who runs next when a task finishes, is let go or is
 * cancelled. Finish and Release each swap a marker into the same atomic link, and the later of the
 * two destroys the frame. If a waiter is linked instead, Finish hands control to it, while
 * CancelSuspended climbs from waiter to waiter without resuming them.
 */
#include "engine/async/Task.h"

#include "engine/core/Log.h"

namespace engine::detail {

std::coroutine_handle<> TaskPromiseBase::Finish() noexcept {
    status = error ? TaskStatus::Faulted : TaskStatus::Succeeded;
    uintptr_t old = link.exchange(kLinkDone, std::memory_order_acq_rel);
    if (old == kLinkOwned)
        return std::noop_coroutine();
    if (old == kLinkDetached) {
        if (status == TaskStatus::Faulted)
            ReportUnobserved(error);
        self.destroy();
        return std::noop_coroutine();
    }
    return reinterpret_cast<TaskWaiter*>(old)->handle;
}

void TaskPromiseBase::Release() noexcept {
    uintptr_t old = link.exchange(kLinkDetached, std::memory_order_acq_rel);
    // Still running: Finish will find kLinkDetached and destroy the frame itself.
    if (old != kLinkDone)
        return;
    if (status == TaskStatus::Faulted && !observed)
        ReportUnobserved(error);
    self.destroy();
}

void CancelSuspended(TaskPromiseBase& promise) noexcept {
    TaskPromiseBase* p = &promise;
    while (p) {
        p->status = TaskStatus::Canceled;
        uintptr_t old = p->link.exchange(kLinkDone, std::memory_order_acq_rel);
        if (old == kLinkDetached) {
            // Its frame owns the awaiters of everything below it, so this ends the whole chain.
            p->self.destroy();
            return;
        }
        // An owned frame stays until its Task lets go; a finished one has no waiter to climb to.
        if (old == kLinkOwned || old == kLinkDone)
            return;
        p = reinterpret_cast<TaskWaiter*>(old)->promise;
    }
}

void ReportUnobserved(const std::exception_ptr& error) noexcept {
    Log::Error("Unobserved task failure: {0}", DescribeError(error));
}

std::string DescribeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace engine::detail
