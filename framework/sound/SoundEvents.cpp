#include "framework/sound/SoundEvents.h"

namespace framework {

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

PlaySoundSuccessEventArgs* PlaySoundSuccessEventArgs::Create(int serialId, std::string soundAssetName,
                                                             std::string soundGroupName, float duration,
                                                             ObjectRef userData) {
    auto* e = ReferencePool::Acquire<PlaySoundSuccessEventArgs>();
    e->serialId_ = serialId;
    e->soundAssetName_ = std::move(soundAssetName);
    e->soundGroupName_ = std::move(soundGroupName);
    e->duration_ = duration;
    e->userData_ = std::move(userData);
    return e;
}

void PlaySoundSuccessEventArgs::Clear() {
    serialId_ = 0;
    soundAssetName_.clear();
    soundGroupName_.clear();
    duration_ = 0;
    userData_.Reset();
}

PlaySoundFailureEventArgs* PlaySoundFailureEventArgs::Create(int serialId, std::string soundAssetName,
                                                             std::string soundGroupName,
                                                             PlaySoundErrorCode errorCode,
                                                             std::string errorMessage, ObjectRef userData) {
    auto* e = ReferencePool::Acquire<PlaySoundFailureEventArgs>();
    e->serialId_ = serialId;
    e->soundAssetName_ = std::move(soundAssetName);
    e->soundGroupName_ = std::move(soundGroupName);
    e->errorCode_ = errorCode;
    e->errorMessage_ = std::move(errorMessage);
    e->userData_ = std::move(userData);
    return e;
}

void PlaySoundFailureEventArgs::Clear() {
    serialId_ = 0;
    soundAssetName_.clear();
    soundGroupName_.clear();
    errorCode_ = PlaySoundErrorCode::Unknown;
    errorMessage_.clear();
    userData_.Reset();
}

}  // namespace framework
