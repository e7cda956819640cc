#include "framework/webrequest/WebRequestEvents.h"

namespace framework {

WebRequestSuccessEventArgs* WebRequestSuccessEventArgs::Create(int serialId, std::string webRequestUri,
                                                               std::string bytes, ObjectRef userData) {
    auto* e = ReferencePool::Acquire<WebRequestSuccessEventArgs>();
    e->serialId_ = serialId;
    e->webRequestUri_ = std::move(webRequestUri);
    e->bytes_ = std::move(bytes);
    e->userData_ = std::move(userData);
    return e;
}

void WebRequestSuccessEventArgs::Clear() {
    serialId_ = 0;
    webRequestUri_.clear();
    bytes_.clear();
    userData_.Reset();
}

WebRequestFailureEventArgs* WebRequestFailureEventArgs::Create(int serialId, std::string webRequestUri,
                                                               std::string errorMessage, ObjectRef userData) {
    auto* e = ReferencePool::Acquire<WebRequestFailureEventArgs>();
    e->serialId_ = serialId;
    e->webRequestUri_ = std::move(webRequestUri);
    e->errorMessage_ = std::move(errorMessage);
    e->userData_ = std::move(userData);
    return e;
}

void WebRequestFailureEventArgs::Clear() {
    serialId_ = 0;
    webRequestUri_.clear();
    errorMessage_.clear();
    userData_.Reset();
}

}  // namespace framework
