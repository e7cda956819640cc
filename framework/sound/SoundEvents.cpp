/*
 * Builds and empties the pooled events that tell how a play request ended. Create takes an object
 * from the reference pool, lets the shared base store the request's details, then sets the fields
 * of its own result; Clear resets both parts. A reused object is not constructed again, so a new
 * field needs a line in Create and one in Clear.
 */
#include "framework/sound/SoundEvents.h"

namespace framework {

// There is no default case, so compilers that warn about unhandled enumerators will flag a newly
// added code. A value outside the enumeration reaches the last return.
std::string_view PlaySoundErrorCodeName(PlaySoundErrorCode code) {
    switch (code) {
        case PlaySoundErrorCode::Unknown:
            return "Unknown";
        case PlaySoundErrorCode::SoundGroupNotExist:
            return "SoundGroupNotExist";
        case PlaySoundErrorCode::SoundGroupHasNoAgent:
            return "SoundGroupHasNoAgent";
        case PlaySoundErrorCode::LoadAssetFailure:
            return "LoadAssetFailure";
        case PlaySoundErrorCode::IgnoredDueToLowPriority:
            return "IgnoredDueToLowPriority";
        case PlaySoundErrorCode::SetSoundAssetFailure:
            return "SetSoundAssetFailure";
    }
    return "Unknown";
}

void PlaySoundEventArgsBase::Fill(int serialId, const std::string& soundAssetName,
                                  const std::string& soundGroupName, ObjectRef userData) {
    serialId_ = serialId;
    soundAssetName_ = soundAssetName;
    soundGroupName_ = soundGroupName;
    userData_ = std::move(userData);
}

// The strings are emptied in place, ready for the next Fill, and the reset keeps an idle event
// from referring to the requester's object.
void PlaySoundEventArgsBase::Clear() {
    serialId_ = 0;
    soundAssetName_.clear();
    soundGroupName_.clear();
    userData_.Reset();
}

PlaySoundSuccessEventArgs* PlaySoundSuccessEventArgs::Create(int serialId, const std::string& soundAssetName,
                                                             const std::string& soundGroupName,
                                                             float duration, ObjectRef userData) {
    auto* e = ReferencePool::Acquire<PlaySoundSuccessEventArgs>();
    e->Fill(serialId, soundAssetName, soundGroupName, std::move(userData));
    e->duration_ = duration;
    return e;
}

void PlaySoundSuccessEventArgs::Clear() {
    PlaySoundEventArgsBase::Clear();
    duration_ = 0;
}

PlaySoundFailureEventArgs* PlaySoundFailureEventArgs::Create(int serialId, const std::string& soundAssetName,
                                                             const std::string& soundGroupName,
                                                             PlaySoundErrorCode errorCode,
                                                             std::string errorMessage, ObjectRef userData) {
    auto* e = ReferencePool::Acquire<PlaySoundFailureEventArgs>();
    e->Fill(serialId, soundAssetName, soundGroupName, std::move(userData));
    e->errorCode_ = errorCode;
    e->errorMessage_ = std::move(errorMessage);
    return e;
}

// The base part is cleared by an explicit call, since this override replaces it; without it the
// old id and names would remain.
void PlaySoundFailureEventArgs::Clear() {
    PlaySoundEventArgsBase::Clear();
    errorCode_ = PlaySoundErrorCode::Unknown;
    errorMessage_.clear();
}

}  // namespace framework
