/*
 * Plays marker tracks in a stepped world and compares the signals that receivers hear with a
 * worked-out timetable. Signal assets go into the markers of a MarkerTrack, the track is given to
 * a SequencePlayer, and each world step moves the playhead and notifies the receivers on the bound
 * object, or on the player's own object when none is bound. The Recorder keeps what it hears, and
 * typed receivers run reactions with a marker's parameter. A track must be set before Play, and
 * nothing fires until the world is stepped. The last tests build tracks from JSON and check how
 * bad input is refused.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/sequencer/SequencePlayer.h"
#include "engine/sequencer/SignalReceiver.h"

using namespace engine;

namespace {

// The marker times and expected frame numbers below are worked out from this step, so changing it
// moves markers into other frames: at 0.1 s a marker at 0.15 belongs to frame 2.
constexpr float kFrame = 0.1f;

// Writes down every notification it hears, with where in the sequence it was.
class Recorder : public Behaviour, public INotificationReceiver {
public:
    // Equality compares the times exactly. That works because a notification carries the marker's
    // own time, such as 0.15, and not the 0.2 at which its frame ends.
    struct Heard {
        std::string signal;
        double time;
        // Counts completed loops from 0, so two hearings of one marker in a looping track can be
        // told apart.
        int pass;
        int64_t frame;
        bool operator==(const Heard&) const = default;
    };
    void OnNotify(SequencePlayer&, const INotification& n, const NotificationContext& c) override {
        // Casting to a reference throws std::bad_cast for a notification of another kind, so the
        // recorder suits only tracks made of signal markers.
        auto& emitter = dynamic_cast<const SignalEmitter&>(n);
        // Stored before onHear runs, so a signal whose callback throws or pauses the player is
        // still on record. A marker without an asset is stored with an empty name.
        heard.push_back({emitter.asset() ? emitter.asset()->name() : "", c.time, c.pass, Time::frameCount()});
        if (onHear)
            onHear(emitter);
    }
    std::vector<Heard> heard;
    // Empty unless a test sets it to act from inside a notification, for instance to throw or to
    // pause the player.
    std::function<void(const SignalEmitter&)> onHear;
};

// Puts the player and a recorder on the same object and sets no binding, so by default the
// recorder hears the player's markers.
class SequencerTest : public ::testing::Test {
protected:
    SequencerTest() : object(world.CreateGameObject("Stage")) {
        player = &object.AddComponent<SequencePlayer>();
        recorder = &object.AddComponent<Recorder>();
    }
    void Play(std::shared_ptr<MarkerTrack> t) {
        player->SetTrack(std::move(t));
        player->Play();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }
    std::vector<std::string> Signals() const {
        std::vector<std::string> out;
        for (const auto& h : recorder->heard)
            out.push_back(h.signal);
        return out;
    }

    // Must stay declared before object: members are initialised in declaration order, and object
    // refers to something created in this world.
    World world;
    GameObject& object;
    SequencePlayer* player;
    Recorder* recorder;
    // Get gives the same asset for a repeated name. The JSON test depends on it, since reactions
    // match by asset and the parser looks its signals up here.
    SignalAssetLibrary assets;
    std::shared_ptr<MarkerTrack> track = std::make_shared<MarkerTrack>("Intro");
};

// Eight frames run although the last marker falls in the fifth, so a marker that fired twice or
// after the stop would show up in the list. The first frame also takes in its own start, which is
// why "a" at 0 is heard in frame 1.
TEST_F(SequencerTest, MarkersFireOnceInTimeOrderAsThePlayheadPassesThem) {
    // Added out of order; "b1" and "b2" share a time and keep the order they were added in.
    track->AddSignal(0.25, assets.Get("c"));
    track->AddSignal(0.0, assets.Get("a"));
    track->AddSignal(0.15, assets.Get("b1"));
    track->AddSignal(0.15, assets.Get("b2"));
    track->AddSignal(0.45, assets.Get("end"));
    Play(track);
    Frames(8);
    // Frames of 0.1 s: frame 1 covers (0, 0.1], frame 2 (0.1, 0.2], ...; the end marker at 0.45
    // fires in frame 5 and the player then rewinds and stops.
    std::vector<Recorder::Heard> expected{
        {"a", 0.0, 0, 1}, {"b1", 0.15, 0, 2}, {"b2", 0.15, 0, 2}, {"c", 0.25, 0, 3}, {"end", 0.45, 0, 5}};
    EXPECT_EQ(recorder->heard, expected);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->time(), 0.0);
}

TEST_F(SequencerTest, WrapModesDecideWhatHappensAtTheEnd) {
    track->AddSignal(0.0, assets.Get("start"));
    track->AddSignal(0.27, assets.Get("end"));
    // No duration is given, so the last marker at 0.27 sets the length of the loop.
    player->wrapMode = SequenceWrapMode::Loop;
    Play(track);
    Frames(7);  // 0.7 s over a 0.27 s loop: passes 0 and 1 complete, pass 2 has begun
    // Frame 3 reaches 0.3, past the end at 0.27: "end" closes pass 0 and "start" opens pass 1
    // within the same frame, with 0.03 s carried over. Frame 6 reaches 0.6, past the second end at
    // 0.54, and does the same for pass 2.
    std::vector<Recorder::Heard> expected{{"start", 0.0, 0, 1},
                                          {"end", 0.27, 0, 3},
                                          {"start", 0.0, 1, 3},
                                          {"end", 0.27, 1, 6},
                                          {"start", 0.0, 2, 6}};
    EXPECT_EQ(recorder->heard, expected);
    EXPECT_TRUE(player->isPlaying());
    // Two loops take 0.54 of the 0.7 s, which leaves 0.16. The carried-over time must not be lost
    // at the wrap, or the loop would drift.
    EXPECT_NEAR(player->time(), 0.16, 1e-6);

    recorder->heard.clear();
    // Changed in mid-play, the mode applies at the next end. From 0.16 the second frame passes
    // 0.27, so "end" fires once more, the playhead rests there and "start" is not heard again.
    player->wrapMode = SequenceWrapMode::Hold;
    Frames(5);
    EXPECT_EQ(Signals(), std::vector<std::string>{"end"});
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), 0.27);
}

TEST_F(SequencerTest, NoScaledTimeFreezesThePlayhead) {
    track->AddSignal(0.0, assets.Get("a"));
    track->AddSignal(0.18, assets.Get("b"));
    Play(track);
    world.time().timeScale = 0;
    Frames(10);  // not even the marker at 0 fires: the playhead has not moved
    EXPECT_TRUE(recorder->heard.empty());
    EXPECT_EQ(player->time(), 0.0);
    world.time().timeScale = 1;
    Frames(1);
    EXPECT_EQ(Signals(), std::vector<std::string>{"a"});
    // The playhead stands at 0.1 and now gains 0.05 a frame, 0.15 and then 0.2, so "b" at 0.18
    // needs two frames.
    world.time().timeScale = 0.5f;
    Frames(1);  // 0.05 s: the playhead is at 0.15
    EXPECT_EQ(Signals(), std::vector<std::string>{"a"});
    Frames(1);
    EXPECT_EQ(Signals(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SequencerTest, PauseSeekAndStop) {
    track->AddSignal(0.05, assets.Get("a"));
    track->AddSignal(0.15, assets.Get("b"));
    track->AddSignal(0.25, assets.Get("c"));
    track->AddSignal(0.32, assets.Get("d"));
    Play(track);
    Frames(1);
    // Paused frames add no time: after three of them the playhead is still at 0.1.
    player->Pause();
    Frames(3);
    EXPECT_EQ(Signals(), std::vector<std::string>{"a"});
    EXPECT_NEAR(player->time(), 0.1, 1e-6);
    player->set_time(0.25);  // b is skipped; c, exactly at the new playhead, is still due
    player->Play();
    // This frame runs from 0.25 to 0.35 and so reaches the last marker at 0.32: "c" and "d" both
    // fire and the track ends.
    Frames(1);
    EXPECT_EQ(Signals(), (std::vector<std::string>{"a", "c", "d"}));
    player->Stop();
    player->Play();
    Frames(1);
    EXPECT_EQ(Signals().back(), "a");  // a stopped player starts over
}

TEST(SequencePlayer, PlayOnAwakeStartsWhenTheObjectFirstTurnsOn) {
    World world;
    SignalAssetLibrary assets;
    auto track = std::make_shared<MarkerTrack>();
    track->AddSignal(0.05, assets.Get("a"));
    GameObject& object = world.CreateGameObject("Late");
    // Switched off before the player is added, so that playOnAwake and the track are both in place
    // when the object first turns on.
    object.SetActive(false);
    auto& player = object.AddComponent<SequencePlayer>();
    auto& recorder = object.AddComponent<Recorder>();
    player.playOnAwake = true;
    player.SetTrack(track);
    world.Step(kFrame);
    EXPECT_FALSE(player.isPlaying());
    object.SetActive(true);
    // Playing starts inside SetActive and does not wait for the next frame.
    EXPECT_TRUE(player.isPlaying());
    // The only marker, at 0.05, is also the end of the track, so this frame finishes it. The
    // player is thus already stopped when the object is toggled below, and isPlaying would turn
    // true only if the second enabling started it again.
    world.Step(kFrame);
    EXPECT_EQ(recorder.heard.size(), 1u);
    object.SetActive(false);
    object.SetActive(true);  // only the first enabling plays
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(SequencerTest, OnlyEnabledReceiversOnTheBoundObjectHear) {
    GameObject& actor = world.CreateGameObject("Actor");
    auto& first = actor.AddComponent<Recorder>();
    // Placed between two enabled receivers to show that a disabled one is skipped without cutting
    // off those behind it.
    auto& disabled = actor.AddComponent<Recorder>();
    auto& last = actor.AddComponent<Recorder>();
    disabled.set_enabled(false);
    track->AddSignal(0.05, assets.Get("go"));
    player->SetBinding(&actor);
    Play(track);
    Frames(1);
    EXPECT_TRUE(recorder->heard.empty());  // the player's own object is not bound any more
    EXPECT_EQ(first.heard.size(), 1u);
    EXPECT_TRUE(disabled.heard.empty());
    EXPECT_EQ(last.heard.size(), 1u);

    // Once the bound object is gone nobody hears, least of all the player's own object.
    world.Destroy(actor);
    Frames(1);
    // The binding reads as null now, yet the player still counts as bound: it does not fall back
    // to its own object.
    EXPECT_EQ(player->binding(), nullptr);
    player->Stop();
    player->Play();
    Frames(1);
    EXPECT_TRUE(recorder->heard.empty());
    // Setting null explicitly removes the binding, and the player's own object hears again. This
    // differs from a binding whose object was destroyed.
    player->SetBinding(nullptr);
    player->Stop();
    player->Play();
    Frames(1);
    EXPECT_EQ(recorder->heard.size(), 1u);
}

TEST_F(SequencerTest, AThrowingReceiverIsLoggedAndTheOthersStillHear) {
    // Added behind the throwing recorder, so it hears a marker only if the exception is caught for
    // each receiver separately. Two markers in one frame also show that the rest of the frame goes
    // on.
    auto& after = object.AddComponent<Recorder>();
    recorder->onHear = [](const SignalEmitter&) { throw std::runtime_error("boom"); };
    track->AddSignal(0.05, assets.Get("a"));
    track->AddSignal(0.06, assets.Get("b"));
    // Has to exist before the frame that throws, to catch the error logged there.
    Log::Capture log;
    Play(track);
    Frames(1);
    EXPECT_EQ(after.heard.size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(SequencerTest, AReceiverThatStopsThePlayerDropsTheRestOfTheFrame) {
    track->AddSignal(0.01, assets.Get("a"));
    track->AddSignal(0.02, assets.Get("b"));
    track->AddSignal(0.03, assets.Get("c"));
    // The frame would run to 0.1, but pausing at "b" cuts it short: "c" is not delivered and the
    // playhead goes back to 0.02 instead of the frame's end.
    recorder->onHear = [this](const SignalEmitter& e) {
        if (e.asset()->name() == "b")
            player->Pause();
    };
    Play(track);
    Frames(1);
    EXPECT_EQ(Signals(), (std::vector<std::string>{"a", "b"}));
    EXPECT_DOUBLE_EQ(player->time(), 0.02);  // the playhead rests on the marker that paused it
    // Resuming does not repeat "b", although the playhead stands exactly on it. After set_time, by
    // contrast, a marker at the new playhead is still due.
    player->Play();
    Frames(1);
    EXPECT_EQ(Signals(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SequencerTest, ReceiversPassTheParameterOfTheirOwnTypeToEveryMatchingPair) {
    auto hit = assets.Get("Hit");
    auto impostor = std::make_shared<SignalAsset>("Hit");  // the same name is not the same signal
    auto& ints = object.AddComponent<SignalReceiverWithInt>();
    auto& lists = object.AddComponent<SignalReceiverWithIntArray>();
    std::vector<std::string> got;
    ints.AddReaction(hit, [&](int v) { got.push_back("first " + std::to_string(v)); });
    ints.AddReaction(impostor, [&](int v) { got.push_back("impostor " + std::to_string(v)); });
    ints.AddReaction(hit, [&](int v) { got.push_back("second " + std::to_string(v)); });
    // The pair added last is the second one for hit. A pair may hold several events, and they run
    // in order after the events of earlier matching pairs, hence first, second, third.
    ints.signalAssetEventPairs.back().events.push_back(
        [&](int v) { got.push_back("third " + std::to_string(v)); });
    lists.AddReaction(
        hit, [&](const std::vector<int>& v) { got.push_back("list of " + std::to_string(v.size())); });

    track->AddSignal(0.01, hit, 7);
    track->AddSignal(0.02, hit, std::vector<int>{3, 5});
    // A bool would convert to int in C++, but parameters are matched by their exact type, so the
    // int receiver stays silent.
    track->AddSignal(0.03, hit, true);  // no receiver takes bools
    track->AddSignal(0.04, hit, 2.5f);  // nor floats
    track->AddSignal(0.05, hit);        // nor a signal without a parameter
    Play(track);
    Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"first 7", "second 7", "third 7", "list of 2"}));
    EXPECT_EQ(recorder->heard.size(), 5u);  // every marker still reached the plain receiver
}

TEST_F(SequencerTest, TrackFromJsonPlaysLikeOneBuiltInCode) {
    auto& ints = object.AddComponent<SignalReceiverWithInt>();
    auto& lists = object.AddComponent<SignalReceiverWithIntArray>();
    std::vector<int> got;
    ints.AddReaction(assets.Get("Hit"), [&](int v) { got.push_back(v); });
    lists.AddReaction(assets.Get("Combo"),
                      [&](const std::vector<int>& v) { got.insert(got.end(), v.begin(), v.end()); });
    // The markers are listed out of time order and must fire sorted. The 9 is written as an
    // integer but typed as float, so it reaches the recorder as a second "Hit" and never the int
    // reaction.
    auto parsed = MarkerTrack::Parse(R"({"name": "Fight", "duration": 1,
        "markers": [{"time": 0.2, "signal": "Combo", "type": "intArray", "parameter": [4, 5]},
                    {"time": 0.1, "signal": "Hit", "type": "int", "parameter": -3},
                    {"time": 0.15, "signal": "Hit", "type": "float", "parameter": 9},
                    {"time": 0.3, "signal": "Wave"},
                    {"time": 2, "signal": "Hit", "type": "int", "parameter": 99}]})",
                                     "fight.json", assets);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->name(), "Fight");
    // The marker at 2 lies beyond the duration of 1 and is still kept in the list; the duration
    // limits playing, not parsing.
    EXPECT_EQ(parsed->markers().size(), 5u);
    EXPECT_DOUBLE_EQ(parsed->duration(), 1.0);
    Play(parsed);
    // Runs 1.2 s, past the duration of 1.
    Frames(12);
    EXPECT_EQ(got, (std::vector<int>{-3, 4, 5}));  // the marker after the duration never fires
    EXPECT_EQ(Signals(), (std::vector<std::string>{"Hit", "Hit", "Combo", "Wave"}));
}

TEST(MarkerTrackJson, BadInputIsRefusedWithAReason) {
    struct Case {
        const char* text;
        // A part of the expected message, searched for as a substring, so the rest of the wording
        // may change.
        const char* reason;
    };
    // Numbers must fit their declared type without loss: 1.5 is not whole, 3000000000 is above the
    // int limit of 2147483647, and 1e300 is above the float limit of about 3.4e38. One wrong
    // element spoils a whole intArray.
    const Case cases[] = {
        {R"([1, 2])", "not an object"},
        {R"({})", "\"markers\""},
        {R"({"markers": [{"signal": "a"}]})", "marker 0: a marker needs a \"time\""},
        {R"({"markers": [{"time": -1, "signal": "a"}]})", "\"time\""},
        {R"({"markers": [{"time": 1}]})", "\"signal\""},
        {R"({"markers": [{"time": 1, "signal": ""}]})", "\"signal\""},
        {R"({"markers": [{"time": 1, "signal": "a", "type": "int"}]})", "needs a \"parameter\""},
        {R"({"markers": [{"time": 1, "signal": "a", "type": "int", "parameter": 1.5}]})",
         "not of type \"int\""},
        {R"({"markers": [{"time": 1, "signal": "a", "type": "int", "parameter": 3000000000}]})",
         "not of type"},
        {R"({"markers": [{"time": 1, "signal": "a", "type": "intArray", "parameter": [1, "2"]}]})",
         "not of type"},
        {R"({"markers": [{"time": 1, "signal": "a", "type": "float", "parameter": 1e300}]})",
         "not of type \"float\""},
        {R"({"markers": [{"time": 1, "signal": "a", "type": "string", "parameter": "x"}]})",
         "unknown marker type"},
        {R"({"markers": [{"time": 1, "signal": "a", "parameter": 1}]})", "without a \"type\""},
        {R"({"duration": "long", "markers": []})", "\"duration\""},
        {R"({"markers": [], "name": 3})", "\"name\""},
    };
    SignalAssetLibrary assets;
    for (const Case& c : cases) {
        std::string error;
        // The texts are all well-formed JSON, since parse would throw otherwise. FromJson returns
        // null and puts its reason in error.
        EXPECT_EQ(MarkerTrack::FromJson(nlohmann::json::parse(c.text), assets, error), nullptr) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    }
    Log::Capture log;
    // Malformed text is handled one level up: Parse takes the raw string, returns null instead of
    // throwing, and logs an error naming the source.
    EXPECT_EQ(MarkerTrack::Parse("{\"markers\": [", "broken.json", assets), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.json"));
}

}  // namespace
