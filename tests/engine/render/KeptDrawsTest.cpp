// The render service keeps its draw records from one frame to the next and rewrites only what
// changed. Whatever changes, the kept records must equal what a build from nothing makes of the
// scene as it stands, and every renderer must be seen exactly when such a build sees it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/RenderService.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/scene/Layers.h"

using namespace engine;

namespace {

// Appends "<name> visible" or "<name> invisible" to a list shared with the other logs of the test,
// so a test can read which renderers changed state and in what order. An empty list means that no
// change was reported since it was last cleared.
class VisibilityLog : public Behaviour {
public:
    // Keeps a reference, not a copy: the logs that AddMesh attaches all write into the fixture's
    // one list.
    explicit VisibilityLog(std::vector<std::string>& log) : log_(log) {}
    void OnBecameVisible() override { log_.push_back(gameObject().name() + " visible"); }
    void OnBecameInvisible() override { log_.push_back(gameObject().name() + " invisible"); }

private:
    std::vector<std::string>& log_;
};

// Every field of two records, named where they differ.
std::string Difference(const DrawItem& a, const DrawItem& b) {
    // Stays "" when the records agree, which is what ExpectSameAsFreshBuild compares with. If just
    // the colour and the layer differ, the result is " color layer".
    std::string out;
    auto check = [&](bool same, const char* field) {
        if (!same)
            out += std::string(" ") + field;
    };
    check(a.mesh == b.mesh, "mesh");
    // Compared without tolerance, since a kept matrix has to hold the very values a rebuild
    // computes. The name is added once per differing element, so a move along two axes reads "
    // world world".
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            check(a.world.m[c][r] == b.world.m[c][r], "world");
    const MaterialParams& ma = a.material;
    const MaterialParams& mb = b.material;
    check(ma.color == mb.color, "color");
    check(ma.texture == mb.texture, "texture");
    check(ma.textureOffset == mb.textureOffset, "textureOffset");
    check(ma.emission == mb.emission, "emission");
    check(ma.transparent == mb.transparent, "transparent");
    check(ma.unlit == mb.unlit, "unlit");
    check(ma.doubleSided == mb.doubleSided, "doubleSided");
    const SlotMaskParams& sa = ma.slotMask;
    const SlotMaskParams& sb = mb.slotMask;
    check(sa.enabled == sb.enabled, "slotMask.enabled");
    check(sa.color1 == sb.color1, "slotMask.color1");
    check(sa.texture1 == sb.texture1, "slotMask.texture1");
    check(sa.emission1 == sb.emission1, "slotMask.emission1");
    check(sa.slotBlend == sb.slotBlend, "slotMask.slotBlend");
    check(sa.maskMin == sb.maskMin && sa.maskMax == sb.maskMax, "slotMask.range");
    check(sa.maskDirection == sb.maskDirection, "slotMask.maskDirection");
    check(sa.maskInput == sb.maskInput, "slotMask.maskInput");
    check(sa.metallic == sb.metallic && sa.smoothness == sb.smoothness && sa.fresnel == sb.fresnel,
          "slotMask.surface");
    check(a.layer == b.layer, "layer");
    check(a.indexStart == b.indexStart && a.indexCount == b.indexCount, "index range");
    check(a.sortingOrder == b.sortingOrder, "sortingOrder");
    check(a.boundsCenter == b.boundsCenter && a.boundsRadius == b.boundsRadius, "bounds");
    return out;
}

// Gives the tests one cycle: AddCamera and AddMesh fill the scene, Frame brings the draws up to
// date, and ExpectSameAsFreshBuild holds them against a second build of the same scene.
class KeptDrawsTest : public ::testing::Test {
protected:
    // Has to come first: members are initialised in the order of their declaration, and service
    // and frame are taken from it.
    World world;
    RenderService& service = world.Service<RenderService>();
    // A reference to the builder's own frame, so it shows the current draws after each Frame(),
    // and emptying it here changes what the next build finds.
    RenderFrame& frame = world.Service<RenderFrameBuilder>().frame();
    std::vector<std::string> log;
    MeshPtr box = mesh::Box();

    Camera& AddCamera(const char* name, Vector3 at) {
        GameObject& go = world.CreateGameObject(name);
        go.transform().set_position(at);  // looks along +z
        return go.AddComponent<Camera>();
    }
    // Without a mesh the object gets the fixture's box. The returned renderer is also the way to
    // the object, its transform and its mesh filter.
    MeshRenderer& AddMesh(const char* name, Vector3 at, MeshPtr mesh = nullptr) {
        GameObject& go = world.CreateGameObject(name);
        go.transform().set_position(at);
        go.AddComponent<MeshFilter>(mesh ? mesh : box);
        MeshRenderer& r = go.AddComponent<MeshRenderer>();
        // A material of its own, so a change to one renderer's material does not reach the others
        // unless a test shares it on purpose.
        r.set_sharedMaterial(Material::Create());
        go.AddComponent<VisibilityLog>(log);
        return r;
    }
    void Frame() { world.Step(1.0f / 60.0f); }
    // A box (sub-mesh 0) and a sphere (sub-mesh 1).
    static MeshPtr TwoSubMeshes() {
        mesh::MeshBuilder b;
        b.Append(*mesh::Box());
        // Ends the index range of the box. Without it both shapes would form one sub-mesh, and a
        // second material would have no part of its own.
        b.NextSubMesh();
        b.Append(*mesh::Sphere(0.5f, 8, 4));
        return b.Build();
    }

