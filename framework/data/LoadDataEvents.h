// The framework's queued load-result events of its data stores: a config, a data table or a
// dictionary asset was read (success) or could not be (failure). Each carries the asset name and
// the requester's user data; a failure also its error message. The data table success is the
// "table loaded" event that components capture tables by.
#pragma once

#include <string>

#include "framework/core/ObjectRef.h"
#include "framework/event/EventArgs.h"

namespace framework {

template <class Kind>
class LoadDataSuccessEventArgs final : public EventArgsOf<LoadDataSuccessEventArgs<Kind>> {
public:
    static LoadDataSuccessEventArgs* Create(std::string assetName, float duration, ObjectRef userData) {
        auto* e = ReferencePool::Acquire<LoadDataSuccessEventArgs>();
        e->assetName_ = std::move(assetName);
        e->duration_ = duration;
        e->userData_ = std::move(userData);
        return e;
    }
    const std::string& AssetName() const { return assetName_; }
    // Real seconds from the request to the result.
    float Duration() const { return duration_; }
    const ObjectRef& UserData() const { return userData_; }
    void Clear() override {
        assetName_.clear();
        duration_ = 0;
        userData_.Reset();
    }

private:
    std::string assetName_;
    float duration_ = 0;
    ObjectRef userData_;
};

template <class Kind>
class LoadDataFailureEventArgs final : public EventArgsOf<LoadDataFailureEventArgs<Kind>> {
public:
    static LoadDataFailureEventArgs* Create(std::string assetName, std::string errorMessage,
                                            ObjectRef userData) {
        auto* e = ReferencePool::Acquire<LoadDataFailureEventArgs>();
        e->assetName_ = std::move(assetName);
        e->errorMessage_ = std::move(errorMessage);
        e->userData_ = std::move(userData);
        return e;
    }
    const std::string& AssetName() const { return assetName_; }
    const std::string& ErrorMessage() const { return errorMessage_; }
    const ObjectRef& UserData() const { return userData_; }
    void Clear() override {
        assetName_.clear();
        errorMessage_.clear();
        userData_.Reset();
    }

private:
    std::string assetName_;
    std::string errorMessage_;
    ObjectRef userData_;
};

struct ConfigData;
struct DataTableData;
struct DictionaryData;

using LoadConfigSuccessEventArgs = LoadDataSuccessEventArgs<ConfigData>;
using LoadConfigFailureEventArgs = LoadDataFailureEventArgs<ConfigData>;
using LoadDataTableSuccessEventArgs = LoadDataSuccessEventArgs<DataTableData>;
using LoadDataTableFailureEventArgs = LoadDataFailureEventArgs<DataTableData>;
using LoadDictionarySuccessEventArgs = LoadDataSuccessEventArgs<DictionaryData>;
using LoadDictionaryFailureEventArgs = LoadDataFailureEventArgs<DictionaryData>;

}  // namespace framework
