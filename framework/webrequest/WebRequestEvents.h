// The web request manager's queued results: the answer's bytes (success) or why there is none
// (failure), each with the serial id, the address and the requester's user data.
#pragma once

#include <string>

#include "framework/core/ObjectRef.h"
#include "framework/event/EventArgs.h"

namespace framework {

class WebRequestSuccessEventArgs final : public EventArgsOf<WebRequestSuccessEventArgs> {
public:
    static WebRequestSuccessEventArgs* Create(int serialId, std::string webRequestUri, std::string bytes,
                                              ObjectRef userData);
    int SerialId() const { return serialId_; }
    const std::string& WebRequestUri() const { return webRequestUri_; }
    const std::string& GetWebResponseBytes() const { return bytes_; }
    const ObjectRef& UserData() const { return userData_; }
    void Clear() override;

private:
    int serialId_ = 0;
    std::string webRequestUri_;
    std::string bytes_;
    ObjectRef userData_;
};

class WebRequestFailureEventArgs final : public EventArgsOf<WebRequestFailureEventArgs> {
public:
    static WebRequestFailureEventArgs* Create(int serialId, std::string webRequestUri,
                                              std::string errorMessage, ObjectRef userData);
    int SerialId() const { return serialId_; }
    const std::string& WebRequestUri() const { return webRequestUri_; }
    const std::string& ErrorMessage() const { return errorMessage_; }
    const ObjectRef& UserData() const { return userData_; }
    void Clear() override;

private:
    int serialId_ = 0;
    std::string webRequestUri_;
    std::string errorMessage_;
    ObjectRef userData_;
};

}  // namespace framework