    // The frame's draws against those of a build from nothing, which must also find every
    // renderer's visibility as it stands (it tells of no change).
    void ExpectSameAsFreshBuild(const std::string& step) {
        // A copy, so that nothing the second build does can touch the records under test.
        std::vector<DrawItem> kept = frame.draws;
        // Drops the messages of earlier frames; what is in the log after BuildScene comes from
        // that build alone.
        log.clear();
        RenderFrame fresh;
        service.BuildScene(fresh);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty log.
        EXPECT_TRUE(log.empty()) << step << ": visibility was stale: " << log.front();
        // Stops here on a mismatch, because the loop below would index past the end of the shorter
        // list. It leaves this function only; the calling test goes on with its next step.
        ASSERT_EQ(kept.size(), fresh.draws.size()) << step;
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(Difference(kept[i], fresh.draws[i]), "") << step << ": record " << i;
        log.clear();
    }
};

}  // namespace

// Runs a list of named changes on one scene and compares after each. The changes add up: "a comes
// back" needs the step that moved it away, and "a gets it back" the one that took its mesh.
TEST_F(KeptDrawsTest, EveryChangeReachesTheKeptRecords) {
    Camera& cam = AddCamera("cam", {0, 0, -5});
    GameObject& group = world.CreateGameObject("group");
    MeshRenderer& a = AddMesh("a", {0, 0, 5});
    MeshRenderer& b = AddMesh("b", {1, 0, 5}, TwoSubMeshes());
    // One material per sub-mesh, so that later steps can change, replace or empty the second slot
    // by itself.
    b.set_sharedMaterials({Material::Create(), Material::Create()});
    MeshRenderer& c = AddMesh("c", {-1, 0, 5});
    // Puts c below group, so that a later step can move it without touching its own transform.
    c.transform().SetParent(&group.transform());
    MeshRenderer& d = AddMesh("d", {0, 1, 5});
    // The test holds on to this handle and changes the material behind the renderer's back, with
    // no call on d.
    MaterialPtr shared = Material::Create();
    d.set_sharedMaterial(shared);
    // Carries a named property before any renderer uses it: first the source of a whole
    // assignment, later a slot material of its own.
    MaterialPtr masked = Material::Create();
    masked->SetFloat("_MaskInput", 0.5f);
    auto texture = std::make_shared<TextureData>();

    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"nothing", [] {}},
        {"a moves",
         [&] {
             a.transform().set_position({0, 0, 8});
         }},
        {"a grows along x",
         [&] {
             a.transform().set_localScale({3, 1, 1});
         }},
        {"the parent of c moves",
         [&] {
             // Only the parent is written, yet c goes from (-1, 0, 5) to (-1, -2, 5) in the world,
             // and its record has to follow.
             group.transform().set_position({0, -2, 0});
         }},
        {"c leaves its parent", [&] { c.transform().SetParent(nullptr); }},
        {"a moves out of view",
         [&] {
             // The camera stands at z = -5 and looks along +z, so z = -50 is 45 units behind it.
             a.transform().set_position({0, 0, -50});
         }},
        {"a comes back",
         [&] {
             a.transform().set_position({0, 0, 6});
         }},
        {"a's layer is masked off", [&] { a.gameObject().set_layer(8); }},
        {"the camera's mask takes it back", [&] { cam.cullingMask = Layers::Mask(8); }},
        {"every layer again", [&] { cam.cullingMask = 0xFFFFFFFFu; }},
        {"the camera turns away",
         [&] {
             // Half a turn about y makes the camera look along -z, away from the objects at
             // positive z. Their visibility changes though none of them was touched.
             cam.transform().set_eulerAngles({0, 180, 0});
         }},
        {"the camera turns back",
         [&] {
             cam.transform().set_eulerAngles({0, 0, 0});
         }},
        {"b sorts later", [&] { b.sortingOrder = 3; }},
        {"a field of a shared material",
         [&] {
             // A plain write to a public field: no setter runs that could announce the change.
             shared->color = {1, 0, 0, 1};
         }},
        {"its texture", [&] { shared->mainTexture = texture; }},
        {"its blending", [&] { shared->transparent = true; }},
        {"a named property", [&] { shared->SetFloat("_MaskInput", 0.25f); }},
        {"another named property",
         [&] {
             shared->SetColor("_MainColor1", {0, 1, 0, 1});
         }},
        {"a whole material assigned", [&] { *shared = *masked; }},
        {"d's own instance",
         [&] {
             // The first call of material() replaces d's shared material with a copy, so this step
             // changes both the material d uses and its emission. From here on, changes to shared
             // no longer reach d.
             d.material()->emission = {0, 0, 1, 1};
         }},
        {"the instance's named property", [&] { d.material()->SetFloat("_Metallic", 0.5f); }},
        {"b's second slot changes", [&] { b.sharedMaterials()[1]->SetFloat("_MaskInput", 1.0f); }},
        {"b's slots replaced",
         [&] {
             b.set_sharedMaterials({masked, shared});
         }},
        {"b's second slot emptied",
         [&] {
             b.set_sharedMaterials({masked, nullptr});
         }},
        {"a takes b's mesh",
         [&] {
             // a goes from a mesh of one part to one of two, and gets a material for each. The
             // next step leaves it with two materials for a mesh of one part.
             a.gameObject().GetComponent<MeshFilter>()->set_mesh(
                 b.gameObject().GetComponent<MeshFilter>()->mesh());
             a.set_sharedMaterials({shared, masked});
         }},
        {"a takes another mesh of one part",
         [&] { a.gameObject().GetComponent<MeshFilter>()->set_mesh(mesh::Sphere(2.0f, 8, 4)); }},
        {"a loses its mesh", [&] { a.gameObject().GetComponent<MeshFilter>()->set_mesh(nullptr); }},
        {"a gets it back", [&] { a.gameObject().GetComponent<MeshFilter>()->set_mesh(box); }},
        {"a switched off", [&] { a.set_enabled(false); }},
        {"b moves while a is gone",
         [&] {
             b.transform().set_position({2, 0, 5});
         }},
        {"a switched on again", [&] { a.set_enabled(true); }},
        {"a switched off and on in one frame",
         [&] {
             // Both calls fall between two frames, so no build sees the renderer switched off; the
             // result must still equal a fresh build.
             a.set_enabled(false);
             a.set_enabled(true);
         }},
        {"b's object goes inactive", [&] { b.gameObject().SetActive(false); }},
        {"a new renderer",
         [&] {
             // Created while b's object is inactive, so b comes back in the next step to a scene
             // that has gained a renderer.
             AddMesh("e", {0, -1, 5});
         }},
        {"b's object back", [&] { b.gameObject().SetActive(true); }},
        {"c destroyed", [&] { world.Destroy(c.gameObject()); }},
    };
    for (const Step& step : steps) {
        Frame();  // the frame after a fresh build writes everything: settle first
        step.change();
        Frame();
        ExpectSameAsFreshBuild(step.name);
    }
}

