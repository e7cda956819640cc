// The scenery's behaviours on hand-made objects: the jam coats and their two-slot materials frame
// by frame, the mask reveal, the conveyor's launches, and the theme's scenery entity.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/util/ColorUtility.h"
#include "game/run/decor/FrimbleMoveLoop.h"
#include "game/run/decor/JamGenerator.h"
#include "game/run/decor/MaskGenerator.h"
#include "game/run/entities/Decorations.h"
#include "game/run/entities/EffectData.h"
#include "tests/game/run/EntityTestWorld.h"
#include "tests/game/run/TemplateWorld.h"

namespace frimble {
namespace {

using engine::GameObject;
using engine::Material;
using engine::MaterialPtr;

// Jam and mask tests count these frames one by one, while the conveyor tests turn seconds into
// frames: half a second is 30 of them.
constexpr float kFrame = 1.0f / 60.0f;

// Callers use the result without a null check, so the object passed in must carry a renderer.
engine::Renderer* RendererOf(GameObject& go) {
    return go.GetComponent<engine::Renderer>();
}

// A cake of three meshes (and a fourth that no coat reaches) under a jam generator with three jam
// colours whose surface values differ.
struct JamWorld : templatetest::TemplateWorld {
    // The cake and its generator are set up in declaration order from the base's world, so both
    // exist before the constructor body hangs tiers on them.
    GameObject& cake = world.CreateGameObject("Cake");
    JamGenerator& jam = cake.AddComponent<JamGenerator>();
    std::vector<GameObject*> sources;

