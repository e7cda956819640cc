/*
 * Checks that the components set up by RegisterEngineComponents can be read from template text,
 * created in a world and copied without losing their values. One large template feeds most tests:
 * it is compiled against the world's registry, instantiated, and the resulting tree is read back
 * field by field, with the same checks run on a clone. The other tests cover sprites whose atlas
 * arrives late, a RectTransform listed after the Image that needs one, and bad values that are
 * reported while the rest of the template still loads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineRegistration.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/TransformFeedbacks.h"
#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/sequencer/Marker.h"
#include "engine/sequencer/SequencePlayer.h"
#include "engine/sequencer/SequencerRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/WorldText.h"

using namespace engine;

namespace {

// One object of every kind the engine registers.
constexpr const char* kEveryKind = R"({
  "name": "Root", "id": "root",
  "components": [
    {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "planeDistance": 5, "sortingOrder": 7,
                                  "worldCamera": {"ref": "cam"}}},
    {"type": "CanvasScaler", "fields": {"referenceResolution": [720, 1280], "screenMatchMode": "MatchWidthOrHeight",
                                        "matchWidthOrHeight": 0.5}},
    {"type": "GraphicRaycaster"},
    {"type": "CanvasGroup", "fields": {"alpha": 0.5, "interactable": false, "ignoreParentGroups": true}}
  ],
  "children": [
    // The RectTransform after the image, as a copy of a live object lists it.
    {"name": "Icon", "id": "icon", "components": [
      {"type": "Image", "fields": {"sprite": {"atlas": "NormalUI", "name": "coin"}, "type": "Filled",
                                   "fillMethod": "Horizontal", "fillOrigin": 1, "fillAmount": 0.25, "color": "#FF0000",
                                   "raycastTarget": false}},
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0, 0],
                                           "sizeDelta": [0, 50], "anchoredPosition": [10, 20]}}
    ]},
    {"name": "Label", "components": [
      {"type": "Text", "fields": {"text": "Hello", "fontSize": 40, "alignment": "MiddleCenter", "wrap": false}}]},
    {"name": "Tag", "components": [
      {"type": "WorldText", "fields": {"text": "+1", "size": 2, "alpha": 0.5, "billboard": false, "color": [0, 1, 0]}}]},
    {"name": "Ok", "components": [
      {"type": "Image"},
      {"type": "Button", "fields": {"interactable": false, "transition": "None",
                                    "colors": {"pressedColor": "#808080", "colorMultiplier": 2}}}]},
    {"name": "Volume", "components": [
      {"type": "Slider", "fields": {"direction": "BottomToTop", "minValue": 1, "maxValue": 10, "wholeNumbers": true,
                                    "fillRect": {"ref": "fill"}, "value": 4}}],
     "children": [{"name": "Fill", "id": "fill", "components": [{"type": "RectTransform"}]}]},
    {"name": "Mute", "components": [
      {"type": "Toggle", "fields": {"graphic": {"ref": "check"}, "isOn": false}}],
     "children": [{"name": "Check", "id": "check", "components": [{"type": "Image"}]}]},
    {"name": "Grid", "components": [
      {"type": "GridLayoutGroup", "fields": {"cellSize": [50, 60], "spacing": [2, 3], "constraint": "FixedColumnCount",
                                             "constraintCount": 4, "padding": {"left": 5, "top": 6},
                                             "childAlignment": "UpperCenter"}}]},
    {"name": "List", "components": [{"type": "ScrollList", "fields": {"spacing": 8, "paddingTop": 4, "inertia": false}}]},
    {"name": "Clip", "components": [{"type": "RectMask2D"}]},
    {"name": "Body", "components": [
      {"type": "Rigidbody", "fields": {"velocity": [1, 2, 3], "isKinematic": true, "useGravity": false,
                                       "constraints": ["FreezeRotation", "FreezePositionY"]}},
      {"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, 1, 0], "size": [2, 3, 4]}},
      {"type": "SphereCollider", "fields": {"radius": 1.5}},
      {"type": "CapsuleCollider", "fields": {"radius": 0.25, "height": 3, "direction": "Z"}},
      {"type": "ClipPlayer"},
      {"type": "FeedbackSequence", "fields": {"steps": [
        {"type": "ScalePunch", "duration": 0.3, "punch": [1, 1, 1], "swings": 5, "target": {"ref": "icon"}},
        {"type": "Pause", "duration": 0.1},
        {"type": "PositionShake", "amplitude": [0, 1, 0], "frequency": 10}]}},
      {"type": "SequencePlayer", "fields": {
        "track": {"name": "Intro", "duration": 2, "markers": [
          {"time": 0.5, "signal": "Wave"}, {"time": 1, "signal": "Hit", "type": "int", "parameter": 3}]},
        "binding": {"ref": "icon"}, "wrapMode": "Loop"}}
    ]},
    {"name": "Camera", "id": "cam", "components": [
      {"type": "Camera"}, {"type": "CameraBrain", "fields": {"defaultBlendTime": 0.5, "blendStyle": "Linear"}}]},
    {"name": "VCam", "components": [
      {"type": "VirtualCamera", "fields": {"follow": {"ref": "root"}, "lookAt": {"ref": "icon"},
                                           "followOffset": [0, 5, -10], "fieldOfView": 40, "priority": 20}}]}
  ]
})";

// A 64 by 64 page with four bytes per pixel, 16384 in all, each 255, so it is opaque white. It is
// large enough for the 16 by 16 sprite that NormalUi cuts from its corner.
TexturePtr Page() {
    auto t = std::make_shared<TextureData>();
    t->width = t->height = 64;
    t->rgba.assign(64 * 64 * 4, 255);
    return t;
}

// The atlas carries two names. The big template asks for the short one and a later check for the
// long one, and both must lead to this same atlas.
std::shared_ptr<SpriteAtlas> NormalUi() {
    return SpriteAtlas::Load(
        "SpriteAtlas_NormalUI", "NormalUI", Page(),
        R"({"texture": "page.png", "sprites": [{"name": "coin", "x": 0, "y": 0, "w": 16, "h": 16}]})");
}

// Looks through direct children only and returns the first match, so Fill and Check have to be
// searched from their own parents. A missing child records a failure without stopping the test,
// and root is returned because a reference must refer to something.
GameObject& Child(GameObject& root, const std::string& name) {
    for (const auto& child : root.children())
        if (child->name() == name)
            return *child;
    ADD_FAILURE() << "no child " << name;
    return root;
}

// Holds one world per test, with the engine's components registered before the test body runs.
// Compiling needs that registry, since it decides which component types and fields the text may
// name.
class EngineRegistration : public ::testing::Test {
protected:
    void SetUp() override { RegisterEngineComponents(world.Service<ComponentRegistry>()); }

    // Uses EXPECT rather than ASSERT because a fatal check returns void and can't be used in a
    // function that returns a value. Callers therefore receive null on failure. Bad field values
    // don't lead to null; they are listed in problems().
    TemplatePtr Compile(const char* text) {
        std::string error;
        TemplatePtr t = CompileTemplateText(text, "test", world.Service<ComponentRegistry>(), &error);
        EXPECT_NE(t, nullptr) << error;
        return t;
    }

    // What every kind reads back as, on `root` (the original or a copy).
    static void ExpectEveryKind(GameObject& root) {
        auto* canvas = root.GetComponent<Canvas>();
        // A fatal check here leaves only this helper, not the calling test, so the caller carries
        // on with its next statement.
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
        EXPECT_EQ(canvas->planeDistance, 5);
        EXPECT_EQ(canvas->sortingOrder, 7);
        // The template names the camera's object by id, and the field receives the Camera
        // component found on it. That object comes later in the text than the canvas, so
        // references must be resolved after the objects exist. For a clone, root is the copy, so
        // this also proves the reference moved with it.
        EXPECT_EQ(canvas->worldCamera(), Child(root, "Camera").GetComponent<Camera>());
        auto* scaler = root.GetComponent<CanvasScaler>();
        EXPECT_EQ(scaler->screenMatchMode, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
        EXPECT_EQ(scaler->matchWidthOrHeight, 0.5f);
        EXPECT_NE(root.GetComponent<GraphicRaycaster>(), nullptr);
        auto* group = root.GetComponent<CanvasGroup>();
        EXPECT_EQ(group->alpha(), 0.5f);
        EXPECT_FALSE(group->interactable);
        EXPECT_TRUE(group->ignoreParentGroups);

        GameObject& icon = Child(root, "Icon");
        auto* image = icon.GetComponent<Image>();
        EXPECT_EQ(image->type, Image::Type::Filled);
        EXPECT_EQ(image->fillMethod, Image::FillMethod::Horizontal);
        EXPECT_EQ(image->fillOrigin, 1);
        EXPECT_EQ(image->fillAmount(), 0.25f);
        // "#FF0000" has no alpha digits, so the colour comes out fully opaque.
        EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
        EXPECT_FALSE(image->raycastTarget);
        RectTransform* rect = RectTransform::Of(icon);
        // The Image is listed before the RectTransform in the template, so this makes sure the
        // image uses the very rect that received the written anchors and size, not another one.
        EXPECT_EQ(image->rectTransform(), rect);
        EXPECT_EQ(rect->anchorMax(), (Vector2{1, 0}));
        EXPECT_EQ(rect->pivot(), (Vector2{0, 0}));
        EXPECT_EQ(rect->sizeDelta(), (Vector2{0, 50}));
        EXPECT_EQ(rect->anchoredPosition(), (Vector2{10, 20}));

        auto* text = Child(root, "Label").GetComponent<Text>();
        EXPECT_EQ(text->text, "Hello");
        EXPECT_EQ(text->fontSize, 40);
        EXPECT_EQ(text->alignment, TextAlign::MiddleCenter);
        EXPECT_FALSE(text->wrap);
        auto* tag = Child(root, "Tag").GetComponent<WorldText>();
        EXPECT_EQ(tag->text, "+1");
        // This alpha is separate from the colour's own: the text is at 0.5 here while the colour,
        // written with three numbers, has alpha 1.
        EXPECT_EQ(tag->alpha(), 0.5f);
        EXPECT_FALSE(tag->billboard);
        EXPECT_EQ(tag->color, (Color{0, 1, 0, 1}));

        GameObject& ok = Child(root, "Ok");
        auto* button = ok.GetComponent<Button>();
        EXPECT_FALSE(button->interactable());
        EXPECT_EQ(button->transition, Selectable::Transition::None);
        // Each channel is 0x80, which is 128 of 255, or about 0.502. Writing the same division
        // here keeps the float comparison exact.
        EXPECT_EQ(button->colors.pressedColor, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
        EXPECT_EQ(button->colors.colorMultiplier, 2.0f);
        // The template sets no target graphic, so the button is expected to have picked up the
        // Image on its own object.
        EXPECT_EQ(button->targetGraphic(), ok.GetComponent<Image>());

        GameObject& volume = Child(root, "Volume");
        auto* slider = volume.GetComponent<Slider>();
        EXPECT_EQ(slider->direction, Slider::Direction::BottomToTop);
        EXPECT_EQ(slider->minValue(), 1);
        EXPECT_EQ(slider->maxValue(), 10);
        EXPECT_TRUE(slider->wholeNumbers());
        // 4 is whole and lies between 1 and 10, so neither limit nor rounding gives a reason to
        // change it.
        EXPECT_EQ(slider->value(), 4);
        // The reference is written as an object id, but this field takes that object's
        // RectTransform. The toggle below takes an Image in the same way.
        EXPECT_EQ(slider->fillRect(), RectTransform::Of(Child(volume, "Fill")));
        GameObject& mute = Child(root, "Mute");
        auto* toggle = mute.GetComponent<Toggle>();
        EXPECT_FALSE(toggle->isOn());
        EXPECT_EQ(toggle->graphic(), Child(mute, "Check").GetComponent<Image>());

        auto* grid = Child(root, "Grid").GetComponent<GridLayoutGroup>();
        EXPECT_EQ(grid->cellSize, (Vector2{50, 60}));
        EXPECT_EQ(grid->spacing, (Vector2{2, 3}));
        EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
        EXPECT_EQ(grid->constraintCount, 4);
        EXPECT_EQ(grid->padding.left, 5);
        EXPECT_EQ(grid->padding.top, 6);
        // The padding in the template gives only left and top. Sides that are left out must stay
        // at 0 and not cause a problem.
        EXPECT_EQ(grid->padding.right, 0);
        EXPECT_EQ(grid->childAlignment, TextAlign::UpperCenter);
        auto* list = Child(root, "List").GetComponent<ScrollList>();
        EXPECT_EQ(list->spacing, 8);
        EXPECT_EQ(list->paddingTop, 4);
        EXPECT_FALSE(list->inertia);
        EXPECT_NE(Child(root, "Clip").GetComponent<RectMask2D>(), nullptr);

        GameObject& body = Child(root, "Body");
        auto* rigidbody = body.GetComponent<Rigidbody>();
        EXPECT_EQ(rigidbody->velocity(), (Vector3{1, 2, 3}));
        EXPECT_TRUE(rigidbody->isKinematic());
        EXPECT_FALSE(rigidbody->useGravity());
        // The list of names is joined into one bit mask, so both flags must be set and no others.
        EXPECT_EQ(rigidbody->constraints(), uint32_t{kFreezeRotation | kFreezePositionY});
        auto* box = body.GetComponent<BoxCollider>();
        EXPECT_TRUE(box->isTrigger());
        EXPECT_EQ(box->center(), (Vector3{0, 1, 0}));
        EXPECT_EQ(box->size(), (Vector3{2, 3, 4}));
        EXPECT_EQ(body.GetComponent<SphereCollider>()->radius(), 1.5f);
        auto* capsule = body.GetComponent<CapsuleCollider>();
        EXPECT_EQ(capsule->radius(), 0.25f);
        EXPECT_EQ(capsule->height(), 3);
        // The axis is written as "Z" and stored as the number 2. The bad-value test shows that a
        // number outside 0 to 2 is refused.
        EXPECT_EQ(capsule->direction(), 2);
        EXPECT_NE(body.GetComponent<ClipPlayer>(), nullptr);

        auto* feedback = body.GetComponent<FeedbackSequence>();
        // Fatal because the steps are indexed below; with fewer than three, those reads would run
        // past the end.
        ASSERT_EQ(feedback->steps().size(), 3u);
        // The "type" text of a step decides which class is created, so the cast checks the class
        // as well as the values.
        auto* punch = dynamic_cast<ScalePunchFeedback*>(feedback->steps()[0].get());
        ASSERT_NE(punch, nullptr);
        EXPECT_EQ(punch->duration, 0.3f);
        EXPECT_EQ(punch->punch, (Vector3{1, 1, 1}));
        EXPECT_EQ(punch->swings, 5);
        // Inside a clone this must be the copied Icon. References held by steps within the list
        // have to be moved just like those held directly by a component.
        EXPECT_EQ(punch->target.Get(), &icon.transform());
        EXPECT_NE(dynamic_cast<PauseFeedback*>(feedback->steps()[1].get()), nullptr);
        EXPECT_EQ(feedback->steps()[1]->duration, 0.1f);
        auto* shake = dynamic_cast<PositionShakeFeedback*>(feedback->steps()[2].get());
        ASSERT_NE(shake, nullptr);
        EXPECT_EQ(shake->amplitude, (Vector3{0, 1, 0}));
        EXPECT_EQ(shake->frequency, 10);
        // This step names no target in the template, and that must read back as null, not as some
        // default object.
        EXPECT_EQ(shake->target.Get(), nullptr);

        auto* player = body.GetComponent<SequencePlayer>();
        ASSERT_NE(player->track(), nullptr);
        EXPECT_EQ(player->track()->name(), "Intro");
        EXPECT_EQ(player->duration(), 2.0);
        ASSERT_EQ(player->track()->markers().size(), 2u);
        // A marker of type "int" becomes an emitter that carries a number. The first marker has no
        // type and so isn't cast here.
        auto* hit = dynamic_cast<const SignalEmitterWithInt*>(player->track()->markers()[1].get());
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->parameter, 3);
        // Compares pointers, not names: the marker must hold the same signal object that the
        // world's library finds under "Hit". A second object with an equal name would fail.
        EXPECT_EQ(hit->asset(), root.world().Service<SignalAssetService>().library().Find("Hit"))
            << "the world's signals, so receivers read from data match";
        // Here the same kind of reference gives the GameObject itself, where the camera fields
        // below give its Transform. The type of the field decides what an id turns into.
        EXPECT_EQ(player->binding(), &icon);
        EXPECT_EQ(player->wrapMode, SequenceWrapMode::Loop);

        auto* brain = Child(root, "Camera").GetComponent<CameraBrain>();
        EXPECT_EQ(brain->defaultBlendTime, 0.5f);
        EXPECT_EQ(brain->blendStyle, CameraBlendStyle::Linear);
        auto* vcam = Child(root, "VCam").GetComponent<VirtualCamera>();
        // The id "root" belongs to the template's own top object, so in a clone the camera must
        // follow the copied root, not the original.
        EXPECT_EQ(vcam->follow.Get(), &root.transform());
        EXPECT_EQ(vcam->lookAt.Get(), &icon.transform());
        EXPECT_EQ(vcam->followOffset, (Vector3{0, 5, -10}));
        EXPECT_EQ(vcam->fieldOfView, 40);
        EXPECT_EQ(vcam->priority, 20);
    }

    World world;
};

TEST_F(EngineRegistration, ATemplateCarriesEveryKindAndACopyKeepsIt) {
    TemplatePtr t = Compile(kEveryKind);
    ASSERT_NE(t, nullptr);
    // Reports each problem as its own failure, so one run shows all of them, and the values are
    // still checked afterwards.
    for (const std::string& problem : t->problems())
        ADD_FAILURE() << problem;
    // Kept alive while the clone is made and checked, so a reference that wrongly stayed on the
    // original would show up as a mismatch.
    GameObject* root = Instantiate(world, *t);
    ASSERT_NE(root, nullptr);
    ExpectEveryKind(*root);

    // A copy goes through the written form of every field.
    GameObject* copy = Clone(*root, nullptr);
    ASSERT_NE(copy, nullptr);
    ExpectEveryKind(*copy);
}

TEST_F(EngineRegistration, AnImageWaitsForItsAtlasAndItsWrittenFormKeepsTheNames) {
    std::vector<std::string> asked;
    SpriteAtlasRegistry::Answer answer;
    auto& atlases = world.Service<SpriteAtlasRegistry>();
    // Keeps the answer instead of calling it, which leaves the request open. The test can then
    // look at the waiting state and deliver the atlas when it chooses.
    atlases.SetRequestHandler([&](const std::string& key, SpriteAtlasRegistry::Answer a) {
        asked.push_back(key);
        answer = std::move(a);
    });
    TemplatePtr t = Compile(kEveryKind);
    GameObject* first = Instantiate(world, *t);
    GameObject* second = Instantiate(world, *t);
    Image* images[] = {Child(*first, "Icon").GetComponent<Image>(),
                       Child(*second, "Icon").GetComponent<Image>()};
    EXPECT_EQ(images[0]->sprite, nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{"NormalUI"}) << "asked once per atlas";
    // Counts waiting images, not atlases: two icons wait on the single request for NormalUI.
    EXPECT_EQ(atlases.waitingCount(), 2u);

    // While it waits, a copy still names the sprite.
    std::vector<WeakRef<Object>> externals;
    Json written = SerializeObject(Child(*first, "Icon"), world.Service<ComponentRegistry>(), &externals);
    // The sprite pointer is still null here, so the written names can't come from the sprite. The
    // image has to remember what it was asked to show, or a copy made while waiting would lose its
    // picture.
    EXPECT_EQ(written["components"][0]["fields"]["sprite"], (Json{{"atlas", "NormalUI"}, {"name", "coin"}}));

    auto atlas = NormalUi();
    // One answer serves both waiting images, and it does so at once: the sprites are checked on
    // the next lines without a frame being stepped.
    answer(atlas);
    EXPECT_EQ(images[0]->sprite, atlas->GetSprite("coin"));
    EXPECT_EQ(images[1]->sprite, atlas->GetSprite("coin"));
    EXPECT_EQ(atlases.waitingCount(), 0u);
    written = SerializeObject(Child(*first, "Icon"), world.Service<ComponentRegistry>(), &externals);
    // The written form is the same before and after the atlas arrives, so saving doesn't depend on
    // load timing.
    EXPECT_EQ(written["components"][0]["fields"]["sprite"], (Json{{"atlas", "NormalUI"}, {"name", "coin"}}));

    // Once the atlas is known, an image gets its sprite as it is made; a missing name gives none.
    GameObject* third = Instantiate(world, *t);
    EXPECT_EQ(Child(*third, "Icon").GetComponent<Image>()->sprite, atlas->GetSprite("coin"));
    // Uses the atlas's long name and a sprite it doesn't hold. The template compiles and
    // instantiates, and the image is simply left without a sprite.
    TemplatePtr missing = Compile(R"({"components": [{"type": "Image",
                                      "fields": {"sprite": {"atlas": "SpriteAtlas_NormalUI", "name": "gem"}}}]})");
    GameObject* none = Instantiate(world, *missing);
    EXPECT_EQ(none->GetComponent<Image>()->sprite, nullptr);
    // Still the one request from the start: neither the third icon nor the long atlas name caused
    // another.
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(EngineRegistration, ASpareRectTransformMadeInAFrameIsDestroyedAtItsEnd) {
    TemplatePtr t = Compile(kEveryKind);
    GameObject* root = nullptr;
    // Instantiates from inside the Update phase, so the objects are made in the middle of a frame,
    // unlike in the other tests. The null check keeps it to one instance however often the hook
    // runs.
    int hook = world.AddHook(FramePhase::Update, [&] {
        if (!root)
            root = Instantiate(world, *t);
    });
    // Runs one whole frame of a sixtieth of a second. The spare RectTransform is only expected to
    // be gone once the frame has ended, so the count has to be taken after this call.
    world.Step(1.0f / 60.0f);
    // The hook refers to locals of this test, so it is taken out as soon as its one frame is done.
    world.RemoveHook(hook);
    ASSERT_NE(root, nullptr);
    std::vector<RectTransform*> rects;
    Child(*root, "Icon").GetComponents(rects);
    // Exactly one must remain, and the position checked next shows it is the one with the
    // template's values, not a default one made for the Image.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]->anchoredPosition(), (Vector2{10, 20}));
}

TEST_F(EngineRegistration, BadValuesAreReportedAndSkipped) {
    // A component with one mistake in it, and a piece of text that the reported problem must
    // contain.
    struct Case {
        const char* component;
        const char* reason;
    };
    // The mistakes are of different kinds: a wrong shape, an empty name, an unknown field, a
    // number out of range and an unknown name. In the second Pause case "punch" is a real field,
    // but of another step type, so fields must be checked against the type of their own step.
    const Case cases[] = {
        {R"({"type": "Image", "fields": {"sprite": "coin"}})", "\"atlas\""},
        {R"({"type": "Image", "fields": {"sprite": {"atlas": "", "name": "coin"}}})", "must not be empty"},
        {R"({"type": "Button", "fields": {"colors": {"hoverColor": "#FFFFFF"}}})", "hoverColor"},
        {R"({"type": "GridLayoutGroup", "fields": {"padding": [1, 2]}})", "left"},
        {R"({"type": "CapsuleCollider", "fields": {"direction": 5}})", "0, 1 or 2"},
        {R"({"type": "Rigidbody", "fields": {"constraints": ["FreezeEverything"]}})", "FreezeEverything"},
        {R"({"type": "FeedbackSequence", "fields": {"steps": [{"type": "Wobble"}]}})", "Wobble"},
        {R"({"type": "FeedbackSequence", "fields": {"steps": [{"type": "Pause", "punch": [1, 1, 1]}]}})",
         "punch"},
        {R"({"type": "SequencePlayer", "fields": {"track": {"markers": [{"time": -1, "signal": "A"}]}}})",
         "time"},
    };
    for (const Case& c : cases) {
        // Adds the component's text to any failure below, since the checks are the same for each
        // case.
        SCOPED_TRACE(c.component);
        std::string text = std::string(R"({"name": "Thing", "components": [)") + c.component + "]}";
        TemplatePtr t = Compile(text.c_str());
        ASSERT_NE(t, nullptr);
        // Exactly one: a mistake must neither go unnoticed nor set off follow-up reports. It is
        // fatal because the next line reads the first entry.
        ASSERT_EQ(t->problems().size(), 1u);
        EXPECT_NE(t->problems()[0].find(c.reason), std::string::npos) << t->problems()[0];
        // A bad value costs only itself. The template can still be instantiated, so one typing
        // error in a data file doesn't lose the whole object.
        EXPECT_NE(Instantiate(world, *t), nullptr) << "the rest of the file still loads";
    }
}

}  // namespace
