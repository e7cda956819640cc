/*
 * Follows sounds from the request to the voice that plays them. PlaySound returns a serial id at
 * once; the next Step loads the clip, starts a voice on one of the group's agents and delivers a
 * success or failure event. SoundWorld collects those events in results, and its audio member
 * records the loads, plays and stops that reach the backend. By default the voices there are only
 * records, so a test can read their volume or end one by hand. One test leaves that backend out
 * and runs on real clip lengths instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "SoundTestSupport.h"
#include "engine/audio/ClipLength.h"
#include "framework/core/ReferencePool.h"

using namespace framework;
using framework::testing::SoundAsset;
using framework::testing::SoundWorld;

namespace {

// Used as user data: the tests only check that the same address comes back with the event.
struct Requester {
    int id = 7;
};

TEST(SoundComponent, PlaysInALaterFrameAndReportsSuccessWithItsUserData) {
    SoundWorld fw;
    fw.sound.AddSoundGroup("Sound", false, false, 1.0f, 2);
    Requester requester;
    int first = fw.sound.PlaySound(SoundAsset("jump.wav"), "Sound", 30, nullptr, nullptr, &requester);
    int second = fw.sound.PlaySound(SoundAsset("coin.wav"), "Sound");
    // Serial ids are positive and rise with each request, even though neither sound has loaded
    // yet.
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    EXPECT_TRUE(fw.sound.IsLoadingSound(first));
    EXPECT_FALSE(fw.sound.IsPlayingSound(first));
    // The call itself touches neither files nor voices; both wait for the next frame.
    EXPECT_TRUE(fw.audio.plays.empty());
    EXPECT_TRUE(fw.audio.loads.empty());

    fw.Step();
    EXPECT_FALSE(fw.sound.IsLoadingSound(first));
    EXPECT_TRUE(fw.sound.IsPlayingSound(first));
    EXPECT_TRUE(fw.sound.IsPlayingSound(second));
    ASSERT_EQ(fw.audio.plays.size(), 2u);
    ASSERT_EQ(fw.results.successes.size(), 2u);
    EXPECT_EQ(fw.results.successes[0].serialId, first);
    EXPECT_EQ(fw.results.successes[0].asset, SoundAsset("jump.wav"));
    EXPECT_EQ(fw.results.successes[0].group, "Sound");
    EXPECT_EQ(fw.results.successes[0].userData.As<Requester>(), &requester);
    EXPECT_EQ(fw.results.successes[1].serialId, second);
    EXPECT_TRUE(fw.results.failures.empty());
    // Each playing sound occupies one agent, so this group of two is now full.
    EXPECT_EQ(fw.sound.GetSoundGroup("Sound")->BusyAgentCount(), 2);
}

TEST(SoundComponent, PassesTheParametersToTheVoiceAndGivesPooledParametersBack) {
    SoundWorld fw;
    fw.sound.AddSoundGroup("Music", false, false, 0.5f, 1);
    // Counted before Create takes an object from the pool, so an equal count after PlaySound shows
    // that the object was given back.
    const size_t inUse = ReferencePool::GetInfo<PlaySoundParams>().usingCount;
    PlaySoundParams* params = PlaySoundParams::Create();
    params->Loop = true;
    params->VolumeInSoundGroup = 0.8f;
    params->FadeInSeconds = 1.0f;
    params->Time = 0.25f;
    params->Pitch = 1.5f;
    params->SpatialBlend = 0.0f;
    params->Priority = 64;
    // PlaySound returns pooled parameters to the pool before the clip is even loaded, so the
    // caller must not touch params after this call. The checks after the Step show that the values
    // were taken over in time.
    fw.sound.PlaySound(SoundAsset("music.wav"), "Music", 20, params);
    EXPECT_EQ(ReferencePool::GetInfo<PlaySoundParams>().usingCount, inUse);

    fw.Step();
    ASSERT_EQ(fw.audio.plays.size(), 1u);
    const engine::AudioPlayParams& played = fw.audio.PlayedVoice(0).params;
    EXPECT_TRUE(played.loop);
    // The voice gets the product of the group's volume and the sound's own: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(played.volume, 0.4f);
    EXPECT_FLOAT_EQ(played.fadeInSeconds, 1.0f);
    EXPECT_FLOAT_EQ(played.startSeconds, 0.25f);
    EXPECT_FLOAT_EQ(played.pitch, 1.5f);
    EXPECT_EQ(played.priority, 64);
    EXPECT_GT(fw.audio.updatedSeconds, 0.0f);  // the sound manager drives the backend
}

TEST(SoundComponent, StopsAPlayingSoundByIdWithItsFade) {
    SoundWorld fw;
    fw.sound.AddSoundGroup("Music", false, false, 1.0f, 1);
    int music = fw.sound.PlaySound(SoundAsset("music.wav"), "Music");
    fw.Step();
    ASSERT_TRUE(fw.sound.IsPlayingSound(music));

    // StopSound returns true only for a sound it actually ends. The id is given up at once,
    // although the voice still fades for a second, so the repeated call returns false just like an
    // unknown id.
    EXPECT_TRUE(fw.sound.StopSound(music, 1.0f));
    ASSERT_EQ(fw.audio.stops.size(), 1u);
    EXPECT_EQ(fw.audio.stops[0].voice, fw.audio.plays[0]);
    EXPECT_FLOAT_EQ(fw.audio.stops[0].fadeOutSeconds, 1.0f);
    EXPECT_FALSE(fw.sound.IsPlayingSound(music));
    EXPECT_FALSE(fw.sound.StopSound(music, 1.0f));
    EXPECT_FALSE(fw.sound.StopSound(12345));

    // The fading voice no longer holds the agent: the next music starts while the old one fades.
    int next = fw.sound.PlaySound(SoundAsset("jump.wav"), "Music");
    fw.Step();
    EXPECT_TRUE(fw.sound.IsPlayingSound(next));
    // Still one stop: the new music found a free agent and did not have to push out the fading
    // voice.
    EXPECT_EQ(fw.audio.stops.size(), 1u);
}

TEST(SoundComponent, AStoppedLoadingSoundNeverPlaysNorReports) {
    SoundWorld fw;
    fw.sound.AddSoundGroup("Sound", false, false, 1.0f, 2);
    int stopped = fw.sound.PlaySound(SoundAsset("jump.wav"), "Sound");
    int kept = fw.sound.PlaySound(SoundAsset("coin.wav"), "Sound");
    // Stopping a sound that is still loading succeeds too and removes it from the loading list at
    // once.
    EXPECT_TRUE(fw.sound.StopSound(stopped));
    EXPECT_FALSE(fw.sound.IsLoadingSound(stopped));
    EXPECT_EQ(fw.sound.GetAllLoadingSoundSerialIds(), std::vector<int>{kept});

    // Several frames are run so that a late start or a late event of the stopped sound would show
    // up.
    fw.Step(3);
    ASSERT_EQ(fw.audio.plays.size(), 1u);
    ASSERT_EQ(fw.results.successes.size(), 1u);
    EXPECT_EQ(fw.results.successes[0].serialId, kept);
    EXPECT_TRUE(fw.results.failures.empty());
}

// The bookkeeping of a finished or stopped load is reused by later plays: nothing of the earlier
// play (asset, group, binding, user data) may carry over.
TEST(SoundComponent, APlayAfterFinishedAndStoppedLoadsKeepsNothingOfThem) {
    SoundWorld fw;
    fw.sound.AddSoundGroup("Sound", false, false, 1.0f, 2);
    fw.sound.AddSoundGroup("Voice", false, false, 1.0f, 2);
    Requester requester;
    engine::GameObject& coin = fw.world.CreateGameObject("Coin");
    // One play runs to its success and the next is stopped while loading, so both ways of ending a
    // load come before the new plays. Both carry an asset, a group, a bound object and user data
    // that could leak.
    fw.sound.PlaySound(SoundAsset("jump.wav"), "Sound", 0, nullptr, &coin, &requester);
    int stopped = fw.sound.PlaySound(SoundAsset("music.wav"), "Sound", 0, nullptr, &coin, &requester);
    EXPECT_TRUE(fw.sound.StopSound(stopped));
    fw.Step();
    ASSERT_EQ(fw.results.successes.size(), 1u);

    // Two plays follow, one for each earlier load, so that both pieces of bookkeeping can be taken
    // up again.
    int first = fw.sound.PlaySound(SoundAsset("coin.wav"), "Voice");
    int second = fw.sound.PlaySound(SoundAsset("coin.wav"), "Voice");
    fw.world.Destroy(coin);  // bound the earlier plays, not these
    fw.Step();
    EXPECT_TRUE(fw.sound.IsPlayingSound(first));
    EXPECT_TRUE(fw.sound.IsPlayingSound(second));
    ASSERT_EQ(fw.results.successes.size(), 3u);
    // Index 0 is the earlier jump sound, so the new plays start at 1.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(fw.results.successes[i].serialId, i == 1 ? first : second);
        EXPECT_EQ(fw.results.successes[i].asset, SoundAsset("coin.wav"));
        EXPECT_EQ(fw.results.successes[i].group, "Voice");
        // No user data was passed this time, so anything but null would come from an earlier play.
        EXPECT_EQ(fw.results.successes[i].userData.As<Requester>(), nullptr);
    }
    EXPECT_TRUE(fw.results.failures.empty());
}

// What a scene change does: loading sounds go, effects and interface sounds stop, music plays on.
TEST(SoundComponent, SceneChangeStopsLoadingAndEffectSoundsButNotMusic) {
    SoundWorld fw;
    fw.sound.AddSoundGroup("Music", false, false, 1.0f, 1);
    fw.sound.AddSoundGroup("Sound", false, false, 1.0f, 2);
    fw.sound.AddSoundGroup("UISound", false, false, 1.0f, 2);
    int music = fw.sound.PlaySound(SoundAsset("music.wav"), "Music");
    int effect = fw.sound.PlaySound(SoundAsset("jump.wav"), "Sound");
    int click = fw.sound.PlaySound(SoundAsset("coin.wav"), "UISound");
    fw.Step();
    // This one is requested after the Step, so it is still loading when the stops below run.
    int late = fw.sound.PlaySound(SoundAsset("coin.wav"), "Sound");

    // Loading and loaded sounds are stopped by separate calls: this one reaches the late sound,
    // while the group calls end the voices that already play.
    fw.sound.StopAllLoadingSounds();
    fw.sound.GetSoundGroup("Sound")->StopAllLoadedSounds();
    fw.sound.GetSoundGroup("UISound")->StopAllLoadedSounds();
    fw.Step(2);
    EXPECT_TRUE(fw.sound.IsPlayingSound(music));
    EXPECT_FALSE(fw.sound.IsPlayingSound(effect));
    EXPECT_FALSE(fw.sound.IsPlayingSound(click));
    EXPECT_FALSE(fw.sound.IsPlayingSound(late));
    EXPECT_FALSE(fw.sound.IsLoadingSound(late));
    // The three plays are those of the first frame; the late sound never reached the backend.
    EXPECT_EQ(fw.audio.plays.size(), 3u);
}

TEST(SoundComponent, GroupMuteAndVolumeApplyToPlayingVoicesAtOnce) {
    SoundWorld fw;
    fw.sound.AddSoundGroup("Sound", false, false, 1.0f, 3);
    // Parameters that do not come from the pool stay with the caller and can live on the stack.
    PlaySoundParams half;
    half.VolumeInSoundGroup = 0.5f;
    PlaySoundParams muted;
    muted.MuteInSoundGroup = true;
    fw.sound.PlaySound(SoundAsset("jump.wav"), "Sound", 0, &half);
    fw.sound.PlaySound(SoundAsset("coin.wav"), "Sound", 0, &muted);
    fw.Step();
    // These refer to the live voices, whose volume follows later changes. Their params keep the
    // values the voice was started with.
    auto& halfVoice = fw.audio.PlayedVoice(0);
    auto& mutedVoice = fw.audio.PlayedVoice(1);
    EXPECT_FLOAT_EQ(halfVoice.volume, 0.5f);
    EXPECT_FLOAT_EQ(mutedVoice.volume, 0.0f);

    SoundGroup& group = *fw.sound.GetSoundGroup("Sound");
    group.SetVolume(0.6f);
    // 0.6 from the group times 0.5 from the sound. The muted sound stays at 0 whatever the group's
    // volume is.
    EXPECT_FLOAT_EQ(halfVoice.volume, 0.3f);
    EXPECT_FLOAT_EQ(mutedVoice.volume, 0.0f);
    group.SetMute(true);
    EXPECT_TRUE(group.Mute());
    EXPECT_FLOAT_EQ(halfVoice.volume, 0.0f);
    group.SetMute(false);
    // Unmuting brings back the earlier volume, so muting must not overwrite it.
    EXPECT_FLOAT_EQ(halfVoice.volume, 0.3f);
    group.SetVolume(3.0f);
    // Group volumes are capped at 1, so 3.0 leaves the sound at its own 0.5.
    EXPECT_FLOAT_EQ(group.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(halfVoice.volume, 0.5f);

    // A sound that starts in a muted group starts silent.
    group.SetMute(true);
    fw.sound.PlaySound(SoundAsset("music.wav"), "Sound");
    fw.Step();
    // The starting parameters are checked here, so the voice is silent from its first moment and
    // not just after a later correction.
    EXPECT_FLOAT_EQ(fw.audio.PlayedVoice(2).params.volume, 0.0f);
}

TEST(SoundComponent, AFullGroupReplacesItsLowestPriorityAgentOrRefuses) {
    struct Case {
        int playing;
        int incoming;
        bool avoidSamePriority;
        bool replaced;
    };
    // A higher priority replaces the playing sound and a lower one is refused, with or without the
    // flag. The flag only decides the tie: 10 against 10 replaces without it and is refused with
    // it.
    const Case cases[] = {
        {10, 20, false, true}, {10, 20, true, true},   {10, 10, false, true},
        {10, 10, true, false}, {20, 10, false, false}, {20, 10, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "playing " << c.playing << ", incoming " << c.incoming
                                          << ", avoid " << c.avoidSamePriority);
        SoundWorld fw;
        // With a single agent, the second sound has to replace the first or fail.
        fw.sound.AddSoundGroup("Sound", c.avoidSamePriority, false, 1.0f, 1);
        PlaySoundParams params;
        params.Priority = c.playing;
        int old = fw.sound.PlaySound(SoundAsset("jump.wav"), "Sound", 0, &params);
        fw.Step();
        params.Priority = c.incoming;
        int incoming = fw.sound.PlaySound(SoundAsset("coin.wav"), "Sound", 0, &params);
        fw.Step();
        EXPECT_EQ(fw.sound.IsPlayingSound(incoming), c.replaced);
        EXPECT_EQ(fw.sound.IsPlayingSound(old), !c.replaced);
        if (c.replaced) {
            ASSERT_EQ(fw.audio.stops.size(), 1u);
            // Replacing also has to stop the old voice in the backend, or both sounds would be
            // heard.
            EXPECT_EQ(fw.audio.stops[0].voice, fw.audio.plays[0]);
        } else {
            ASSERT_EQ(fw.results.failures.size(), 1u);
            EXPECT_EQ(fw.results.failures[0].serialId, incoming);
            // A refused sound is reported through an event under its own id, and the old sound
            // plays on.
            EXPECT_EQ(fw.results.failures[0].code, PlaySoundErrorCode::IgnoredDueToLowPriority);
        }
    }
}

TEST(SoundComponent, ReplacesTheLowestPriorityThenTheOldest) {
    SoundWorld fw;
    fw.sound.AddSoundGroup("Sound", false, false, 1.0f, 3);
    PlaySoundParams params;
    int ids[3];
    // The priorities become 5, 50 and 5, started one frame apart so that the two low ones differ
    // in age.
    for (int i = 0; i < 3; ++i) {
        params.Priority = i == 1 ? 50 : 5;  // two low ones, the first is the oldest
        ids[i] = fw.sound.PlaySound(SoundAsset("jump.wav"), "Sound", 0, &params);
        fw.Step();
    }
    // 40 beats both sounds of priority 5, so age decides and the first of them goes.
    params.Priority = 40;
    int a = fw.sound.PlaySound(SoundAsset("coin.wav"), "Sound", 0, &params);
    fw.Step();
    EXPECT_FALSE(fw.sound.IsPlayingSound(ids[0]));
    EXPECT_TRUE(fw.sound.IsPlayingSound(ids[1]));
    EXPECT_TRUE(fw.sound.IsPlayingSound(ids[2]));
    EXPECT_TRUE(fw.sound.IsPlayingSound(a));
    int b = fw.sound.PlaySound(SoundAsset("coin.wav"), "Sound", 0, &params);
    fw.Step();
    // The group now holds 50, 5 and 40. The remaining 5 is the lowest, so it goes although the
    // sound of priority 50 is not the newest.
    EXPECT_FALSE(fw.sound.IsPlayingSound(ids[2]));
    EXPECT_TRUE(fw.sound.IsPlayingSound(b));
    EXPECT_TRUE(fw.sound.IsPlayingSound(ids[1]));
}

TEST(SoundComponent, ADestroyedBoundObjectStopsItsSound) {
    SoundWorld fw;
    fw.sound.AddSoundGroup("Sound", false, false, 1.0f, 2);
    engine::GameObject& coin = fw.world.CreateGameObject("Coin");
    engine::GameObject& trap = fw.world.CreateGameObject("Trap");
    int bound = fw.sound.PlaySound(SoundAsset("jump.wav"), "Sound", 0, nullptr, &coin);
    fw.Step();
    ASSERT_TRUE(fw.sound.IsPlayingSound(bound));
    // The destruction does not tell the sound anything itself here; the test gives it a frame
    // before the voice has to be stopped.
    fw.world.Destroy(coin);
    fw.Step();
    EXPECT_FALSE(fw.sound.IsPlayingSound(bound));
    ASSERT_EQ(fw.audio.stops.size(), 1u);
    EXPECT_EQ(fw.audio.stops[0].voice, fw.audio.plays[0]);

    // Gone while its clip loads: it never starts.
    int loading = fw.sound.PlaySound(SoundAsset("coin.wav"), "Sound", 0, nullptr, &trap);
    fw.world.Destroy(trap);
    fw.Step(2);
    EXPECT_FALSE(fw.sound.IsPlayingSound(loading));
    EXPECT_FALSE(fw.sound.IsLoadingSound(loading));
    // Only the first sound ever reached the backend.
    EXPECT_EQ(fw.audio.plays.size(), 1u);
}

TEST(SoundComponent, ReportsFailuresAsQueuedEvents) {
    struct Case {
        const char* asset;
        const char* group;
        PlaySoundErrorCode code;
    };
    // Missing, unreadable, badly named and empty assets all end in the same load failure, while
    // the last two cases fail because of the group: "Voices" is never added and "Empty" has no
    // agents.
    const Case cases[] = {
        {"Assets/GameMain/Sounds/missing.wav", "Sound", PlaySoundErrorCode::LoadAssetFailure},
        {"Assets/GameMain/Sounds/broken.wav", "Sound", PlaySoundErrorCode::LoadAssetFailure},
        {"Assets/GameMain/../secret.wav", "Sound", PlaySoundErrorCode::LoadAssetFailure},
        {"/etc/passwd", "Sound", PlaySoundErrorCode::LoadAssetFailure},
        {"", "Sound", PlaySoundErrorCode::LoadAssetFailure},
        {"Assets/GameMain/Sounds/jump.wav", "Voices", PlaySoundErrorCode::SoundGroupNotExist},
        {"Assets/GameMain/Sounds/jump.wav", "Empty", PlaySoundErrorCode::SoundGroupHasNoAgent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset + std::string(" in ") + c.group);
        // A fresh world for each case keeps the failure list down to the one event under test.
        SoundWorld fw;
        // Makes the backend refuse this clip by file name.
        fw.audio.unreadable.insert("broken.wav");
        fw.sound.AddSoundGroup("Sound", false, false, 1.0f, 1);
        fw.sound.AddSoundGroup("Empty", false, false, 1.0f, 0);
        Requester requester;
        int id = fw.sound.PlaySound(c.asset, c.group, 0, nullptr, nullptr, &requester);
        EXPECT_TRUE(fw.results.failures.empty());  // never inside the call
        fw.Step();
        ASSERT_EQ(fw.results.failures.size(), 1u);
        // Even a request that can not succeed gets an id, which ties the later event to the call.
        EXPECT_EQ(fw.results.failures[0].serialId, id);
        EXPECT_EQ(fw.results.failures[0].code, c.code);
        EXPECT_FALSE(fw.results.failures[0].message.empty());
        EXPECT_EQ(fw.results.failures[0].userData.As<Requester>(), &requester);
        EXPECT_TRUE(fw.results.successes.empty());
        EXPECT_TRUE(fw.audio.plays.empty());
        EXPECT_FALSE(fw.sound.IsLoadingSound(id));
    }
    // A refused name touches no file.
    SoundWorld fw;
    fw.sound.AddSoundGroup("Sound");
    fw.sound.PlaySound("../Sounds/jump.wav", "Sound");
    fw.Step();
    EXPECT_TRUE(fw.audio.loads.empty());
}

TEST(SoundComponent, CachesClipsByPathAndFreesAgentsWhenVoicesEnd) {
    SoundWorld fw;
    // Equal priorities are not replaced in this group and it has one agent, so the second play can
    // only start if the finished voice gave its agent back.
    fw.sound.AddSoundGroup("Sound", true, false, 1.0f, 1);
    int first = fw.sound.PlaySound(SoundAsset("jump.wav"), "Sound");
    fw.Step();
    fw.audio.PlayedVoice(0).playing = false;  // the clip ran out
    // The manager notices the ended voice during this frame and frees the agent.
    fw.Step();
    EXPECT_FALSE(fw.sound.IsPlayingSound(first));
    int second = fw.sound.PlaySound(SoundAsset("jump.wav"), "Sound");
    fw.Step();
    EXPECT_TRUE(fw.sound.IsPlayingSound(second));
    // The second play reused the clip from the cache, so both voices share one handle and the file
    // was loaded once.
    EXPECT_EQ(fw.audio.loads.size(), 1u);
    EXPECT_EQ(fw.sound.CachedClipCount(), 1u);
    EXPECT_EQ(fw.audio.PlayedVoice(0).clip, fw.audio.PlayedVoice(1).clip);
}

TEST(SoundComponent, PauseKeepsTheAgentAndResumeContinuesFromThePosition) {
    SoundWorld fw;
    fw.sound.AddSoundGroup("Music", false, false, 1.0f, 1);
    int music = fw.sound.PlaySound(SoundAsset("music.wav"), "Music");
    // The first Step only starts the voice; the 30 frames after it are what counts as played time.
    fw.Step();
    fw.Step(30);  // half a second
    // For the backend a pause is a stop with a fade. The sound keeps its agent and still counts as
    // playing, but a second pause returns false.
    EXPECT_TRUE(fw.sound.PauseSound(music, 0.2f));
    EXPECT_FALSE(fw.sound.PauseSound(music));
    EXPECT_TRUE(fw.sound.IsPlayingSound(music));
    EXPECT_FLOAT_EQ(fw.audio.stops.back().fadeOutSeconds, 0.2f);
    fw.Step(30);  // time paused does not count
    // Resuming starts a new voice at the remembered position, which is why the backend sees a
    // second play.
    EXPECT_TRUE(fw.sound.ResumeSound(music, 0.1f));
    EXPECT_FALSE(fw.sound.ResumeSound(music));
    ASSERT_EQ(fw.audio.plays.size(), 2u);
    // The tolerance of 0.02 s covers one frame of about 0.017 s.
    EXPECT_NEAR(fw.audio.PlayedVoice(1).params.startSeconds, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(fw.audio.PlayedVoice(1).params.fadeInSeconds, 0.1f);
    EXPECT_TRUE(fw.sound.StopSound(music));
}

TEST(SoundComponent, WithoutAudioBackendSoundsPlaySilentlyForTheirLength) {
    // Without the recording backend the length comes from the file itself, so this test needs a
    // real WAV.
    SoundWorld fw(false);
    // Half a second of 8 kHz, 8-bit mono PCM.
    auto le32 = [](uint32_t v) {
        return std::string{char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff), char(v >> 24)};
    };
    // 4000 samples at 8000 per second make half a second; the 36 is the rest of the header after
    // the size field.
    std::string wav = "RIFF" + le32(36 + 4000) + "WAVE" + "fmt " + le32(16);
    wav += std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(8000) + std::string("\x01\x00\x08\x00", 4);
    wav += "data" + le32(4000) + std::string(4000, '\x80');
    fw.assets.Write(SoundAsset("tick.wav"), wav);
    double seconds = 0;
    std::string error;
    // Reads the length directly first, so that a malformed file fails here and is not taken for a
    // timing error below.
    ASSERT_TRUE(engine::ReadClipLength((fw.assets.path() / SoundAsset("tick.wav")).string(), seconds, error))
        << error;
    EXPECT_NEAR(seconds, 0.5, 1e-4);

    fw.sound.AddSoundGroup("Sound");
    int tick = fw.sound.PlaySound(SoundAsset("tick.wav"), "Sound");
    fw.Step();
    EXPECT_TRUE(fw.sound.IsPlayingSound(tick));
    ASSERT_EQ(fw.results.successes.size(), 1u);
    // 20 frames are about 0.33 s, still within the clip; 20 more bring it to about 0.67 s, past
    // its end.
    fw.Step(20);
    EXPECT_TRUE(fw.sound.IsPlayingSound(tick));
    fw.Step(20);
    EXPECT_FALSE(fw.sound.IsPlayingSound(tick));

    // Playing silently does not hide a missing file: it is still reported as a failure.
    int missing = fw.sound.PlaySound(SoundAsset("nothing.wav"), "Sound");
    fw.Step();
    ASSERT_EQ(fw.results.failures.size(), 1u);
    EXPECT_EQ(fw.results.failures[0].serialId, missing);
}

TEST(SoundComponent, GroupsAreNamedOnce) {
    SoundWorld fw;
    EXPECT_TRUE(fw.sound.AddSoundGroup("Music", true, true, 0.3f, 2));
    // Adding a name a second time is refused and leaves the first group as it was; the settings
    // checked at the end are still those of the first call.
    EXPECT_FALSE(fw.sound.AddSoundGroup("Music"));
    EXPECT_FALSE(fw.sound.AddSoundGroup(""));
    // A negative agent count is refused, whereas a group with zero agents is allowed and only
    // fails when a sound is played in it.
    EXPECT_FALSE(fw.sound.AddSoundGroup("Bad", false, false, 1.0f, -1));
    EXPECT_TRUE(fw.sound.HasSoundGroup("Music"));
    EXPECT_FALSE(fw.sound.HasSoundGroup("Sound"));
    EXPECT_EQ(fw.sound.GetSoundGroup("Sound"), nullptr);
    SoundGroup& music = *fw.sound.GetSoundGroup("Music");
    EXPECT_TRUE(music.AvoidBeingReplacedBySamePriority());
    EXPECT_TRUE(music.Mute());
    EXPECT_FLOAT_EQ(music.Volume(), 0.3f);
    EXPECT_EQ(music.SoundAgentCount(), 2);
    EXPECT_EQ(fw.sound.SoundGroupCount(), 1u);
}

}  // namespace
