// The asynchronous read shared by the data stores: ask the base component's asset loader for the
// bytes, and when they arrive (in a later frame) parse them and fire the store's success or failure
// event through the event hub. An answer that arrives after the requesting store is gone is dropped.
#pragma once

#include <functional>
#include <string>

#include "framework/base/FrameworkComponent.h"
#include "framework/core/ObjectRef.h"
#include "framework/event/EventArgs.h"

namespace framework {

// Parses the bytes; answers false and sets the message when they do not parse.
using DataParser = std::function<bool(const std::string& bytes, std::string& error)>;

template <class Success, class Failure>
void ReadDataAsset(FrameworkComponent& requester, const std::string& assetName, int priority,
                   ObjectRef userData, DataParser parse);

namespace detail {
using MakeSuccess = EventArgs* (*)(std::string, float, ObjectRef);
using MakeFailure = EventArgs* (*)(std::string, std::string, ObjectRef);
void ReadDataAsset(FrameworkComponent& requester, const std::string& assetName, int priority,
                   ObjectRef userData, DataParser parse, MakeSuccess success, MakeFailure failure);
}  // namespace detail

template <class Success, class Failure>
void ReadDataAsset(FrameworkComponent& requester, const std::string& assetName, int priority,
                   ObjectRef userData, DataParser parse) {
    detail::ReadDataAsset(
        requester, assetName, priority, std::move(userData), std::move(parse),
        [](std::string asset, float duration, ObjectRef ud) -> EventArgs* {
            return Success::Create(std::move(asset), duration, std::move(ud));
        },
        [](std::string asset, std::string error, ObjectRef ud) -> EventArgs* {
            return Failure::Create(std::move(asset), std::move(error), std::move(ud));
        });
}

// Fires through the registered event hub; without one the event is reported and dropped.
void FireFrameworkEvent(const ObjectRef& sender, EventArgs* e);

}  // namespace framework
