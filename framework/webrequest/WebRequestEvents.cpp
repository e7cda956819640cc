/*
 * Fills and empties the data both web request results share; Clear drops the strings and the user
 * data reference, so a later Fill starts from nothing.
 */
#include "framework/webrequest/WebRequestEvents.h"

namespace framework {

void WebRequestEventArgsBase::Fill(int serialId, std::string webRequestUri, std::string text,
                                   ObjectRef userData) {
    serialId_ = serialId;
    webRequestUri_ = std::move(webRequestUri);
    text_ = std::move(text);
    userData_ = std::move(userData);
}

void WebRequestEventArgsBase::Clear() {
    serialId_ = 0;
    webRequestUri_.clear();
    text_.clear();
    userData_.Reset();
}

}  // namespace framework
