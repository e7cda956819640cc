// The download manager's queued events: progress (update), done (success) and failed (failure),
// each with the serial id, the file written, the address and the requester's user data.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/ObjectRef.h"
#include "framework/event/EventArgs.h"

namespace framework {

// What every download event carries; each kind below adds its own id.
class DownloadEventArgsBase : public EventArgs {
public:
    int SerialId() const { return serialId_; }
    // The file written: the data folder joined with the path given to AddDownload.
    const std::string& DownloadPath() const { return downloadPath_; }
    const std::string& DownloadUri() const { return downloadUri_; }
    // Bytes received so far.
    int64_t CurrentLength() const { return currentLength_; }
    const ObjectRef& UserData() const { return userData_; }
    // Drops what the event carried, the user data reference above all, so a pooled event does not
    // keep a requester's object alive while it waits for its next use.
    void Clear() override {
        serialId_ = 0;
        downloadPath_.clear();
        downloadUri_.clear();
        currentLength_ = 0;
        userData_.Reset();
    }

protected:
    // Sets every shared field at once. The strings and the user data come by value and are moved
    // in, so the Create functions pass them through without copying the text again.
    void Fill(int serialId, std::string downloadPath, std::string downloadUri, int64_t currentLength,
              ObjectRef userData) {
        serialId_ = serialId;
        downloadPath_ = std::move(downloadPath);
        downloadUri_ = std::move(downloadUri);
        currentLength_ = currentLength;
        userData_ = std::move(userData);
    }

private:
    int serialId_ = 0;
    std::string downloadPath_;
    std::string downloadUri_;
    int64_t currentLength_ = 0;
    ObjectRef userData_;
};

class DownloadUpdateEventArgs final : public EventArgsOf<DownloadUpdateEventArgs, DownloadEventArgsBase> {
public:
    // The event comes from the reference pool rather than from new, so the caller must not delete
    // it. Fill overwrites all the shared fields, so nothing of an earlier use shows through.
    static DownloadUpdateEventArgs* Create(int serialId, std::string downloadPath, std::string downloadUri,
                                           int64_t currentLength, ObjectRef userData) {
        auto* e = ReferencePool::Acquire<DownloadUpdateEventArgs>();
        e->Fill(serialId, std::move(downloadPath), std::move(downloadUri), currentLength,
                std::move(userData));
        return e;
    }
};

// Carries the same fields as the progress event; being a type of its own gives it its own event
// id, so a listener can ask for completions without the progress.
class DownloadSuccessEventArgs final : public EventArgsOf<DownloadSuccessEventArgs, DownloadEventArgsBase> {
public:
    static DownloadSuccessEventArgs* Create(int serialId, std::string downloadPath, std::string downloadUri,
                                            int64_t currentLength, ObjectRef userData) {
        auto* e = ReferencePool::Acquire<DownloadSuccessEventArgs>();
        e->Fill(serialId, std::move(downloadPath), std::move(downloadUri), currentLength,
                std::move(userData));
        return e;
    }
};

class DownloadFailureEventArgs final : public EventArgsOf<DownloadFailureEventArgs, DownloadEventArgsBase> {
public:
    static DownloadFailureEventArgs* Create(int serialId, std::string downloadPath, std::string downloadUri,
                                            std::string errorMessage, ObjectRef userData) {
        auto* e = ReferencePool::Acquire<DownloadFailureEventArgs>();
        // The length is passed as 0, so CurrentLength() on a failure says nothing about how many
        // bytes had arrived.
        e->Fill(serialId, std::move(downloadPath), std::move(downloadUri), 0, std::move(userData));
        e->errorMessage_ = std::move(errorMessage);
        return e;
    }
    const std::string& ErrorMessage() const { return errorMessage_; }
    // The base part has to be cleared by an explicit call, as this override replaces the base
    // version; without it the address, path and user data would stay.
    void Clear() override {
        DownloadEventArgsBase::Clear();
        errorMessage_.clear();
    }

private:
    std::string errorMessage_;
};

}  // namespace framework
