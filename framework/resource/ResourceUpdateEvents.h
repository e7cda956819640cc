// The queued events of a resource update and a resource check: one resource's download starting,
// progressing, succeeding or failing, and a verification starting and each resource's verdict.
#pragma once

#include <cstdint>
#include <string>

#include "framework/event/EventArgs.h"

namespace framework {

// One resource's download: its name, where it is written and where it comes from.
template <class Self>
class ResourceDownloadEventArgs : public EventArgsOf<Self> {
public:
    // These references point into the event itself, so a handler that needs a string after the
    // event is cleared must copy it.
    const std::string& Name() const { return name_; }
    const std::string& DownloadPath() const { return downloadPath_; }
    const std::string& DownloadUri() const { return downloadUri_; }
    // A derived Clear overrides this one and has to call it, or the three strings would keep the
    // previous resource's values.
    void Clear() override {
        name_.clear();
        downloadPath_.clear();
        downloadUri_.clear();
    }

protected:
    // The shared part of the derived Create functions. The instance comes from the reference pool,
    // so it may have been used before, and every field is assigned here or by the caller.
    static Self* Make(std::string name, std::string downloadPath, std::string downloadUri) {
        Self* e = ReferencePool::Acquire<Self>();
        // The cast compiles only when Self derives from this class, so a mismatched template
        // argument stops the build.
        auto* base = static_cast<ResourceDownloadEventArgs*>(e);
        base->name_ = std::move(name);
        base->downloadPath_ = std::move(downloadPath);
        base->downloadUri_ = std::move(downloadUri);
        return e;
    }

private:
    std::string name_;
    std::string downloadPath_;
    std::string downloadUri_;
};

// Tells that an attempt on a resource begins. ResourceUpdater fires it before it asks for the
// download, so it also precedes an attempt that can not be started. The current length is what an
// earlier attempt left on disk, and the retry count is the number of failed attempts so far: 0 at
// first, 1 after one failure.
class ResourceUpdateStartEventArgs final : public ResourceDownloadEventArgs<ResourceUpdateStartEventArgs> {
public:
    static ResourceUpdateStartEventArgs* Create(std::string name, std::string downloadPath,
                                                std::string downloadUri, int currentLength,
                                                int compressedLength, int retryCount) {
        auto* e = Make(std::move(name), std::move(downloadPath), std::move(downloadUri));
        e->currentLength_ = currentLength;
        e->compressedLength_ = compressedLength;
        e->retryCount_ = retryCount;
        return e;
    }
    int CurrentLength() const { return currentLength_; }
    int CompressedLength() const { return compressedLength_; }
    int RetryCount() const { return retryCount_; }
    void Clear() override {
        ResourceDownloadEventArgs::Clear();
        currentLength_ = compressedLength_ = retryCount_ = 0;
    }

private:
    int currentLength_ = 0;
    int compressedLength_ = 0;
    int retryCount_ = 0;
};

// Tells how far a running download has come. ResourceUpdater drops a download that exceeds its
// listed length before firing this, so its current length stays at or below the compressed length,
// and a ratio of the two stays within 0 to 1 for a resource that is not empty.
class ResourceUpdateChangedEventArgs final
    : public ResourceDownloadEventArgs<ResourceUpdateChangedEventArgs> {
public:
    static ResourceUpdateChangedEventArgs* Create(std::string name, std::string downloadPath,
                                                  std::string downloadUri, int currentLength,
                                                  int compressedLength) {
        auto* e = Make(std::move(name), std::move(downloadPath), std::move(downloadUri));
        e->currentLength_ = currentLength;
        e->compressedLength_ = compressedLength;
        return e;
    }
    int CurrentLength() const { return currentLength_; }
    int CompressedLength() const { return compressedLength_; }
    void Clear() override {
        ResourceDownloadEventArgs::Clear();
        currentLength_ = compressedLength_ = 0;
    }

private:
    int currentLength_ = 0;
    int compressedLength_ = 0;
};

// Tells that a resource has passed its length and hash checks and been moved to its target, so a
// handler can open the download path at once. ResourceUpdater gives the listed length for both
// length fields.
class ResourceUpdateSuccessEventArgs final
    : public ResourceDownloadEventArgs<ResourceUpdateSuccessEventArgs> {
public:
    static ResourceUpdateSuccessEventArgs* Create(std::string name, std::string downloadPath,
                                                  std::string downloadUri, int length, int compressedLength) {
        auto* e = Make(std::move(name), std::move(downloadPath), std::move(downloadUri));
        e->length_ = length;
        e->compressedLength_ = compressedLength;
        return e;
    }
    int Length() const { return length_; }
    int CompressedLength() const { return compressedLength_; }
    void Clear() override {
        ResourceDownloadEventArgs::Clear();
        length_ = compressedLength_ = 0;
    }

private:
    int length_ = 0;
    int compressedLength_ = 0;
};

// Tells that an attempt failed. The retry count already includes this failure, so a handler can
// see whether it was the last: with a total of 3, the counts 1 and 2 mean another attempt follows,
// and 3 means the resource is given up.
class ResourceUpdateFailureEventArgs final
    : public ResourceDownloadEventArgs<ResourceUpdateFailureEventArgs> {
public:
    static ResourceUpdateFailureEventArgs* Create(std::string name, std::string downloadUri, int retryCount,
                                                  int totalRetryCount, std::string errorMessage) {
        // A failed attempt has no finished file to name, so the download path is left empty.
        auto* e = Make(std::move(name), {}, std::move(downloadUri));
        e->retryCount_ = retryCount;
        e->totalRetryCount_ = totalRetryCount;
        e->errorMessage_ = std::move(errorMessage);
        return e;
    }
    int RetryCount() const { return retryCount_; }
    int TotalRetryCount() const { return totalRetryCount_; }
    const std::string& ErrorMessage() const { return errorMessage_; }
    void Clear() override {
        ResourceDownloadEventArgs::Clear();
        retryCount_ = totalRetryCount_ = 0;
        errorMessage_.clear();
    }

private:
    int retryCount_ = 0;
    int totalRetryCount_ = 0;
    std::string errorMessage_;
};

// Opens a verification, before the first verdict. The count covers the listed resources found in
// the read-write folder and may be 0, in which case no verdict follows.
class ResourceVerifyStartEventArgs final : public EventArgsOf<ResourceVerifyStartEventArgs> {
public:
    static ResourceVerifyStartEventArgs* Create(int count, int64_t totalLength) {
        auto* e = ReferencePool::Acquire<ResourceVerifyStartEventArgs>();
        e->count_ = count;
        e->totalLength_ = totalLength;
        return e;
    }
    int Count() const { return count_; }
    int64_t TotalLength() const { return totalLength_; }
    void Clear() override {
        count_ = 0;
        totalLength_ = 0;
    }

private:
    int count_ = 0;
    // Wider than the single lengths because it is their sum: three resources of 1,000,000,000
    // bytes already exceed a 32-bit int.
    int64_t totalLength_ = 0;
};

// A verdict on one resource; `Length` is 0 for a failure.
template <class Kind>
class ResourceVerifyResultEventArgs final : public EventArgsOf<ResourceVerifyResultEventArgs<Kind>> {
public:
    static ResourceVerifyResultEventArgs* Create(std::string name, int length) {
        // Inside the template the bare class name means the class for this Kind, so the pool hands
        // out the matching one of the two verdict types.
        auto* e = ReferencePool::Acquire<ResourceVerifyResultEventArgs>();
        e->name_ = std::move(name);
        e->length_ = length;
        return e;
    }
    const std::string& Name() const { return name_; }
    int Length() const { return length_; }
    void Clear() override {
        name_.clear();
        length_ = 0;
    }

private:
    std::string name_;
    int length_ = 0;
};

// Tags without a definition: no object of them is made. They exist to turn one template into two
// distinct event types, so that success and failure can be told apart by type.
struct VerifySucceeded;
struct VerifyFailed;
using ResourceVerifySuccessEventArgs = ResourceVerifyResultEventArgs<VerifySucceeded>;
using ResourceVerifyFailureEventArgs = ResourceVerifyResultEventArgs<VerifyFailed>;

}  // namespace framework