    JamWorld() {
        for (int i = 0; i < 4; ++i) {
            GameObject& tier = world.CreateGameObject("Tier" + std::to_string(i));
            tier.transform().SetParent(&cake.transform(), false);
            tier.transform().set_localPosition({0, 0.5f * static_cast<float>(i), 0});
            tier.AddComponent<engine::MeshFilter>(engine::mesh::Cylinder());
            tier.AddComponent<engine::MeshRenderer>().set_sharedMaterial(Material::Create("Sponge"));
            sources.push_back(&tier);
            // All four tiers go into the group although only three get a coat, so tests can tell
            // what the generator does to coated sources from what it does to the rest.
            jam.sourceGroup.push_back(&tier.transform());
        }
        const char* colours[] = {"#C8102E", "#3A2F8F", "#F28C1B"};
        for (int c = 0; c < 3; ++c) {
            MaterialPtr m = Material::Create("Jam" + std::to_string(c + 1));
            engine::Color color;
            engine::ColorUtility::TryParseHtmlString(colours[c], color);
            // Jam materials fill slot 0 only. The generator copies these values into slot 0 or
            // slot 1 of a coat, depending on whether the colour is the old or the new one.
            m->SetColor("_MainColor0", color);
            m->SetColor("_EmissionColor0", {0.1f * static_cast<float>(c), 0, 0, 1});
            m->SetFloat("_NormalFloat0", 0.5f + static_cast<float>(c));
            // Over the three jams metallic runs 0.1, 0.2, 0.3, smoothness 0.9, 0.7, 0.5 and
            // fresnel 0, 0.3, 0.6. Every pair of jams differs in each value, so a blend that takes
            // the wrong end shows up.
            m->SetFloat("_Metallic", 0.1f * static_cast<float>(c + 1));
            m->SetFloat("_Smoothness", 0.9f - 0.2f * static_cast<float>(c));
            m->SetFloat("_FresnelValue", 0.3f * static_cast<float>(c));
            jam.jamMaterialGroup.push_back(m);
        }
        jam.maskMin = -0.25f;
        jam.maskMax = 0.25f;
        jam.direction = 180;
        // The components get one frame in the world before a test calls Init or Generate.
        Step(1);
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    // Colours count from 1, so Jam(1) is element 0 of the group. Zero is what OldColor gives when
    // no colour is shown, and must not be passed here.
    const Material& Jam(int colour) const { return *jam.jamMaterialGroup[static_cast<size_t>(colour - 1)]; }
    // The coats exist only after a successful Generate; before that, at() throws. A coat that is
    // gone yields a null material, which ExpectCoats would dereference.
    MaterialPtr CoatMaterial(int i) const {
        GameObject* coat = jam.JamGroup().at(static_cast<size_t>(i)).Get();
        return coat ? RendererOf(*coat)->sharedMaterial() : nullptr;
    }
    // Every coat's material reads `value` for `property`.
    void ExpectCoats(const char* property, float value, const std::string& when) const {
        for (int i = 0; i < JamGenerator::kCoatCount; ++i)
            EXPECT_NEAR(CoatMaterial(i)->GetFloat(property), value, 1e-5f) << property << ", " << when;
    }
    // One hidden source is enough to make this false. Pass a count no larger than the number of
    // tiers.
    bool SourcesDrawn(int count = JamGenerator::kCoatCount) const {
        bool drawn = true;
        for (int i = 0; i < count; ++i)
            drawn = drawn && RendererOf(*sources[static_cast<size_t>(i)])->enabled();
        return drawn;
    }
};

TEST(JamGeneratorTest, TheFirstColourIsRevealedThroughTheMaskInTwentyFrames) {
    JamWorld w;
    // Init runs here before any coat has been made. Other tests go straight to Generate, so this
    // call is not needed for a first reveal.
    w.jam.Init();
    w.jam.Generate(1);

    ASSERT_EQ(w.jam.JamGroup().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        GameObject* coat = w.jam.JamGroup()[static_cast<size_t>(i)].Get();
        ASSERT_NE(coat, nullptr);
        EXPECT_TRUE(coat->activeSelf());
        EXPECT_EQ(coat->transform().parent(), &w.sources[static_cast<size_t>(i)]->transform());
        EXPECT_EQ(coat->transform().localPosition(), engine::Vector3::Zero());
        // The coat shares the tier's centre and is one percent larger, which keeps its surface
        // just outside the sponge while both are drawn.
        EXPECT_EQ(coat->transform().localScale(), (engine::Vector3{1.01f, 1.01f, 1.01f}));
        EXPECT_FALSE(RendererOf(*coat)->receiveShadows);
        // Each coat draws with its own copy: the jam colours stay as they were.
        MaterialPtr m = w.CoatMaterial(i);
        EXPECT_NE(m, w.jam.jamMaterialGroup[0]);
        // Comparing with the earlier coats only still covers every pair among the three.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(m, w.CoatMaterial(j));
        // The new colour goes to slot 1 of the coat, although the jam material holds it in slot 0.
        EXPECT_EQ(m->GetColor("_MainColor1"), w.Jam(1).GetColor("_MainColor0"));
        EXPECT_EQ(m->GetColor("_EmissionColor1"), w.Jam(1).GetColor("_EmissionColor0"));
        EXPECT_FLOAT_EQ(m->GetFloat("_NormalFloat1"), w.Jam(1).GetFloat("_NormalFloat0"));
        EXPECT_TRUE(m->Params().slotMask.enabled);
    }
    EXPECT_EQ(w.sources[3]->transform().childCount(), 0) << "only the first three sources get a coat";
    // An offset of 1 shows slot 1 alone. With no old colour to blend from, the offset stays there
    // and only the mask input moves.
    w.ExpectCoats("_MainTexOffset", 1, "first colour");
    w.ExpectCoats("_MaskDirection", 180, "first colour");
    w.ExpectCoats("_MaskMin", -0.25f, "first colour");
    w.ExpectCoats("_Metallic", w.Jam(1).GetFloat("_Metallic"), "first colour");
    // The first of the 20 steps comes at once, then one a frame.
    w.ExpectCoats("_MaskInput", 0.05f, "at the call");
    // One step at the call and nine more make ten, and 10 x 0.05 is 0.5.
    w.Step(9);
    w.ExpectCoats("_MaskInput", 0.5f, "9 frames on");
    EXPECT_TRUE(w.SourcesDrawn());
    // This brings the twentieth step and a full mask, but the flow has not ended yet: hiding the
    // sources and recording the colour wait for the following frame.
    w.Step(10);
    w.ExpectCoats("_MaskInput", 1.0f, "19 frames on");
    EXPECT_EQ(w.jam.OldColor(), 0) << "the colour counts once the flow has ended";
    w.Step(1);
    EXPECT_FALSE(w.SourcesDrawn()) << "only the coats are drawn";
    // Hiding covers the whole source group, unlike coating: the fourth tier has no coat and still
    // stops being drawn.
    EXPECT_TRUE(RendererOf(*w.sources[3])->enabled() == false);
    EXPECT_EQ(w.jam.OldColor(), 1);
    // The fixture does not set this property on the jams, so its mere presence would mean the
    // generator had written to a jam instead of a coat's copy.
    for (const MaterialPtr& m : w.jam.jamMaterialGroup)
        EXPECT_FALSE(m->HasProperty("_MaskInput")) << "the jam colours are never written";
}

TEST(JamGeneratorTest, ALaterColourBlendsOverTheOldOneEndingWithItsSurface) {
    JamWorld w;
    w.jam.Generate(1);
    // The first flow ends 20 frames after the call, so 21 leaves one to spare. The blend below
    // needs a recorded old colour to start from.
    w.Step(21);
    ASSERT_EQ(w.jam.OldColor(), 1);
    GameObject* firstCoat = w.jam.JamGroup()[0].Get();

    w.jam.Generate(3);
    EXPECT_EQ(w.jam.JamGroup()[0].Get(), firstCoat) << "the coats are made once";
    MaterialPtr m = w.CoatMaterial(0);
    // On a change the colour shown so far moves to slot 0 and the new one takes slot 1, so raising
    // the offset from 0 to 1 crosses from old to new.
    EXPECT_EQ(m->GetColor("_MainColor0"), w.Jam(1).GetColor("_MainColor0"));
    EXPECT_EQ(m->GetColor("_MainColor1"), w.Jam(3).GetColor("_MainColor0"));
    // The coat is already fully revealed, so the mask stays open and the twenty steps drive the
    // offset instead.
    w.ExpectCoats("_MaskInput", 1, "colour change");
    w.ExpectCoats("_MainTexOffset", 0.05f, "at the call");
    w.Step(9);
    // Straight-line blend from jam 1 to jam 3. At a share of 0.5 metallic is 0.1 + (0.3 - 0.1) x
    // 0.5 = 0.2, and smoothness falls from 0.9 to 0.7.
    const auto between = [&](const char* name, float share) {
        return w.Jam(1).GetFloat(name) + (w.Jam(3).GetFloat(name) - w.Jam(1).GetFloat(name)) * share;
    };
    w.ExpectCoats("_MainTexOffset", 0.5f, "half way");
    for (const char* name : {"_Metallic", "_Smoothness", "_FresnelValue"})
        w.ExpectCoats(name, between(name, 0.5f), "half way");
    // With the nine frames before, this makes 20 since the call, so the flow has also ended and
    // recorded its colour.
    w.Step(11);
    w.ExpectCoats("_MainTexOffset", 1, "at the end");
    for (const char* name : {"_Metallic", "_Smoothness", "_FresnelValue"})
        w.ExpectCoats(name, w.Jam(3).GetFloat(name), "at the end");
    EXPECT_EQ(w.jam.OldColor(), 3);
    EXPECT_FALSE(w.SourcesDrawn());
}

TEST(JamGeneratorTest, TheColourShownAgainDoesNothingAndInitRevealsAfresh) {
    JamWorld w;
    w.jam.Generate(2);
    w.Step(21);
    // A value written by hand serves as a marker: a restarted reveal or colour change would
    // overwrite it.
    w.CoatMaterial(1)->SetFloat("_MaskInput", 0.3f);
    w.jam.Generate(2);
    w.Step(21);
    EXPECT_FLOAT_EQ(w.CoatMaterial(1)->GetFloat("_MaskInput"), 0.3f);
    EXPECT_FLOAT_EQ(w.CoatMaterial(1)->GetFloat("_MainTexOffset"), 1.0f);

    // Init keeps the coats but switches them off and forgets the colour. Without that reset,
    // asking for colour 2 again would count as a repeat and do nothing.
    w.jam.Init();
    EXPECT_EQ(w.jam.OldColor(), 0);
    for (const auto& coat : w.jam.JamGroup())
        EXPECT_FALSE(coat.Get()->activeSelf());
    w.jam.Generate(2);
    EXPECT_TRUE(w.jam.JamGroup()[0].Get()->activeSelf());
    w.ExpectCoats("_MaskInput", 0.05f, "revealed again");
    // The offset is 1 at once, not 0.05, which shows that the first-colour path was taken and not
    // a blend.
    w.ExpectCoats("_MainTexOffset", 1, "revealed again");
}

TEST(JamGeneratorTest, AColourWithoutJamOrTooFewSourcesIsRefusedWithoutCoating) {
    struct Case {
        const char* what;
        int colour;
        // Three sources are the least that will do, one for each coat.
        int sources;  // kept of the four
    } cases[] = {{"a colour past the last jam", 4, 4}, {"a negative colour", -1, 4}, {"two sources", 1, 2}};
    for (const Case& c : cases) {
        // A new world for each case keeps an error logged by one refusal from satisfying the check
        // of the next.
        JamWorld w;
        w.jam.sourceGroup.resize(static_cast<size_t>(c.sources));
        w.jam.Generate(c.colour);
        // Long enough for a whole flow, so a refusal that still started one would show by now.
        w.Step(21);
        EXPECT_TRUE(w.jam.JamGroup().empty()) << c.what;
        EXPECT_TRUE(w.SourcesDrawn(c.sources)) << c.what;
        EXPECT_EQ(w.jam.OldColor(), 0) << c.what;
        bool logged = false;
        // The whole log is searched, because the generator's error need not be the last line.
        for (const auto& [level, line] : w.log.lines())
            logged = logged ||
                     (level == engine::LogLevel::Error && line.find("JamGenerator") != std::string::npos);
        EXPECT_TRUE(logged) << c.what;
    }
}

TEST(JamGeneratorTest, ADestroyedGeneratorEndsItsFlowQuietly) {
    JamWorld w;
    w.jam.Generate(1);
    // Six of the twenty steps are done here, the one at the call and five more, so the mask stands
    // at 0.3 when the cake goes.
    w.Step(5);
    w.world.Destroy(w.cake);
    // Runs well past the frame in which the flow would have ended, so both its remaining steps and
    // its closing work would have had their chance to touch destroyed objects.
    w.Step(25);
    w.ExpectQuiet("destroyed mid-flow");
}

TEST(MaskGeneratorTest, InitHidesAndGenerateRevealsOnTheTwentiethFrame) {
    templatetest::TemplateWorld w;
    GameObject& swirl = w.world.CreateGameObject("Swirl");
    swirl.AddComponent<engine::MeshFilter>(engine::mesh::Sphere());
    MaterialPtr shared = Material::Create("Swirl");
    swirl.AddComponent<engine::MeshRenderer>().set_sharedMaterial(shared);
    MaskGenerator& mask = swirl.AddComponent<MaskGenerator>();
    mask.min = -0.5f;
    mask.max = 0.5f;
    mask.direction = 90;
    w.world.Step(kFrame);

    mask.Init();
    // Fetched once after Init and held, so the later checks also prove that Generate goes on
    // driving this same copy.
    MaterialPtr own = RendererOf(swirl)->material();
    EXPECT_NE(own, shared) << "the renderer's own copy is driven";
    EXPECT_FLOAT_EQ(own->GetFloat("_MaskInput"), 0);
    EXPECT_FLOAT_EQ(own->GetFloat("_MaskMin"), -0.5f);
    EXPECT_FLOAT_EQ(own->GetFloat("_MaskMax"), 0.5f);
    EXPECT_FLOAT_EQ(own->GetFloat("_MaskDirection"), 90);
    EXPECT_FALSE(shared->HasProperty("_MaskInput"));

    mask.Generate();
    EXPECT_FLOAT_EQ(own->GetFloat("_MaskInput"), 0) << "nothing at the call";
    // Unlike the jam coats, the first step waits for the next frame, so frame n reads n x 0.05 and
    // frame 20 reaches 1.
    for (int frame = 1; frame <= 20; ++frame) {
        w.world.Step(kFrame);
        EXPECT_NEAR(own->GetFloat("_MaskInput"), 0.05f * static_cast<float>(frame), 1e-5f)
            << "frame " << frame;
    }
    w.world.Step(kFrame);
    EXPECT_NEAR(own->GetFloat("_MaskInput"), 1.0f, 1e-5f) << "it stops at 1";
    w.ExpectQuiet("mask");
}

TEST(MaskGeneratorTest, WithoutARendererItSaysSo) {
    templatetest::TemplateWorld w;
    // The object has neither mesh nor renderer, so there is no material to drive; both calls must
    // get through that without crashing.
    MaskGenerator& mask = w.world.CreateGameObject("Bare").AddComponent<MaskGenerator>();
    w.world.Step(kFrame);
    mask.Init();
    mask.Generate();
    w.world.Step(kFrame);
    ASSERT_FALSE(w.log.lines().empty());
    EXPECT_NE(w.log.lines().back().second.find("MaskGenerator on 'Bare' has no material"), std::string::npos);
}

// Ten items between -5 and 5, five seconds a crossing.
struct ConveyorWorld : templatetest::TemplateWorld {
    GameObject& belt = world.CreateGameObject("Belt");
    std::vector<GameObject*> items;
    FrimbleMoveLoop* loop = nullptr;

