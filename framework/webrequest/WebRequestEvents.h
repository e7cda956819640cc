// The web request manager's queued results: the answer's bytes (success) or why there is none
// (failure), each with the serial id, the address and the requester's user data.
#pragma once

#include <string>

#include "framework/core/ObjectRef.h"
#include "framework/event/EventArgs.h"

namespace framework {

// What both results carry.
class WebRequestEventArgsBase : public EventArgs {
public:
    int SerialId() const { return serialId_; }
    const std::string& WebRequestUri() const { return webRequestUri_; }
    const ObjectRef& UserData() const { return userData_; }
    void Clear() override;

protected:
    void Fill(int serialId, std::string webRequestUri, std::string text, ObjectRef userData);
    // The answer's bytes (success) or the error message (failure).
    const std::string& Text() const { return text_; }

private:
    int serialId_ = 0;
    std::string webRequestUri_;
    std::string text_;
    ObjectRef userData_;
};

class WebRequestSuccessEventArgs final
    : public EventArgsOf<WebRequestSuccessEventArgs, WebRequestEventArgsBase> {
public:
    static WebRequestSuccessEventArgs* Create(int serialId, std::string webRequestUri, std::string bytes,
                                              ObjectRef userData) {
        auto* e = ReferencePool::Acquire<WebRequestSuccessEventArgs>();
        e->Fill(serialId, std::move(webRequestUri), std::move(bytes), std::move(userData));
        return e;
    }
    const std::string& GetWebResponseBytes() const { return Text(); }
};

class WebRequestFailureEventArgs final
    : public EventArgsOf<WebRequestFailureEventArgs, WebRequestEventArgsBase> {
public:
    static WebRequestFailureEventArgs* Create(int serialId, std::string webRequestUri,
                                              std::string errorMessage, ObjectRef userData) {
        auto* e = ReferencePool::Acquire<WebRequestFailureEventArgs>();
        e->Fill(serialId, std::move(webRequestUri), std::move(errorMessage), std::move(userData));
        return e;
    }
    const std::string& ErrorMessage() const { return Text(); }
};

}  // namespace framework
