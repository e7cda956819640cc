/*
 * Steps a small world and checks the frame that rendering builds from its cameras, renderers,
 * light and settings, along with the visible and invisible messages sent on the way. The fixture
 * keeps a reference to the builder's frame, so a test changes the scene, steps once and reads the
 * result from that same object. Because draw records are kept between frames, several tests also
 * compare them field by field with a build into an empty frame. The last test checks the frustum
 * and the per-camera draw decision directly, without a world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/scene/Layers.h"

using namespace engine;

namespace {

// Turns the two visibility messages into text entries, so that a test can compare both which
// messages were sent and in what order.
class VisibilityLog : public Behaviour {
public:
    explicit VisibilityLog(std::vector<std::string>& log) : log_(log) {}
    void OnBecameVisible() override { log_.push_back(gameObject().name() + " visible"); }
    void OnBecameInvisible() override { log_.push_back(gameObject().name() + " invisible"); }

private:
    // A reference to one list shared by the fixture's objects, which is what makes the order of
    // messages across objects visible.
    std::vector<std::string>& log_;
};

// Every field of two records, named where they differ.
std::string Difference(const DrawItem& a, const DrawItem& b) {
    // Stays empty when the records agree, so callers compare the result with an empty string. A
    // field added to DrawItem or its material parameters needs a check here too, or the comparison
    // with a fresh build will not notice it going stale.
    std::string out;
    auto check = [&](bool same, const char* field) {
        if (!same)
            out += std::string(" ") + field;
    };
    // Meshes and textures are compared by identity: an equal mesh in another allocation counts as
    // a difference.
    check(a.mesh == b.mesh, "mesh");
    // Compared without tolerance, since a kept matrix must equal a freshly built one. Each
    // differing element adds the name once, so a moved object may list "world" several times.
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
    // Fields that belong together share one check and one name, so a reported "slotMask.range" can
    // mean either end.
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

// Asks for the render service before the builder, then returns the builder's frame by reference,
// so later steps show through it without fetching it again.
RenderFrame& StartRendering(World& world) {
    world.Service<RenderService>();
    return world.Service<RenderFrameBuilder>().frame();
}

class RenderServiceTest : public ::testing::Test {
protected:
    World world;
    // Members are initialised in the order they are declared, and this initialiser uses world, so
    // it has to stay below it.
    RenderFrame& frame = StartRendering(world);
    std::vector<std::string> log;

    Camera& AddCamera(const char* name, Vector3 at, float depth = 0) {
        GameObject& go = world.CreateGameObject(name);
        go.transform().set_position(at);  // looks along +z
        Camera& c = go.AddComponent<Camera>();
        c.depth = depth;
        return c;
    }
    // Each object gets a material of its own, so changing one renderer's material leaves the
    // others as they were. The log component is attached as well, so its visibility changes reach
    // the shared list.
    MeshRenderer& AddMesh(const char* name, Vector3 at, int layer = 0) {
        GameObject& go = world.CreateGameObject(name);
        go.transform().set_position(at);
        go.set_layer(layer);
        go.AddComponent<MeshFilter>(mesh::Box());
        MeshRenderer& r = go.AddComponent<MeshRenderer>();
        r.set_sharedMaterial(Material::Create());
        go.AddComponent<VisibilityLog>(log);
        return r;
    }
    void Frame() { world.Step(1.0f / 60.0f); }
    // A box (sub-mesh 0) and a sphere (sub-mesh 1).
    static MeshPtr TwoSubMeshes() {
        mesh::MeshBuilder b;
        b.Append(*mesh::Box());
        // Ends the box's index range, so that the sphere's indices form a second range with its
        // own start and count.
        b.NextSubMesh();
        b.Append(*mesh::Sphere(0.5f, 8, 4));
        return b.Build();
    }

    // The frame's draws against those of a build from nothing, which must also find every
    // renderer's visibility as it stands (it tells of no change).
    void ExpectSameAsFreshBuild(const std::string& step) {
        // Copied before the second build runs, so the expected and the actual records cannot
        // influence each other.
        std::vector<DrawItem> kept = frame.draws;
        log.clear();
        // An empty frame holds no earlier records, so the build has to write each of them from the
        // scene.
        RenderFrame fresh;
        world.Service<RenderService>().BuildScene(fresh);
        EXPECT_TRUE(log.empty()) << step << ": visibility was stale: " << log.front();
        // Stops the loop from indexing past the shorter list. A fatal failure returns from this
        // helper only; the calling test carries on, and the final clearing of the log is skipped.
        ASSERT_EQ(kept.size(), fresh.draws.size()) << step;
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(Difference(kept[i], fresh.draws[i]), "") << step << ": record " << i;
        log.clear();
    }
};

}  // namespace

TEST_F(RenderServiceTest, CamerasAreSortedByDepthAndCarryTheirSettings) {
    Camera& a = AddCamera("a", {0, 0, -5}, 2);
    Camera& b = AddCamera("b", {0, 0, -5}, -1);
    Camera& c = AddCamera("c", {0, 0, -5}, 0);
    // With the lowest depth, -5, this camera would come first if it were counted, so its absence
    // shows that disabling works.
    Camera& off = AddCamera("off", {0, 0, -5}, -5);
    off.set_enabled(false);
    b.clearFlags = CameraClear::SolidColor;
    b.backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    b.rect = {0.5f, 0, 0.5f, 1};
    b.cullingMask = Layers::Mask(5);
    world.Service<RenderSettings>().skyTop = {0, 0, 1, 1};
    Frame();
    ASSERT_EQ(frame.cameras.size(), 3u);
    EXPECT_EQ(frame.cameras[0].depth, -1);
    EXPECT_EQ(frame.cameras[1].depth, 0);
    EXPECT_EQ(frame.cameras[2].depth, 2);
    // Refers to camera b, which has the lowest depth of the enabled ones. It points into the
    // frame's list and is therefore read before the next step rebuilds it.
    const CameraView& v = frame.cameras[0];
    EXPECT_EQ(v.clear, CameraClear::SolidColor);
    EXPECT_EQ(v.background, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(v.viewport, (Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(v.cullingMask, Layers::Mask(5));
    EXPECT_EQ(v.position, (Vector3{0, 0, -5}));
    EXPECT_EQ(v.skyTop, (Color{0, 0, 1, 1}));
    // Camera c left its clear mode alone, so this checks the default.
    EXPECT_EQ(frame.cameras[1].clear, CameraClear::Sky);
    (void)a;
    (void)c;

    // Cameras leave the frame when switched off, and join it again in their depth order.
    b.gameObject().SetActive(false);
    // One camera leaves and one joins, so the count stays at 3, and the newcomer with depth -5 now
    // leads.
    off.set_enabled(true);
    Frame();
    ASSERT_EQ(frame.cameras.size(), 3u);
    EXPECT_EQ(frame.cameras[0].depth, -5);
}

// Each renderer other than "shown" fails one condition: its component is off, its object is
// inactive, it has no mesh filter, or its parent is inactive.
TEST_F(RenderServiceTest, OneDrawPerEnabledRendererOnAnActiveObject) {
    AddCamera("cam", {0, 0, -5});
    MeshRenderer& shown = AddMesh("shown", {1, 2, 3}, 4);
    shown.material()->color = {1, 0, 0, 1};
    shown.sortingOrder = 7;
    MeshRenderer& disabled = AddMesh("disabled", {0, 0, 0});
    disabled.set_enabled(false);
    MeshRenderer& inactive = AddMesh("inactive", {0, 0, 0});
    inactive.gameObject().SetActive(false);
    GameObject& noMesh = world.CreateGameObject("no mesh");
    noMesh.AddComponent<MeshRenderer>().set_sharedMaterial(Material::Create());
    GameObject& parent = world.CreateGameObject("parent");
    MeshRenderer& child = AddMesh("child", {0, 0, 0});
    child.transform().SetParent(&parent.transform());
    parent.SetActive(false);

    Frame();
    ASSERT_EQ(frame.draws.size(), 1u);
    // Valid until the next step, which may move or rewrite the records.
    const DrawItem& d = frame.draws[0];
    EXPECT_EQ(d.layer, 4);
    EXPECT_EQ(d.material.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(d.sortingOrder, 7);
    EXPECT_EQ(d.world.m[3][0], 1);
    EXPECT_EQ(d.world.m[3][1], 2);
    EXPECT_EQ(d.world.m[3][2], 3);
    EXPECT_EQ(d.boundsCenter, (Vector3{1, 2, 3}));
    // The half diagonal of a unit box: three half extents of 0.5 give sqrt(3 * 0.25), about 0.866.
    EXPECT_NEAR(d.boundsRadius, std::sqrt(0.75f), 1e-5f);

    parent.SetActive(true);
    disabled.set_enabled(true);
    Frame();
    EXPECT_EQ(frame.draws.size(), 3u);
    // Of the five renderers, only the one on the inactive object is left out. "no mesh" is
    // counted, which is why this number is one above the number of draws.
    EXPECT_EQ(world.Service<RenderService>().rendererCount(), 4u)
        << "the one without a mesh counts, draws nothing";
}

TEST_F(RenderServiceTest, SubMeshesDrawWithTheirMaterialSlots) {
    AddCamera("cam", {0, 0, -5});
    MeshPtr two = TwoSubMeshes();
    GameObject& go = world.CreateGameObject("two");
    go.AddComponent<MeshFilter>(two);
    MeshRenderer& r = go.AddComponent<MeshRenderer>();
    MaterialPtr m0 = Material::Create(), m1 = Material::Create();
    m0->color = {1, 0, 0, 1};
    m1->color = {0, 1, 0, 1};
    // Draws pair sub-mesh i with slot i, so two sub-meshes give two draws and the surplus material
    // is not used.
    r.set_sharedMaterials({m0, m1, Material::Create()});  // a third slot has no sub-mesh
    Frame();
    ASSERT_EQ(frame.draws.size(), 2u);
    EXPECT_EQ(frame.draws[0].material.color, m0->color);
    EXPECT_EQ(frame.draws[0].indexStart, 0u);
    EXPECT_EQ(frame.draws[0].indexCount, two->subMeshes[0].indexCount);
    EXPECT_EQ(frame.draws[1].material.color, m1->color);
    EXPECT_EQ(frame.draws[1].indexStart, two->subMeshes[1].indexStart);
}

// The frame's draws are kept from one build to the next and rewritten in place: every record must
// still say what its renderer draws now, whatever the record held before.
TEST_F(RenderServiceTest, KeptDrawsFollowEveryChangeOfTheirRenderers) {
    AddCamera("cam", {0, 0, -5});
    MeshPtr two = TwoSubMeshes();
    MeshRenderer& first = AddMesh("first", {0, 0, 0});
    MeshRenderer& second = AddMesh("second", {1, 0, 0});
    Frame();
    ASSERT_EQ(frame.draws.size(), 2u);

    // The first takes two sub-meshes: the second's record moves behind them.
    first.gameObject().GetComponent<MeshFilter>()->set_mesh(two);
    first.set_sharedMaterials({Material::Create(), Material::Create()});
    // Reaches slot 0 alone: the colour and texture set through it are expected in draw 0, while
    // draw 1 must have no texture.
    first.material()->color = {1, 0, 0, 1};
    auto texture = std::make_shared<TextureData>();
    first.material()->mainTexture = texture;
    second.transform().set_position({2, 0, 0});
    Frame();
    // Two records for the first renderer and one for the second, whose record moves from index 1
    // to index 2.
    ASSERT_EQ(frame.draws.size(), 3u);
    EXPECT_EQ(frame.draws[0].mesh, two);
    EXPECT_EQ(frame.draws[0].material.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(frame.draws[0].material.texture, texture);
    EXPECT_EQ(frame.draws[1].indexStart, two->subMeshes[1].indexStart);
    EXPECT_EQ(frame.draws[1].material.texture, nullptr);
    EXPECT_EQ(frame.draws[2].mesh, second.gameObject().GetComponent<MeshFilter>()->mesh());
    // The plain box is recorded with start 0 and count 0, unlike the parts of the two-part mesh,
    // which carry their own ranges.
    EXPECT_EQ(frame.draws[2].indexStart, 0u) << "no sub-mesh range left from the record before";
    EXPECT_EQ(frame.draws[2].indexCount, 0u);
    EXPECT_EQ(frame.draws[2].world.m[3][0], 2);
    EXPECT_EQ(frame.draws[2].boundsCenter, (Vector3{2, 0, 0}));

    // A renderer that goes leaves no record behind; nor does a scene switched off.
    first.set_enabled(false);
    Frame();
    ASSERT_EQ(frame.draws.size(), 1u);
    // Record 0 held the first renderer's textured part a frame ago. It now belongs to the second
    // renderer, so both the position and the missing texture show that it was rewritten.
    EXPECT_EQ(frame.draws[0].world.m[3][0], 2);
    EXPECT_EQ(frame.draws[0].material.texture, nullptr);
    // Switching the scene off must empty the list, not leave the last records standing. Switching
    // it back on must bring back all three draws.
    world.Service<RenderFrameBuilder>().set_sceneEnabled(false);
    Frame();
    EXPECT_TRUE(frame.draws.empty());
    world.Service<RenderFrameBuilder>().set_sceneEnabled(true);
    first.set_enabled(true);
    Frame();
    EXPECT_EQ(frame.draws.size(), 3u);
}

TEST_F(RenderServiceTest, CamerasOfOneDepthKeepTheirEnableOrder) {
    int order = 0;
    // The red channel numbers the cameras 1 to 4 in the order they are made. All four have depth
    // 1, so that number is what tells them apart after sorting.
    for (const char* name : {"a", "b", "c", "d"})
        AddCamera(name, {0, 0, -5}, 1).backgroundColor = {static_cast<float>(++order), 0, 0, 1};
    // Created last but with depth 0, so it must come ahead of the four without disturbing their
    // order.
    AddCamera("front", {0, 0, -5}, 0);
    Frame();
    ASSERT_EQ(frame.cameras.size(), 5u);
    EXPECT_EQ(frame.cameras[0].depth, 0);
    for (int k = 1; k < 5; ++k)
        EXPECT_EQ(frame.cameras[static_cast<size_t>(k)].background.r, static_cast<float>(k));
}

TEST_F(RenderServiceTest, LightAndFogComeFromTheSceneSettings) {
    RenderSettings& s = world.Service<RenderSettings>();
    s.fog = true;
    s.fogColor = {0.4f, 0.8f, 1, 1};
    s.fogMode = FogMode::Exponential;
    s.fogDensity = 0.05f;
    s.ambientLight = {0.2f, 0.3f, 0.4f, 1};
    Frame();
    // This first step runs without a light, so an intensity of zero stands for "none". The same
    // frame must then pick up the light added below.
    EXPECT_EQ(frame.light.intensity, 0.0f) << "no light: ambient only";
    GameObject& sun = world.CreateGameObject("sun");
    sun.transform().set_eulerAngles({90, 0, 0});  // pointing straight down
    Light& light = sun.AddComponent<Light>();
    light.color = {1, 0.9f, 0.8f, 1};
    light.intensity = 1.5f;
    Frame();
    // Turning 90 degrees about x takes the forward axis from +z to -y. The tolerance absorbs
    // rounding in the rotation.
    EXPECT_NEAR(frame.light.direction.y, -1.0f, 1e-5f);
    EXPECT_EQ(frame.light.color, light.color);
    EXPECT_EQ(frame.light.intensity, 1.5f);
    // The ambient colour comes from the settings and not from the Light component, even when there
    // is one.
    EXPECT_EQ(frame.light.ambient, s.ambientLight);
    EXPECT_TRUE(frame.fog.enabled);
    EXPECT_EQ(frame.fog.color, s.fogColor);
    EXPECT_EQ(frame.fog.mode, FogMode::Exponential);
    EXPECT_EQ(frame.fog.density, 0.05f);
}

TEST_F(RenderServiceTest, VisibilityFollowsEveryCameraAndItsCullingMask) {
    Camera& cam = AddCamera("cam", {0, 0, -5});
    MeshRenderer& front = AddMesh("front", {0, 0, 5});
    MeshRenderer& behind = AddMesh("behind", {0, 0, -20});
    MeshRenderer& hidden = AddMesh("hidden", {0, 0, 5}, 8);
    // Clears the bit of layer 8 alone. "hidden" stands at the same place as "front", so the mask
    // is the only thing that keeps it out of view.
    cam.cullingMask = ~Layers::Mask(8);
    Frame();
    // Renderers that start out of view send nothing, so a single message is expected for three
    // objects.
    EXPECT_EQ(log, (std::vector<std::string>{"front visible"}));
    EXPECT_TRUE(front.isVisible());
    EXPECT_FALSE(behind.isVisible());
    EXPECT_FALSE(hidden.isVisible());

    // A second camera turned backwards sees the one behind; the mask lets the hidden one in.
    log.clear();
    // Same position as the first camera but turned half round, so it looks along -z, towards the
    // object at z = -20.
    Camera& back = AddCamera("back", {0, 0, -5});
    back.transform().set_eulerAngles({0, 180, 0});
    cam.cullingMask = 0xFFFFFFFFu;
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"behind visible", "hidden visible"}));

    // Leaving every view, or the renderer switching off, says invisible once.
    log.clear();
    // A height of 100 at a distance of 10 lies far outside the view, so "front" leaves by moving
    // while "behind" leaves by being switched off.
    front.transform().set_position({0, 100, 5});
    back.set_enabled(false);
    behind.set_enabled(false);
    Frame();
    // The switched-off renderer is reported before the one that moved out of view, although
    // "front" was created first.
    EXPECT_EQ(log, (std::vector<std::string>{"behind invisible", "front invisible"}));
    log.clear();
    // With nothing changed, a further step must be silent: messages mark changes, not states.
    Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(RenderServiceTest, ReceiversMayDestroyDuringTheMessage) {
    AddCamera("cam", {0, 0, -5});
    // Destroys its own object from inside the message, while the service is still telling the
    // others. A change to how messages are sent must allow for receivers disappearing at this
    // point.
    class Destroyer : public Behaviour {
    public:
        void OnBecameVisible() override { world().Destroy(gameObject()); }
    };
    for (int i = 0; i < 3; ++i) {
        MeshRenderer& r = AddMesh("doomed", {static_cast<float>(i), 0, 5});
        r.gameObject().AddComponent<Destroyer>();
    }
    Frame();
    // All three must be told in the same step, even though each one's message leads to its own
    // destruction.
    EXPECT_EQ(log.size(), 3u);
    // The frame is checked only after another step, when the draws and the renderer count must
    // both have dropped to zero.
    Frame();
    EXPECT_EQ(frame.draws.size(), 0u);
    EXPECT_EQ(world.Service<RenderService>().rendererCount(), 0u);
}

// The render service keeps its draw records from one frame to the next and rewrites only what
// changed. Whatever changes, the kept records must equal what a build from nothing makes of the
// scene as it stands, and every renderer must be seen exactly when such a build sees it.
TEST_F(RenderServiceTest, EveryChangeReachesTheKeptRecords) {
    Camera& cam = AddCamera("cam", {0, 0, -5});
    GameObject& group = world.CreateGameObject("group");
    MeshRenderer& a = AddMesh("a", {0, 0, 5});
    // Kept so that later steps can give the same mesh back after "a" has lost it or its mesh
    // filter.
    MeshPtr box = a.gameObject().GetComponent<MeshFilter>()->mesh();
    MeshRenderer& b = AddMesh("b", {1, 0, 5});
    // With two sub-meshes, "b" owns two records, so changes to "a" can shift more than one record
    // behind it.
    b.gameObject().GetComponent<MeshFilter>()->set_mesh(TwoSubMeshes());
    b.set_sharedMaterials({Material::Create(), Material::Create()});
    MeshRenderer& c = AddMesh("c", {-1, 0, 5});
    c.transform().SetParent(&group.transform());
    MeshRenderer& d = AddMesh("d", {0, 1, 5});
    MaterialPtr shared = Material::Create();
    d.set_sharedMaterial(shared);
    // Differs from the other materials by a named property, so that assigning it to "shared" or to
    // a slot has something to carry over.
    MaterialPtr masked = Material::Create();
    masked->SetFloat("_MaskInput", 0.5f);
    auto texture = std::make_shared<TextureData>();

    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The steps build on each other and must keep their order. For example, "the camera's mask
    // takes it back" relies on "a" being on layer 8 from the step before, and no step after the
    // one that destroys "c" may use that reference.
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
             // The transform of "c" itself is not touched here, so its record has to follow a
             // change made further up the hierarchy.
             group.transform().set_position({0, -2, 0});
         }},
        {"c leaves its parent", [&] { c.transform().SetParent(nullptr); }},
        {"a moves out of view",
         [&] {
             // The camera stands at z = -5 looking along +z, so z = -50 is behind it.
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
             cam.transform().set_eulerAngles({0, 180, 0});
         }},
        {"the camera turns back",
         [&] {
             cam.transform().set_eulerAngles({0, 0, 0});
         }},
        {"b sorts later", [&] { b.sortingOrder = 3; }},
        {"a field of a shared material",
         [&] {
             // Changed through the material pointer, without a call on the renderer, so the build
             // has to notice the change in the material itself.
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
             // No number of draws is laid down for an empty slot; what counts is that the kept
             // records treat it as a fresh build does.
             b.set_sharedMaterials({masked, nullptr});
         }},
        {"a takes b's mesh",
         [&] {
             a.gameObject().GetComponent<MeshFilter>()->set_mesh(
                 b.gameObject().GetComponent<MeshFilter>()->mesh());
             // Together with the two-part mesh this takes "a" from one record to two, pushing back
             // the records that follow.
             a.set_sharedMaterials({shared, masked});
         }},
        {"a takes another mesh of one part",
         [&] { a.gameObject().GetComponent<MeshFilter>()->set_mesh(mesh::Sphere(2.0f, 8, 4)); }},
        {"a loses its mesh", [&] { a.gameObject().GetComponent<MeshFilter>()->set_mesh(nullptr); }},
        {"a gets it back", [&] { a.gameObject().GetComponent<MeshFilter>()->set_mesh(box); }},
        {"a switched off", [&] { a.set_enabled(false); }},
        {"b moves while a is gone",
         [&] {
             // The records of "b" have to change their place in the list and their contents around
             // the same time.
             b.transform().set_position({2, 0, 5});
         }},
        {"a switched on again", [&] { a.set_enabled(true); }},
        {"a switched off and on in one frame",
         [&] {
             a.set_enabled(false);
             // Both calls fall before the next step, so no build runs while "a" is off.
             a.set_enabled(true);
         }},
        {"b's object goes inactive", [&] { b.gameObject().SetActive(false); }},
        {"a new renderer",
         [&] {
             // The new object stays in the world for the remaining steps, so later comparisons
             // cover it as well.
             AddMesh("e", {0, -1, 5});
         }},
        {"b's object back", [&] { b.gameObject().SetActive(true); }},
        {"c destroyed", [&] { world.Destroy(c.gameObject()); }},
        {"a's mesh filter destroyed", [&] { world.Destroy(*a.gameObject().GetComponent<MeshFilter>()); }},
        {"a gets a new mesh filter", [&] { a.gameObject().AddComponent<MeshFilter>().set_mesh(box); }},
    };
    for (const Step& step : steps) {
        Frame();  // the frame after a fresh build writes everything: settle first
        // Exactly one step separates the change from the comparison, so a change that arrives a
        // frame late is caught.
        step.change();
        Frame();
        ExpectSameAsFreshBuild(step.name);
    }
}

// The visibility a kept record reuses is that of its own renderer, after renderers before it went
// and its records moved down.
TEST_F(RenderServiceTest, RecordsMovedDownKeepTheirRenderersVisibility) {
    AddCamera("cam", {0, 0, -5});
    // Visible, invisible, visible: once the first goes, the invisible one takes over the record
    // index of a visible one. Visibility remembered by index would then be wrong.
    MeshRenderer& first = AddMesh("first", {0, 0, 5});
    AddMesh("hidden", {0, 0, -50});
    AddMesh("shown", {0, 1, 5});
    Frame();
    ASSERT_EQ(frame.draws.size(), 3u);
    log.clear();

    first.set_enabled(false);
    // The first step moves the records down, the second reuses them in their new places, and both
    // must get the visibility right.
    Frame();
    Frame();
    ASSERT_EQ(frame.draws.size(), 2u);
    EXPECT_EQ(frame.draws[0].boundsCenter, (Vector3{0, 0, -50}));
    EXPECT_EQ(frame.draws[1].boundsCenter, (Vector3{0, 1, 5}));
    // A message from "hidden" or "shown" here would mean that it had taken over another renderer's
    // visibility.
    EXPECT_EQ(log, (std::vector<std::string>{"first invisible"}));
    ExpectSameAsFreshBuild("after the first went");
}

// Whoever empties or swaps the frame's draws between builds gets them all written again.
TEST_F(RenderServiceTest, DrawsEmptiedBetweenBuildsAreWrittenAgain) {
    AddCamera("cam", {0, 0, -5});
    AddMesh("a", {0, 0, 5});
    AddMesh("b", {1, 0, 5});
    Frame();
    // The scene itself does not change, so a build that looked only for changes in the renderers
    // would leave the list empty.
    frame.draws.clear();
    Frame();
    ASSERT_EQ(frame.draws.size(), 2u);
    EXPECT_EQ(frame.draws[1].boundsCenter, (Vector3{1, 0, 5}));
    ExpectSameAsFreshBuild("after the draws were emptied");
}

TEST(Frustum, SpheresAgainstAPerspectiveView) {
    Matrix4x4 view = Matrix4x4::View({0, 0, 0}, Quaternion::Identity());
    Matrix4x4 proj = Matrix4x4::Perspective(60, 1.0f, 0.5f, 50);
    // The view matrix is on the right and so applies first, taking world points to camera space
    // before the projection.
    Frustum f = Frustum::FromMatrix(proj * view);
    struct Case {
        Vector3 center;
        float radius;
        bool inside;
    };
    // Spheres near a plane decide the test. At z = 50.5 a radius of 1 reaches back to 49.5, inside
    // the far distance of 50; at z = 0.2 a radius of 0.1 ends at 0.3, short of the near distance
    // of 0.5, while 0.4 reaches 0.6. The sides lean 30 degrees, so (0, -7, 10) lies 7 * 0.866 - 5
    // = 1.06 outside, just beyond its radius of 1.
    const Case cases[] = {{{0, 0, 10}, 0.1f, true},   {{0, 0, -10}, 1, false},     {{0, 0, 60}, 1, false},
                          {{0, 0, 50.5f}, 1, true},   {{0, 0, 0.2f}, 0.1f, false}, {{0, 0, 0.2f}, 0.4f, true},
                          {{10, 0, 10}, 1, false},    {{10, 0, 10}, 5, true},      {{0, -7, 10}, 1, false},
                          {{0, 6.5f, 10}, 1.5f, true}};
    for (const Case& c : cases)
        EXPECT_EQ(f.IntersectsSphere(c.center, c.radius), c.inside)
            << c.center.x << "," << c.center.y << "," << c.center.z << " r " << c.radius;

    CameraView camera;
    camera.cullingMask = Layers::Mask(3);
    DrawItem item;
    item.boundsCenter = {0, 0, 10};
    item.boundsRadius = 1;
    item.layer = 3;
    EXPECT_TRUE(CameraDraws(camera, f, item));
    item.layer = 4;
    EXPECT_FALSE(CameraDraws(camera, f, item));
    // Back on a layer the camera draws, so that the position behind the camera is the only reason
    // left for refusing it.
    item.layer = 3;
    item.boundsCenter = {0, 0, -10};
    EXPECT_FALSE(CameraDraws(camera, f, item));
    item.boundsRadius = -1;  // unknown bounds are always drawn
    EXPECT_TRUE(CameraDraws(camera, f, item));
}