    explicit ConveyorWorld(int count = 10) {
        // The belt stays inactive while it is filled, so activation finds the borders and all
        // items in place. Each test chooses the moment it starts.
        belt.SetActive(false);
        for (int i = 0; i < count; ++i) {
            GameObject& item = world.CreateGameObject("Item" + std::to_string(i));
            item.transform().SetParent(&belt.transform(), false);
            // No expected position has x = 3, so an item found at the border or in the spread was
            // put there by the loop. The z differs by item, to show that only x is changed.
            item.transform().set_localPosition({3.0f, 0.2f, 0.1f * static_cast<float>(i)});
            items.push_back(&item);
        }
        loop = &belt.AddComponent<FrimbleMoveLoop>();
        loop->leftBorder = -5;
        loop->rightBorder = 5;
        loop->moveSecond = 5;
        // The order in this group is the launch order.
        for (GameObject* item : items)
            loop->frimbleGroup.push_back(&item->transform());
    }
    float X(int i) const { return items[static_cast<size_t>(i)]->transform().localPosition().x; }
    void Step(float seconds) {
        // The small margin absorbs rounding in the summed frame times. Without it, a sum just
        // short of the target could run one frame too many.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            world.Step(kFrame);
    }
};

TEST(FrimbleMoveLoopTest, ItemsSpreadOverTheBeltAndOneIsLaunchedEveryHalfSecond) {
    ConveyorWorld w;
    w.belt.SetActive(true);
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(w.X(i), -5) << "every item at the left border at once, item " << i;
    EXPECT_FLOAT_EQ(w.items[4]->transform().localPosition().y, 0.2f);
    EXPECT_FLOAT_EQ(w.items[4]->transform().localPosition().z, 0.4f);
    w.world.Step(kFrame);
    // Spread as placed, each already one frame (2 units a second) along its way.
    const float moved = 2.0f * kFrame;
    // Item i starts at 5 - i, so it reaches the right border just as its turn comes: item 3 has 3
    // units to go, which takes 1.5 s, and its launch is due at 3 x 0.5 s. Items 0 to 2 stay at the
    // left border instead.
    const float spread[] = {2, 1, 0, -1, -2, -3, -4};
    for (int i = 3; i < 10; ++i)
        EXPECT_NEAR(w.X(i), spread[i - 3] + moved, 1e-4f) << "item " << i;
    EXPECT_FLOAT_EQ(w.X(1), -5);
    EXPECT_FLOAT_EQ(w.X(2), -5);
    EXPECT_EQ(w.loop->Launches(), 1) << "item 0 is launched at once";

    w.Step(0.25f);
    EXPECT_GT(w.X(0), -5) << "item 0 on its way";
    EXPECT_FLOAT_EQ(w.X(1), -5) << "item 1 waits for its launch";
    // 34 frames have now run. The second launch falls 30 frames after the first, and the third is
    // still well ahead.
    w.Step(0.3f);
    EXPECT_EQ(w.loop->Launches(), 2);
    EXPECT_GT(w.X(1), -5) << "item 1 launched after 500 ms";
    // Launch 10 (item 0 again) comes 5 s after the first.
    w.Step(4.4f);
    EXPECT_EQ(w.loop->Launches(), 10);
    EXPECT_NEAR(w.X(0), 5, 0.2f) << "item 0 near the right border";
    // The time passes 5 s here. Launches wrap round the group, so the eleventh takes item 0 back
    // from the right border to the left.
    w.Step(0.1f);
    EXPECT_EQ(w.loop->Launches(), 11);
    EXPECT_LT(w.X(0), -4.8f) << "item 0 back at the left border for its second crossing";
    w.ExpectQuiet("conveyor");
}

TEST(FrimbleMoveLoopTest, DeactivatingStopsLaunchesAndReactivatingStartsAgainFromItemZero) {
    ConveyorWorld w;
    w.belt.SetActive(true);
    // Launches fall at about 0, 0.5, 1.0 and 1.5 s, which makes four by now.
    w.Step(1.6f);
    ASSERT_EQ(w.loop->Launches(), 4);
    w.belt.SetActive(false);
    w.Step(2.0f);
    EXPECT_EQ(w.loop->Launches(), 4) << "no launch while inactive";
    // Kept only for the failure message below, to show where the item had stopped.
    const float item5 = w.X(5);

    w.belt.SetActive(true);
    // Checked before any frame runs: activation itself sends the items back, while the spread and
    // the first launch come with the next frame.
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(w.X(i), -5) << "item " << i << " back at the left border";
    EXPECT_EQ(w.loop->Launches(), 0);
    w.world.Step(kFrame);
    EXPECT_EQ(w.loop->Launches(), 1);
    EXPECT_NEAR(w.X(5), 0 + 2.0f * kFrame, 1e-4f) << "spread again (it stood at " << item5 << ")";
    // Still short of the half second, so a second launch here would mean that the old timing had
    // survived the restart.
    w.Step(0.4f);
    EXPECT_GT(w.X(0), -5) << "item 0 first";
    EXPECT_FLOAT_EQ(w.X(1), -5);
}

TEST(FrimbleMoveLoopTest, AConveyorSwitchedOffInItsFirstFrameNeitherSpreadsNorLaunches) {
    ConveyorWorld w;
    w.belt.SetActive(true);
    // No frame runs between the two calls, so the items have gone to the left border but the
    // spread is still pending. Switching off must cancel it.
    w.belt.SetActive(false);
    w.Step(1.0f);
    EXPECT_EQ(w.loop->Launches(), 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(w.X(i), -5) << "item " << i;

    // Stopped right after a launch: the launched item stays at the left border.
    w.belt.SetActive(true);
    // In its launch frame an item is counted but has not moved yet; its crossing begins a frame
    // later, and switching off now must stop that too.
    w.world.Step(kFrame);
    ASSERT_EQ(w.loop->Launches(), 1);
    w.belt.SetActive(false);
    w.Step(1.0f);
    EXPECT_FLOAT_EQ(w.X(0), -5);
}

TEST(FrimbleMoveLoopTest, AnEmptyConveyorSaysSoAndRunsNothing) {
    // With no items there is nothing to spread and no launch order to walk through, so the loop
    // must give up when it starts.
    ConveyorWorld w(0);
    w.belt.SetActive(true);
    w.Step(1.0f);
    EXPECT_EQ(w.loop->Launches(), 0);
    ASSERT_FALSE(w.log.lines().empty());
    EXPECT_NE(w.log.lines().back().second.find("has nothing to move"), std::string::npos);
}

TEST(DecorationsTest, TheSceneryKeepsItsDataAndWrongDataKeepsTheEarlier) {
    entitytest::EntityTestWorld w(
        "\t60001\ttheme decorations\tMisc/Decorations\n\t50001\tbroken\tEffect/FrimbleBroken\n");
    // Captures from here on, so lines logged while the world was being built do not count.
    engine::Log::Capture capture;
    const int id = EntityExtension::GenerateSerialId(*w.entities);
    auto data = std::make_shared<DecorationsData>(id, 60001);
    data->SetPosition({0, 0, 0});
    EntityExtension::ShowDecorations(*w.entities, data);
    // Drops the test's own reference, so the data read below lives on only if the scenery holds
    // it.
    data.reset();
    w.Step(3);
    Decorations* scenery = w.Logic<Decorations>(id);
    ASSERT_NE(scenery, nullptr);
    ASSERT_NE(scenery->Data(), nullptr) << "kept after the manager let go of the show's data";
    EXPECT_EQ(scenery->Data()->Id(), id);
    EXPECT_EQ(scenery->Data()->TypeId(), 60001);
    for (const auto& [level, line] : capture.lines())
        EXPECT_LT(level, engine::LogLevel::Warning) << line;

    // Shown again, after a hide, with the data of another kind.
    w.entities->HideEntity(id);
    w.Step(1);
    // The ids match the first showing and only the data's class differs, so the scenery has to
    // tell them apart by type.
    EntityExtension::ShowEntity<Decorations>(*w.entities, "Misc", 30,
                                             std::make_shared<EffectData>(id, 60001));
    w.Step(3);
    // Looked up afresh, since the pointer from the first showing need not belong to the entity
    // shown now.
    scenery = w.Logic<Decorations>(id);
    ASSERT_NE(scenery, nullptr);
    ASSERT_NE(scenery->Data(), nullptr);
    EXPECT_EQ(scenery->Data()->Id(), id);
    // Must hold before back() is called, which is undefined on an empty list.
    ASSERT_FALSE(capture.lines().empty());
    EXPECT_EQ(capture.lines().back().second, "AAA");
}

}  // namespace
}  // namespace frimble
