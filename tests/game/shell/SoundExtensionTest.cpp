/*
 * Plays music, effects and interface sounds through SoundExtension in a ShellWorld and reads the
 * outcome from the loads, plays, stops and voices recorded in fw.audio. A play call returns its
 * serial id at once, and the tests step the world before they look for the play itself. The id of
 * the current music is asked from SoundExtension, not from the sound component, and is empty once
 * music has been stopped or could not be started. Mute and volume go through to the settings,
 * which are read back from their file.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/shell/sound/SoundExtension.h"
#include "tests/game/shell/EntityShellSupport.h"

using namespace frimble;
using frimble::shelltest::ShellWorld;

namespace {

const char* kMusicFolder = "Assets/GameMain/Resources_Release/Music/";

TEST(SoundExtensionTest, NewMusicFadesInWhileTheOldFadesOut) {
    ShellWorld fw;
    std::optional<int> first = SoundExtension::PlayMusic(fw.sound(), 1);
    ASSERT_TRUE(first);
    fw.Step();
    ASSERT_TRUE(fw.sound().IsPlayingSound(*first));
    ASSERT_EQ(fw.audio.plays.size(), 1u);
    EXPECT_TRUE(fw.audio.loads[0].ends_with(std::string(kMusicFolder) + "bgm_main.mp3")) << fw.audio.loads[0];
    const engine::AudioPlayParams& played = fw.audio.PlayedVoice(0).params;
    EXPECT_TRUE(played.loop);
    EXPECT_EQ(played.priority, 64);
    EXPECT_FLOAT_EQ(played.fadeInSeconds, 1.0f);
    EXPECT_FLOAT_EQ(played.volume, 1.0f);
    EXPECT_FLOAT_EQ(played.startSeconds, 0.0f);

    std::optional<int> second = SoundExtension::PlayMusic(fw.sound(), 2);
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    // Checked before the next step: the old music is stopped inside PlayMusic, not when the new
    // one is ready. The overlap of the two fades depends on this.
    ASSERT_EQ(fw.audio.stops.size(), 1u);
    // The stop record and the list of plays both hold voice numbers, so this shows that the first
    // music was stopped and not the new one.
    EXPECT_EQ(fw.audio.stops[0].voice, fw.audio.plays[0]);
    EXPECT_FLOAT_EQ(fw.audio.stops[0].fadeOutSeconds, SoundExtension::FadeVolumeDuration);
    fw.Step();
    ASSERT_EQ(fw.audio.plays.size(), 2u);
    EXPECT_FLOAT_EQ(fw.audio.PlayedVoice(1).params.fadeInSeconds, 1.0f);
    EXPECT_TRUE(fw.audio.PlayedVoice(1).params.loop);
    EXPECT_EQ(SoundExtension::MusicSerialId(), second);

    SoundExtension::StopMusic(fw.sound());
    EXPECT_EQ(fw.audio.stops.size(), 2u);
    EXPECT_FALSE(SoundExtension::MusicSerialId());
}

TEST(SoundExtensionTest, MusicWithoutARowStillStopsTheOldAndLeavesNoId) {
    ShellWorld fw;
    // The third argument arrives as the start position in seconds; the test above leaves it out
    // and gets 0.
    SoundExtension::PlayMusic(fw.sound(), 1, 2.5f);
    fw.Step();
    ASSERT_EQ(fw.audio.plays.size(), 1u);
    EXPECT_FLOAT_EQ(fw.audio.PlayedVoice(0).params.startSeconds, 2.5f);

    engine::Log::Capture log;
    // Music 9 has no row, but the running music is stopped all the same, so a failed request ends
    // in silence and not in the old tune.
    EXPECT_FALSE(SoundExtension::PlayMusic(fw.sound(), 9));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not load music '9' from data table."));
    EXPECT_EQ(fw.audio.stops.size(), 1u);
    EXPECT_FALSE(SoundExtension::MusicSerialId());
    // With no current id there is nothing to stop, so the count stays at 1.
    SoundExtension::StopMusic(fw.sound());
    EXPECT_EQ(fw.audio.stops.size(), 1u);
}

TEST(SoundExtensionTest, EffectAndInterfaceSoundsPlayAsTheirRowsSay) {
    ShellWorld fw;
    // Both calls use id 1 and get different files, since effects and interface sounds have rows of
    // their own.
    std::optional<int> sell = SoundExtension::PlaySound(fw.sound(), 1);
    std::optional<int> click = SoundExtension::PlayUISound(fw.sound(), 1);
    ASSERT_TRUE(sell && click);
    fw.Step();
    ASSERT_EQ(fw.audio.plays.size(), 2u);
    EXPECT_TRUE(fw.sound().IsPlayingSound(*sell));
    EXPECT_EQ(fw.sound().GetSoundGroup("Sound")->BusyAgentCount(), 1);
    EXPECT_EQ(fw.sound().GetSoundGroup("UISound")->BusyAgentCount(), 1);
    // The order of the two loads is not fixed by this test, so a sorted copy is checked. The paths
    // first differ after Resources_Release/, where "Sounds" sorts before "UI".
    std::vector<std::string> files = fw.audio.loads;
    std::sort(files.begin(), files.end());
    EXPECT_TRUE(files[0].ends_with("Resources_Release/Sounds/sell.wav")) << files[0];
    EXPECT_TRUE(files[1].ends_with("Resources_Release/UI/UISounds/click.wav")) << files[1];

    // Each group has one busy agent, which is agent 0. Its voice number leads to the parameters
    // that reached the audio side, here the priority and volume for the effect and below those for
    // the interface sound.
    const auto& soundParams = fw.audio.voices.at(fw.sound().GetSoundGroup("Sound")->Agent(0).Voice()).params;
    EXPECT_EQ(soundParams.priority, 5);
    EXPECT_FALSE(soundParams.loop);
    EXPECT_FLOAT_EQ(soundParams.volume, 0.5f);
    EXPECT_FLOAT_EQ(soundParams.fadeInSeconds, 0.0f);
    const auto& uiParams = fw.audio.voices.at(fw.sound().GetSoundGroup("UISound")->Agent(0).Voice()).params;
    EXPECT_EQ(uiParams.priority, 7);
    EXPECT_FALSE(uiParams.loop);
    EXPECT_FLOAT_EQ(uiParams.volume, 0.8f);

    engine::Log::Capture log;
    EXPECT_FALSE(SoundExtension::PlaySound(fw.sound(), 42));
    EXPECT_FALSE(SoundExtension::PlayUISound(fw.sound(), 43));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not load sound '42' from data table."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not load UI sound '43' from data table."));
}

TEST(SoundExtensionTest, MuteAndVolumeAreStoredUnderTheGroupsKeysAndSavedAtOnce) {
    ShellWorld fw;
    SoundExtension::Mute(fw.sound(), "Music", true);
    SoundExtension::SetVolume(fw.sound(), "Sound", 0.25f);
    EXPECT_TRUE(SoundExtension::IsMuted(fw.sound(), "Music"));
    EXPECT_TRUE(fw.sound().GetSoundGroup("Music")->Mute());
    EXPECT_FALSE(SoundExtension::IsMuted(fw.sound(), "Sound"));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(fw.sound(), "Sound"), 0.25f);

    // Saved, not only set: a fresh read of the file has both.
    ASSERT_TRUE(fw.setting->Load());
    // The defaults passed in differ from the expected values, so a key that was not saved would
    // fail the check.
    EXPECT_TRUE(fw.setting->GetBool("Setting.MusicMuted", false));
    EXPECT_FLOAT_EQ(fw.setting->GetFloat("Setting.SoundVolume", 1.0f), 0.25f);
    // IsMuted was asked about this group above and did not create its key; only a write does.
    EXPECT_FALSE(fw.setting->HasSetting("Setting.SoundMuted"));
}

TEST(SoundExtensionTest, AnEmptyOrUnknownGroupIsWarnedAboutAndChangesNothing) {
    ShellWorld fw;
    engine::Log::Capture log;
    // A bad group reads as muted and, below, as volume 0, so a caller that ignores the warning
    // treats it as silent.
    EXPECT_TRUE(SoundExtension::IsMuted(fw.sound(), ""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sound group is invalid."));
    EXPECT_TRUE(SoundExtension::IsMuted(fw.sound(), "Voices"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sound group 'Voices' is invalid."));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(fw.sound(), "Voices"), 0.0f);
    SoundExtension::Mute(fw.sound(), "Voices", true);
    SoundExtension::SetVolume(fw.sound(), "", 0.5f);
    // Neither setter left a key behind, for the unknown name or for the empty one.
    EXPECT_EQ(fw.setting->Count(), 0u);
}

}  // namespace
