// The sound manager's queued results: a sound began to play (success) or could not (failure). Each
// carries the serial id PlaySound returned, the asset, the group and the requester's user data.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/ObjectRef.h"
#include "framework/event/EventArgs.h"

namespace framework {

enum class PlaySoundErrorCode {
    Unknown = 0,
    SoundGroupNotExist,       // no group of that name
    SoundGroupHasNoAgent,     // the group was made with no agents
    LoadAssetFailure,         // a refused name, a missing file or a clip the backend can not read
    IgnoredDueToLowPriority,  // every agent is busy with a sound it may not replace
    SetSoundAssetFailure,     // the backend would not start the voice
};

std::string_view PlaySoundErrorCodeName(PlaySoundErrorCode code);

// What both results carry.
class PlaySoundEventArgsBase : public EventArgs {
public:
    int SerialId() const { return serialId_; }
    const std::string& SoundAssetName() const { return soundAssetName_; }
    const std::string& SoundGroupName() const { return soundGroupName_; }
    const ObjectRef& UserData() const { return userData_; }
    void Clear() override;

protected:
    // Copies the names into the pooled object's own strings, which keep their room between uses.
    void Fill(int serialId, const std::string& soundAssetName, const std::string& soundGroupName,
              ObjectRef userData);

private:
    int serialId_ = 0;
    std::string soundAssetName_;
    std::string soundGroupName_;
    ObjectRef userData_;
};

class PlaySoundSuccessEventArgs final
    : public EventArgsOf<PlaySoundSuccessEventArgs, PlaySoundEventArgsBase> {
public:
    static PlaySoundSuccessEventArgs* Create(int serialId, const std::string& soundAssetName,
                                             const std::string& soundGroupName, float duration,
                                             ObjectRef userData);
    // Real seconds from the request to the start of playing.
    float Duration() const { return duration_; }
    void Clear() override;

private:
    float duration_ = 0;
};

class PlaySoundFailureEventArgs final
    : public EventArgsOf<PlaySoundFailureEventArgs, PlaySoundEventArgsBase> {
public:
    static PlaySoundFailureEventArgs* Create(int serialId, const std::string& soundAssetName,
                                             const std::string& soundGroupName, PlaySoundErrorCode errorCode,
                                             std::string errorMessage, ObjectRef userData);
    PlaySoundErrorCode ErrorCode() const { return errorCode_; }
    const std::string& ErrorMessage() const { return errorMessage_; }
    void Clear() override;

private:
    PlaySoundErrorCode errorCode_ = PlaySoundErrorCode::Unknown;
    std::string errorMessage_;
};

}  // namespace framework