// The visibility a kept record reuses is that of its own renderer, after renderers before it went
// and its records moved down.
TEST_F(KeptDrawsTest, RecordsMovedDownKeepTheirRenderersVisibility) {
    AddCamera("cam", {0, 0, -5});
    MeshRenderer& first = AddMesh("first", {0, 0, 5});
    // Lies behind the camera, so its visibility differs from that of its two neighbours.
    AddMesh("hidden", {0, 0, -50});
    AddMesh("shown", {0, 1, 5});
    Frame();
    // Three records for two visible renderers: the one out of view has a record too.
    ASSERT_EQ(frame.draws.size(), 3u);
    log.clear();

    // Moves "hidden" from record 1 to 0 and "shown" from 2 to 1. If visibility stayed with the
    // index, "hidden" would take over that of "first".
    first.set_enabled(false);
    Frame();
    // A second frame without a change, so that a wrong state carried over from the first would
    // also show up in the log.
    Frame();
    ASSERT_EQ(frame.draws.size(), 2u);
    // The box is centred on its origin, so the bounds centre equals the object's position and
    // tells whose record this is.
    EXPECT_EQ(frame.draws[0].boundsCenter, (Vector3{0, 0, -50}));
    EXPECT_EQ(frame.draws[1].boundsCenter, (Vector3{0, 1, 5}));
    EXPECT_EQ(log, (std::vector<std::string>{"first invisible"}));
    ExpectSameAsFreshBuild("after the first went");
}

// Whoever empties or swaps the frame's draws between builds gets them all written again.
TEST_F(KeptDrawsTest, DrawsEmptiedBetweenBuildsAreWrittenAgain) {
    AddCamera("cam", {0, 0, -5});
    AddMesh("a", {0, 0, 5});
    AddMesh("b", {1, 0, 5});
    Frame();
    // Takes the records away from outside while the scene stays the same, so there is no change in
    // it that would cause them to be rewritten.
    frame.draws.clear();
    Frame();
    ASSERT_EQ(frame.draws.size(), 2u);
    EXPECT_EQ(frame.draws[1].boundsCenter, (Vector3{1, 0, 5}));
    ExpectSameAsFreshBuild("after the draws were emptied");
}
