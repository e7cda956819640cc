// The value every persisted setting takes at launch when the store does not hold it.
#pragma once

#include <vector>

namespace frimble::SettingDefaults {

inline constexpr float MusicVolume = 0.3f;
inline constexpr float SoundVolume = 1.0f;
inline constexpr float UISoundVolume = 1.0f;
inline constexpr bool Muted = false;
inline constexpr bool Vibration = true;
inline constexpr int GameLevel = 1;
inline constexpr int GameCoin = 0;
inline constexpr int BestScore = 0;
inline constexpr int StockHint = 1;
inline constexpr int SkinFrimbleUpperCurrentId = 3;
inline constexpr int SkinFrimbleLowerCurrentId = 1;
inline constexpr int SkinFrimbleUnlockingId = 10005;
inline constexpr int SkinFrimbleUnlockingPercent = 0;
inline std::vector<int> StarGroup() {
    return {0};
}
inline std::vector<int> SkinFrimbleUpperUnlockedIndexGroup() {
    return {SkinFrimbleUpperCurrentId};
}
inline std::vector<int> SkinFrimbleLowerUnlockedIndexGroup() {
    return {SkinFrimbleLowerCurrentId};
}
inline std::vector<int> LevelCountList() {
    return {};
}
// Launch volume of a sound group by its name ("Music", "Sound", "UISound").
inline float Volume(const char* soundGroupName) {
    return soundGroupName[0] == 'M' ? MusicVolume : 1.0f;
}

}  // namespace frimble::SettingDefaults
