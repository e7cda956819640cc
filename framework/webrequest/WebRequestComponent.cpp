/*
 * Hands web requests to a worker thread and reports their results as events on the framework
 * update. AddWebRequest records a pending entry and posts a job; the job pushes its result into a
 * shared queue, which FrameworkUpdate empties. The serial id ties the two together, and a result
 * whose entry is gone is dropped.
 */
#include "framework/webrequest/WebRequestComponent.h"

#include "framework/base/FrameworkRegistry.h"
#include "framework/core/Log.h"
#include "framework/data/ReadDataAsset.h"
#include "framework/webrequest/Transport.h"
#include "framework/webrequest/WebRequestEvents.h"

namespace framework {

WebRequestComponent::~WebRequestComponent() {
    FrameworkRegistry::UnregisterModule(*this);
}

void WebRequestComponent::OnAwake() {
    FrameworkRegistry::RegisterModule(*this, ModuleOrder::Network);
}

int WebRequestComponent::AddWebRequest(const std::string& webRequestUri, std::optional<std::string> postData,
                                       ObjectRef userData) {
    const int serialId = ++serial_;
    // Shared by the pending entry and the job, so it stays valid for the job after
    // RemoveWebRequest erases the entry.
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    pending_.emplace(serialId, Pending{webRequestUri, std::move(userData), cancelled});

    Transport::Request request;
    request.uri = webRequestUri;
    request.postData = std::move(postData);
    request.timeoutSeconds = timeout_;
    // The job holds the result queue and its own copy of the request, not this component, so it
    // never touches pending_ from the worker thread.
    worker_.Post([serialId, request = std::move(request), cancelled,
                  results = results_](const std::atomic<bool>& stopping) mutable {
        // Removed while still queued: nothing is fetched and no result is pushed.
        if (*cancelled)
            return;
        request.cancelled = [&stopping, cancelled] { return stopping || *cancelled; };
        std::string body;
        std::string error;
        const bool ok = Transport::FetchInto(request, body, error);
        results->Push(Result{serialId, ok, ok ? std::move(body) : std::move(error)});
    });
    return serialId;
}

// Erasing the entry is what guarantees silence: the job may already have pushed its result, and
// FrameworkUpdate then finds no entry for it. The flag just ends the transfer sooner.
bool WebRequestComponent::RemoveWebRequest(int serialId) {
    auto it = pending_.find(serialId);
    if (it == pending_.end())
        return false;
    *it->second.cancelled = true;
    pending_.erase(it);
    return true;
}

void WebRequestComponent::RemoveAllWebRequests() {
    for (auto& [serialId, pending] : pending_)
        *pending.cancelled = true;
    pending_.clear();
}

void WebRequestComponent::FrameworkUpdate(float, float) {
    results_->TakeAll(taken_);
    for (Result& result : taken_) {
        Pending pending;
        // Takes the entry out before the event is fired, so WaitingCount no longer includes this
        // request.
        if (!TakeEntry(pending_, result.serialId, pending))
            continue;
        if (result.ok) {
            FireFrameworkEvent(this, WebRequestSuccessEventArgs::Create(
                                         result.serialId, std::move(pending.uri), std::move(result.bytes),
                                         std::move(pending.userData)));
        } else {
            // Logged first, because the uri and the message are moved into the event below.
            Log::Warning("Web request '{0}' failed: {1}", pending.uri, result.bytes);
            FireFrameworkEvent(this, WebRequestFailureEventArgs::Create(
                                         result.serialId, std::move(pending.uri), std::move(result.bytes),
                                         std::move(pending.userData)));
        }
    }
    taken_.clear();
}

}  // namespace framework
