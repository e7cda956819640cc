/*
 * Exercises the game shell's indexed collections and its small helper functions, mainly at their
 * edges: an index outside, an unset element, an empty group, a child that does not exist. Misuse
 * is mostly answered with a warning and a harmless fallback value, so the tests check a log
 * capture next to the result; playing a clip by id is the exception and stays quiet. Tests that
 * need components build their own world, while the random ones seed the shared engine generator
 * first to be repeatable.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/TransformFeedbacks.h"
#include "engine/loop/World.h"
#include "engine/util/Random.h"
#include "game/shell/collections/ClipCollection.h"
#include "game/shell/collections/EffectSequenceCollection.h"
#include "game/shell/collections/StringCollection.h"
#include "game/shell/collections/TransformCollection.h"
#include "game/shell/extensions/CharExtension.h"
#include "game/shell/extensions/IntExtension.h"
#include "game/shell/extensions/ListExtension.h"
#include "game/shell/extensions/RandomExtension.h"
#include "game/shell/extensions/StringExtension.h"
#include "game/shell/extensions/TransformExtension.h"
#include "game/shell/extensions/VectorExtension.h"

using namespace frimble;
using engine::LogLevel;

TEST(CollectionTest, ElementsComeByIndexAndAnIndexOutsideIsReported) {
    engine::World world;
    auto& names = world.CreateGameObject("Part").AddComponent<StringCollection>();
    names.stringGroup = {"ConePoint", "", "TopPoint"};
    EXPECT_EQ(names.AllCount(), 3);
    EXPECT_EQ(names.GetWithId(2), "TopPoint");
    // The first index past the end (3) and the one before the start. The capture is made anew
    // inside the loop so that each index must produce its own warning.
    for (int outside : {names.AllCount(), -1}) {
        engine::Log::Capture log;
        EXPECT_EQ(names.GetWithId(outside), "");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "StringCollection on 'Part' has no element")) << outside;
    }

    auto& transforms = world.CreateGameObject("Top").AddComponent<TransformCollection>();
    engine::GameObject& candy = world.CreateGameObject("Candy");
    transforms.transformGroup = {&candy.transform(), nullptr};
    EXPECT_EQ(transforms.GetWithId(0).Get(), &candy.transform());
    // An unset slot lies within the group, so it reads as null just as a destroyed element does.
    EXPECT_EQ(transforms.GetWithId(1).Get(), nullptr);
    // `candy` is a dangling reference from here on and must not be used again.
    world.DestroyImmediate(candy);
    EXPECT_EQ(transforms.GetWithId(0).Get(), nullptr);  // a destroyed element reads as unset
}

TEST(CollectionTest, FeedbackSequencesPlayAndStopByIndexSkippingUnsetOnes) {
    engine::World world;
    engine::GameObject& owner = world.CreateGameObject("Character");
    auto& feeds = owner.AddComponent<EffectSequenceCollection>();
    auto& punch = world.CreateGameObject("Punch").AddComponent<engine::FeedbackSequence>();
    punch.Add<engine::ScalePunchFeedback>();
    // The unset slot comes first, so stopping all of them has to get past it to reach `punch`.
    feeds.feedGroup = {nullptr, &punch};

    feeds.PlayFeedWithId(0);  // unset: nothing
    // The position ends up in the sequence's context, and the intensity is 1 when none is given.
    feeds.PlayFeedWithId(1, {1, 2, 3});
    EXPECT_TRUE(punch.IsPlaying());
    EXPECT_EQ(punch.context().position, engine::Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(punch.context().intensity, 1.0f);
    feeds.StopAllFeed();
    EXPECT_FALSE(punch.IsPlaying());
    feeds.PlayFeedWithId(1);
    feeds.StopFeedWithId(1);
    EXPECT_FALSE(punch.IsPlaying());

    // Opened only now, so the warning found can only come from index 5.
    engine::Log::Capture log;
    feeds.PlayFeedWithId(5);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "EffectSequenceCollection"));
}

TEST(CollectionTest, AClipIsPlayedByIdAndAMissingPlayerCollectionClipOrEntryIsSkippedQuietly) {
    engine::World world;
    engine::GameObject& model = world.CreateGameObject("Model");
    auto& player = model.AddComponent<engine::ClipPlayer>();
    auto& clips = model.AddComponent<ClipCollection>();
    auto idle = std::make_shared<engine::AnimationClip>("Idle");
    idle->set_length(1);
    auto open = std::make_shared<engine::AnimationClip>("Open");
    open->set_length(1);
    // Id 1 is an entry without a clip; ids 0 and 2 are playable.
    clips.clipGroup = {{idle}, {nullptr}, {open}};

    engine::Log::Capture log;
    PlayClipWithId(&player, &clips, 0);
    ASSERT_TRUE(player.currentState());
    EXPECT_EQ(player.currentState()->clip(), idle.get());
    // None of these changes what plays, and none is reported.
    PlayClipWithId(&player, &clips, 1);
    // AllCount() is 3, one past the last id.
    PlayClipWithId(&player, &clips, clips.AllCount());
    PlayClipWithId(&player, nullptr, 2);
    PlayClipWithId(nullptr, &clips, 2);
    EXPECT_EQ(player.currentState()->clip(), idle.get());
    EXPECT_TRUE(log.lines().empty());
    // Shows that the player could still switch clips, so the calls above were skipped rather than
    // stuck.
    PlayClipWithId(&player, &clips, 2);
    EXPECT_EQ(player.currentState()->clip(), open.get());
}

TEST(ExtensionTest, LevelStringsPadToFourDigits) {
    EXPECT_EQ(IntExtension::ToLevelString(7), "Level_0007");
    EXPECT_EQ(IntExtension::ToLevelString(0), "Level_0000");
    EXPECT_EQ(IntExtension::ToLevelString(12), "Level_0012");
    // Four digits are a minimum width; a longer number is not cut.
    EXPECT_EQ(IntExtension::ToLevelString(12345), "Level_12345");
    EXPECT_EQ(CharExtension::ToInt('7'), 7);
    // The result is the distance from '0' with no check for a digit: 'A' is 65 and '0' is 48,
    // giving 17.
    EXPECT_EQ(CharExtension::ToInt('A'), 17);
}

TEST(ExtensionTest, RandomSubsetsKeepTheOrderOfTheGroup) {
    engine::Random::InitState(42);
    const std::vector<int> group{1, 2, 3, 4};
    EXPECT_EQ(RandomExtension::GetRandomCountGroup(group, 4), group);
    // Asking for none yields an empty list, which differs from the nullopt returned when more are
    // asked for than the group holds.
    EXPECT_EQ(RandomExtension::GetRandomCountGroup(group, 0), std::vector<int>{});
    {
        engine::Log::Capture log;
        EXPECT_FALSE(RandomExtension::GetRandomCountGroup(group, 5).has_value());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "越界"));
    }
    const std::vector<int> tens{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The old contents must not survive: the overload replaces what is in the list and returns a
    // pointer to that same list.
    std::vector<int> reused{99, 98};
    for (int round = 0; round < 50; ++round) {
        ASSERT_EQ(RandomExtension::GetRandomCountGroup(tens, 4, reused), &reused);
        ASSERT_EQ(reused.size(), 4u);
        // `tens` is ascending, so a sorted result means the group's order was kept, and no equal
        // neighbours in a sorted list means no element was picked twice.
        EXPECT_TRUE(std::is_sorted(reused.begin(), reused.end()));
        EXPECT_EQ(std::adjacent_find(reused.begin(), reused.end()), reused.end());
    }
    // A removal of a repeated value takes its first copy, so [5, 5, 6] keeps [5, 6] or [5, 5].
    bool sawFiveSix = false, sawFiveFive = false;
    // Dropping either 5 leaves [5, 6] and dropping the 6 leaves [5, 5]; enough rounds are run to
    // see both.
    for (int round = 0; round < 100; ++round) {
        std::vector<int> kept = *RandomExtension::GetRandomCountGroup(std::vector<int>{5, 5, 6}, 2);
        ASSERT_TRUE(kept == (std::vector<int>{5, 6}) || kept == (std::vector<int>{5, 5}));
        (kept[1] == 6 ? sawFiveSix : sawFiveFive) = true;
    }
    EXPECT_TRUE(sawFiveSix && sawFiveFive);
}

TEST(ExtensionTest, RandomPicksFollowTheSeed) {
    const std::vector<int> kinds{3, 4, 6, 7};
    // Seeds again on every call, so two calls must give the same twenty picks.
    auto draw = [&] {
        engine::Random::InitState(7);
        std::vector<int> picks;
        for (int i = 0; i < 20; ++i)
            picks.push_back(RandomExtension::GetRandomValue(kinds));
        return picks;
    };
    std::vector<int> first = draw();
    EXPECT_EQ(draw(), first);
    for (int pick : first)
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), pick), kinds.end());
    engine::Log::Capture log;
    // With nothing to pick from, the result is the type's default value, 0 for int, and a warning.
    EXPECT_EQ(RandomExtension::GetRandomValue(std::vector<int>{}), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "越界"));
}

TEST(ExtensionTest, FluentEditsChainAndRefuseIndexesOutside) {
    std::vector<int> ids;
    // Each call returns the list it was given, so the inner one runs first and 70202 lands ahead
    // of 70301.
    ListExtension::FluentAdd(ListExtension::FluentAdd(ids, 70202), 70301);
    EXPECT_EQ(ids, (std::vector<int>{70202, 70301}));
    // Inserting 5 at index 1 gives [70202, 5, 70301], which the reversal turns into [70301, 5,
    // 70202].
    ListExtension::FluentReverse(ListExtension::FluentInsert(ids, 1, 5));
    EXPECT_EQ(ids, (std::vector<int>{70301, 5, 70202}));
    int sum = 0;
    ListExtension::FluentForEach(ListExtension::FluentRemoveAt(ids, 1), [&](int id) { sum += id; });
    EXPECT_EQ(sum, 70301 + 70202);
    engine::Log::Capture log;
    // Two elements remain, so index 2 is just past the end. Both refused edits leave the list
    // alone and log one line each.
    ListExtension::FluentRemoveAt(ids, 2);
    ListExtension::FluentInsert(ids, -1, 0);
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(ListExtension::FluentClear(ids).empty());
}

TEST(ExtensionTest, ChildrenAreFoundByNameDepthFirstInactiveOnesIncluded) {
    engine::World world;
    engine::GameObject& p = world.CreateGameObject("P");
    engine::GameObject& a = p.CreateChild("A");
    engine::GameObject& b = a.CreateChild("B");
    engine::GameObject& x = b.CreateChild("X");
    engine::GameObject& hand = p.CreateChild("Hand");
    hand.CreateChild("X");  // met after A's subtree
    // Takes the whole branch down to B's X out of the active hierarchy, yet the search must still
    // prefer it to the X under Hand, although that one is nearer the root.
    a.SetActive(false);

    EXPECT_EQ(StringExtension::ToChildTransform("X", &p.transform()), &x.transform());
    EXPECT_EQ(StringExtension::ToChildPath("X", &p.transform()), "A/B/X");
    EXPECT_EQ(StringExtension::ToChildPath("Hand", &p.transform()), "Hand");
    // The path leaves out the parent's own name, which makes it usable with Find on that parent.
    EXPECT_EQ(p.transform().Find(*StringExtension::ToChildPath("X", &p.transform())), &x.transform());

    struct Misuse {
        const char* name;
        engine::Transform* parent;
        const char* transformWarning;
        const char* pathWarning;
    };
    // A missing child is reported differently by the two functions: the transform lookup says it
    // was not found, while the path lookup gives the same warning as for a null parent.
    const Misuse misuses[] = {
        {"X", nullptr, "错误:不能传入空", "错误:不能传入空"},
        {"P", &p.transform(), "错误:名字与parent重复", "错误:名字与parent重复"},
        {"Missing", &p.transform(), "错误:找不到子物体", "错误:不能传入空"},
    };
    for (const Misuse& m : misuses) {
        engine::Log::Capture log;
        EXPECT_EQ(StringExtension::ToChildTransform(m.name, m.parent), nullptr);
        EXPECT_EQ(StringExtension::ToChildPath(m.name, m.parent), std::nullopt);
        ASSERT_EQ(log.lines().size(), 2u) << m.name;
        EXPECT_EQ(log.lines()[0].second, m.transformWarning);
        EXPECT_EQ(log.lines()[1].second, m.pathWarning);
    }
}

TEST(ExtensionTest, ColoursTransformsAndVectors) {
    // Each pair of hex digits is divided by 255, so FF becomes 1, and alpha is 1 when the text
    // gives none. Text that is not a colour yields the clear colour.
    EXPECT_EQ(StringExtension::ToColor("#70D6FF"), engine::Color(0x70 / 255.0f, 0xD6 / 255.0f, 1, 1));
    EXPECT_EQ(StringExtension::ToColor("#BDECFF"), engine::Color(0xBD / 255.0f, 0xEC / 255.0f, 1, 1));
    EXPECT_EQ(StringExtension::ToColor("sky"), engine::Color::Clear());

    engine::World world;
    engine::GameObject& parent = world.CreateGameObject("Parent");
    // Moves the parent off the origin so that the two resets differ: a local reset leaves the
    // child at world x = 5, a world reset brings it to x = 0.
    parent.transform().set_position({5, 0, 0});
    engine::GameObject& child = parent.CreateChild("Child");
    child.transform().set_localPosition({1, 2, 3});
    child.transform().set_localEulerAngles({0, 90, 0});
    child.transform().set_localScale({2, 2, 2});
    TransformExtension::ResetToLocal(child.transform());
    EXPECT_EQ(child.transform().localPosition(), engine::Vector3::Zero());
    EXPECT_EQ(child.transform().localRotation(), engine::Quaternion::Identity());
    EXPECT_EQ(child.transform().localScale(), engine::Vector3::One());
    EXPECT_EQ(child.transform().position(), engine::Vector3(5, 0, 0));
    TransformExtension::ResetToWorld(child.transform());
    EXPECT_NEAR(child.transform().position().x, 0, 1e-5f);

    // A quarter turn about the up axis takes +z to +x; the tolerance allows for rounding in the
    // rotation.
    engine::Vector3 turned = VectorExtension::RotateWithAxis({0, 0, 1}, engine::Vector3::Up(), 90);
    EXPECT_NEAR(turned.x, 1, 1e-5f);
    EXPECT_NEAR(turned.z, 0, 1e-5f);
}
