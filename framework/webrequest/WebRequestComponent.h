// The web request manager: AddWebRequest queues a request that a worker thread carries out through
// the transport (http, https and file://, see Transport.h); its answer arrives as the queued
// WebRequestSuccessEventArgs or WebRequestFailureEventArgs, fired in the first framework update
// after it completes (never inside the call). Requests run one at a time, in the order made.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/base/FrameworkComponent.h"
#include "framework/base/FrameworkModule.h"
#include "framework/core/ObjectRef.h"
#include "framework/webrequest/RequestWorker.h"

namespace framework {

class WebRequestComponent final : public FrameworkComponent, public IFrameworkModule {
public:
    ~WebRequestComponent() override;

    // Seconds a request may take, from when it starts; requests made later use the new value.
    float Timeout() const { return timeout_; }
    void SetTimeout(float seconds) { timeout_ = seconds > 0 ? seconds : timeout_; }

    // A POST when `postData` is given, else a GET. Answers the serial id.
    int AddWebRequest(const std::string& webRequestUri, ObjectRef userData) {
        return AddWebRequest(webRequestUri, std::nullopt, std::move(userData));
    }
    int AddWebRequest(const std::string& webRequestUri, std::optional<std::string> postData = std::nullopt,
                      ObjectRef userData = {});
    // The request is given up and reports nothing. False when it is unknown or already reported.
    bool RemoveWebRequest(int serialId);
    void RemoveAllWebRequests();
    // Requests made and not yet reported.
    size_t WaitingCount() const { return pending_.size(); }

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    void OnAwake() override;

private:
    struct Pending {
        std::string uri;
        ObjectRef userData;
        std::shared_ptr<std::atomic<bool>> cancelled;
    };
    struct Result {
        int serialId;
        bool ok;
        std::string bytes;  // the answer, or the error message
    };

    float timeout_ = 30.0f;
    int serial_ = 0;
    std::unordered_map<int, Pending> pending_;
    std::shared_ptr<ResultQueue<Result>> results_ = std::make_shared<ResultQueue<Result>>();
    std::vector<Result> taken_;
    // Last: destroyed first, so no job outlives what it reports to.
    RequestWorker worker_;
};

}  // namespace framework
