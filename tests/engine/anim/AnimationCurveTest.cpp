/*
 * Checks keyframe curves against values worked out by hand, then the JSON forms of curves and of
 * the clips that hold them. The parsing tests take a good text through a round trip and follow it
 * with broken ones, each wrong in its own way. A refused curve must explain itself in the error
 * text and leave the output alone, while a clip parsed from text reports through the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Log.h"

using namespace engine;

TEST(AnimationCurveTest, LinearCurveRemapsAndClampsItsEnds) {
    // The camera point's kind of remap: [-1, 1] onto [-2.7, 2.7].
    AnimationCurve c = AnimationCurve::Linear(-1, -2.7f, 1, 2.7f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 0.0f);
    // The slope is 5.4 / 2 = 2.7, so 0.5 maps to 1.35. Times outside the keys take the value of
    // the nearest end.
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.35f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 2.7f);
    EXPECT_FLOAT_EQ(c.Evaluate(-1.0f), -2.7f);
    EXPECT_FLOAT_EQ(c.Evaluate(5.0f), 2.7f);
    EXPECT_FLOAT_EQ(c.Evaluate(-5.0f), -2.7f);
}

TEST(AnimationCurveTest, HermiteSegmentsFollowTheirTangents) {
    // Flat tangents give the smoothstep shape: 0.5 at the middle, 0.15625 at a quarter.
    AnimationCurve flat({{0, 0, 0, 0}, {2, 1, 0, 0}});
    EXPECT_FLOAT_EQ(flat.Evaluate(1.0f), 0.5f);
    // The keys are 2 apart, so time 0.5 is s = 0.25, and 3s² - 2s³ = 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.15625f);
    // Keys given out of order are sorted; a slope of 2 at both ends of (0,0)-(1,1) overshoots the
    // straight line before the middle: h10 * 2 + h01 + h11 * 2 at s = 0.25.
    AnimationCurve steep({{1, 1, 2, 0}, {0, 0, 0, 2}});
    const float s = 0.25f;
    // A segment uses the out tangent of its left key and the in tangent of its right key. The
    // terms are 0.28125 + 0.15625 - 0.09375 = 0.34375, above the 0.25 of a straight line.
    const float expected =
        (s * s * s - 2 * s * s + s) * 2 + (-2 * s * s * s + 3 * s * s) + (s * s * s - s * s) * 2;
    EXPECT_FLOAT_EQ(steep.Evaluate(s), expected);
    EXPECT_EQ(steep.keys().front().time, 0.0f);
    // An infinite out tangent holds the value up to the next key.
    AnimationCurve stepped({{0, 3, 0, INFINITY}, {1, 7, 0, 0}});
    EXPECT_EQ(stepped.Evaluate(0.99f), 3.0f);
    // The held value gives way exactly at the next key's time, not after it.
    EXPECT_EQ(stepped.Evaluate(1.0f), 7.0f);
    // A curve without keys reads as 0, and one with a single key gives that key's value even
    // before its time.
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    EXPECT_EQ(AnimationCurve({{4, 9, 0, 0}}).Evaluate(-1.0f), 9.0f);
}

TEST(AnimationCurveTest, JsonRoundTripAndErrors) {
    // JSON has no number for infinity, so the infinite tangent checks that a stepped key survives
    // the conversion too.
    AnimationCurve c({{0, 1, 0, 0.5f}, {1, 2, -INFINITY, 0}});
    AnimationCurve back;
    std::string error;
    ASSERT_TRUE(AnimationCurve::FromJson(c.ToJson(), back, error)) << error;
    EXPECT_EQ(back.keys(), c.keys());

    // The last two numbers are valid as doubles but beyond the range of a float, so they must be
    // refused rather than turned into infinity.
    const char* bad[] = {
        R"([])",
        R"({"keys": 3})",
        R"({"keys": [{"value": 1}]})",
        R"({"keys": [{"time": "0", "value": 1}]})",
        R"({"keys": [{"time": 0, "value": 1, "inTangent": "steep"}]})",
        R"({"keys": [7]})",
        R"({"keys": [{"time": 0, "value": 1e300}]})",
        R"({"keys": [{"time": -1e39, "value": 1}]})",
    };
    for (const char* text : bad) {
        AnimationCurve untouched = AnimationCurve::Linear(0, 0, 1, 1);
        error.clear();
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(text), untouched, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        // length() counts keys here, whereas a clip's length() is a time. None of the bad texts
        // holds two keys, so a partly overwritten curve would show.
        EXPECT_EQ(untouched.length(), 2) << text;
    }
}

TEST(AnimationClipTest, ParsesTheAssetFormatAndReportsBadFiles) {
    auto clip = AnimationClip::Parse(R"({"name": "Pop", "loop": true, "curves": [
        {"path": "Top", "property": "localScale.y", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 2}]},
        {"property": "active", "keys": [{"time": 0, "value": 1}, {"time": 0.75, "value": 0}]}]})",
                                     "pop.json");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Pop");
    EXPECT_TRUE(clip->loop());
    // The first curve ends at 0.5 and the second at 0.75. Without a "length" entry the later end
    // counts.
    EXPECT_FLOAT_EQ(clip->length(), 0.75f);  // the last key
    ASSERT_EQ(clip->curves().size(), 2u);
    EXPECT_EQ(clip->curves()[0].path, "Top");
    EXPECT_EQ(clip->curves()[1].path, "");

    std::string error;
    auto again = AnimationClip::FromJson(clip->ToJson(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->ToJson(), clip->ToJson());

    auto sized = AnimationClip::Parse(R"({"length": 2, "curves": []})", "sized.json");
    ASSERT_TRUE(sized);
    // A stated length stands even though no key reaches it.
    EXPECT_EQ(sized->length(), 2.0f);

    // The capture has to exist before the failing calls, since their messages are checked at the
    // end.
    Log::Capture capture;
    EXPECT_FALSE(AnimationClip::Parse("{", "broken.json"));
    EXPECT_FALSE(AnimationClip::Parse(R"({"curves": [{"path": "A", "keys": []}]})", "noprop.json"));
    EXPECT_FALSE(
        AnimationClip::Parse(R"({"curves": [{"property": "active", "keys": [{"time": 1}]}]})", "nokey.json"));
    // "loop" must be a boolean, so the number 1 is refused instead of being converted.
    EXPECT_FALSE(AnimationClip::Parse(R"({"loop": 1, "curves": []})", "loop.json"));
    EXPECT_FALSE(AnimationClip::Parse(R"({"length": -1, "curves": []})", "length.json"));
    EXPECT_FALSE(AnimationClip::Parse(R"({"length": 1e300, "curves": []})", "length.json"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken.json"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "curve 0: needs a \"property\" text"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "nokey.json"));
}
