/*
 * Connects the canvas components to scene and template data, and hands images the sprites that
 * data names. RegisterUiComponents binds field names to members or accessors, and the codecs
 * translate the values that have a JSON shape of their own. A sprite field goes through BindSprite
 * to the world's SpriteAtlasRegistry, which sets the sprite at once or keeps the image in waiting_
 * and asks the request handler; the image is filled when Add or the handler's answer reaches
 * Serve. Writing runs the other way, from DescribeSprite through Describe. The registry shares
 * ownership of atlases but holds images only weakly.
 */
#include "engine/ui/UiRegistration.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/render/Camera.h"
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
#include "engine/ui/WorldText.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Atlases.

SpriteAtlasRegistry::SpriteAtlasRegistry(World&) {}
SpriteAtlasRegistry::~SpriteAtlasRegistry() = default;

// One key may stand for either the tag or the name, so an entry that asked by name is also found
// for an atlas that has a tag.
bool SpriteAtlasRegistry::Matches(const SpriteAtlas& atlas, std::string_view key) {
    return (!atlas.tag().empty() && atlas.tag() == key) || atlas.name() == key;
}

void SpriteAtlasRegistry::Add(std::shared_ptr<const SpriteAtlas> atlas) {
    if (!atlas) {
        Log::Error("A null sprite atlas can not be added.");
        return;
    }
    // Tag and name must both agree for a replacement. An atlas that shares only the tag is
    // appended, and Find by that tag then returns whichever stands first in the list.
    auto same = std::find_if(atlases_.begin(), atlases_.end(), [&](const auto& a) {
        return a->tag() == atlas->tag() && a->name() == atlas->name();
    });
    // Replacing keeps the place in the list, and so the order in which Find searches. Images that
    // already show a sprite of the old atlas keep it, since only entries of waiting_ are served
    // below.
    if (same != atlases_.end())
        *same = atlas;
    else
        atlases_.push_back(atlas);
    // The request is settled under both of the atlas's keys, also when the atlas was added
    // directly and not by the handler's answer.
    std::erase_if(requested_, [&](const std::string& key) { return Matches(*atlas, key); });
    Serve(*atlas, {});
}

// Two passes, so that a tag anywhere in the list beats a name: with an untagged atlas named "UI"
// first and one tagged "UI" second, the key "UI" finds the second.
std::shared_ptr<const SpriteAtlas> SpriteAtlasRegistry::Find(std::string_view key) const {
    for (const auto& atlas : atlases_)
        if (!atlas->tag().empty() && atlas->tag() == key)
            return atlas;
    for (const auto& atlas : atlases_)
        if (atlas->name() == key)
            return atlas;
    return nullptr;
}

namespace {
// May return null after logging. Callers assign the result as it is, so the image ends up without
// a sprite and the log names the object it sits on.
SpritePtr SpriteOf(const SpriteAtlas& atlas, const std::string& spriteName, const Image& image) {
    SpritePtr sprite = atlas.GetSprite(spriteName);
    if (!sprite)
        Log::Error("Sprite atlas '{0}' has no sprite '{1}' (image '{2}').", atlas.name(), spriteName,
                   image.gameObject().name());
    return sprite;
}
}  // namespace

// An empty `key` picks the entries that match the atlas's own tag or name, as Add wants; any other
// picks those that asked with exactly that key.
void SpriteAtlasRegistry::Serve(const SpriteAtlas& atlas, const std::string& key) {
    // Collected first: setting a sprite runs no code, but keep the list sound all the same.
    std::vector<Waiting> served;
    std::erase_if(waiting_, [&](Waiting& w) {
        bool mine = key.empty() ? Matches(atlas, w.atlas) : w.atlas == key;
        if (mine)
            served.push_back(std::move(w));
        return mine;
    });
    // An image that died while waiting, or got a sprite from elsewhere, is passed over. Its entry
    // is gone either way, and so is that of an image whose sprite the atlas lacks: adding a better
    // atlas later does not serve it unless it is bound again.
    for (const Waiting& w : served)
        if (Image* image = w.image.Get(); image && !image->sprite)
            image->sprite = SpriteOf(atlas, w.sprite, *image);
}

void SpriteAtlasRegistry::Bind(Image& image, const std::string& atlasKey, const std::string& spriteName) {
    // Leaves at most one entry per image. Without this an atlas asked for earlier could arrive
    // later and fill the image with the sprite of the previous binding.
    Unbind(image);
    if (auto atlas = Find(atlasKey)) {
        image.sprite = SpriteOf(*atlas, spriteName, image);
        return;
    }
    // The old sprite must go: Serve fills only images that have none, and Describe reports a
    // waiting name only while the sprite is null.
    image.sprite = nullptr;
    // Queued before the handler is called, so that an answer given inside that call already finds
    // the image.
    waiting_.push_back({WeakRef<Image>(&image), atlasKey, spriteName});
    // Three images of one missing atlas make three entries but one request. Without a handler the
    // key is not marked as requested, so a Bind made after one is set still asks.
    if (!request_ || std::find(requested_.begin(), requested_.end(), atlasKey) != requested_.end())
        return;
    // Marked before the call for the same reason: an answer given at once removes the mark again,
    // and marking afterwards would leave it behind.
    requested_.push_back(atlasKey);
    // The callback holds a raw `this` and may outlive the registry. life_ is destroyed with the
    // registry, so an expired weak pointer means `this` must not be touched.
    std::weak_ptr<int> alive = life_;
    request_(atlasKey, [this, alive, atlasKey](std::shared_ptr<const SpriteAtlas> atlas) {
        if (alive.expired())
            return;
        if (atlas) {
            // Serves what matches the atlas's tag or name and takes those entries out, so the
            // second Serve meets only what is left over.
            Add(atlas);
            // An atlas that answers under another tag and name still serves what asked for it.
            Serve(*atlas, atlasKey);
            return;
        }
        // Without the mark, the next Bind with this key asks again.
        std::erase(requested_, atlasKey);
        // These images stop waiting for good: an atlas added later reaches them only after a new
        // Bind.
        size_t dropped = std::erase_if(waiting_, [&](const Waiting& w) { return w.atlas == atlasKey; });
        Log::Error("Sprite atlas '{0}' could not be had; {1} image(s) show no sprite.", atlasKey, dropped);
    });
}

void SpriteAtlasRegistry::Unbind(const Image& image) {
    // Also sweeps out entries whose image no longer exists; as Bind starts here, each binding
    // tidies the whole list. A request already made stays open, and the image's sprite is not
    // changed.
    std::erase_if(waiting_, [&](const Waiting& w) { return !w.image || w.image.Get() == &image; });
}

bool SpriteAtlasRegistry::Describe(const Image& image, std::string& atlasKey, std::string& spriteName) const {
    // Waiting entries come first, so a scene written before its atlas has loaded still keeps the
    // sprite names. If the image was given a sprite in the meantime, the entry is stale and the
    // atlases are searched instead.
    for (const Waiting& w : waiting_) {
        if (w.image.Get() == &image && !image.sprite) {
            atlasKey = w.atlas;
            spriteName = w.sprite;
            return true;
        }
    }
    if (!image.sprite)
        return false;
    for (const auto& atlas : atlases_) {
        // A matching name is not enough, since two atlases may both have an "icon_coin": the
        // lookup has to give back the very sprite the image holds.
        if (atlas->GetSprite(image.sprite->name) == image.sprite) {
            // Prefers the tag because Find tries tags first; an untagged atlas can be found only
            // by its name.
            atlasKey = atlas->tag().empty() ? atlas->name() : atlas->tag();
            spriteName = image.sprite->name;
            return true;
        }
    }
    return false;
}

// Counts living images only. Entries of dead ones may stay in the list until the next Unbind.
size_t SpriteAtlasRegistry::waitingCount() const {
    return static_cast<size_t>(std::count_if(waiting_.begin(), waiting_.end(),
                                             [](const Waiting& w) { return static_cast<bool>(w.image); }));
}

// ---------------------------------------------------------------------------------------------
// Codecs of the values only canvas components have.

namespace {

// The value of an image's sprite field on its way between JSON and the registry. `none` stands for
// JSON null, and a default-made value is none.
struct SpriteName {
    std::string atlas;
    std::string name;
    bool none = true;
};

struct SpriteNameCodec : PlainCodec<SpriteName> {
    static bool Parse(const Json& j, SpriteName& out, FieldParseContext& ctx) {
        const char* shape = "expected {\"atlas\": text, \"name\": text} or null";
        if (j.is_null()) {
            out = {};
            return true;
        }
        // The size test turns away extra keys, so a misspelt or surplus key is an error and not
        // silently lost.
        if (!j.is_object() || j.size() != 2 || !j.contains("atlas") || !j.contains("name") ||
            !j["atlas"].is_string() || !j["name"].is_string())
            return ctx.Fail(shape);
        out.atlas = j["atlas"].get<std::string>();
        out.name = j["name"].get<std::string>();
        out.none = false;
        // No sprite is spelled null and nothing else; empty texts are refused, not read as none.
        if (out.atlas.empty() || out.name.empty())
            return ctx.Fail("the atlas and the sprite name must not be empty");
        return true;
    }
    static Json Write(const SpriteName& v, FieldWriteContext&) {
        if (v.none)
            return nullptr;
        return Json{{"atlas", v.atlas}, {"name", v.name}};
    }
};

// Gives none when the world has no registry, and also when the sprite comes from no known atlas:
// such a sprite is written as null and does not survive a round trip.
SpriteName DescribeSprite(const Image& image) {
    SpriteName out;
    if (auto* atlases = image.world().FindService<SpriteAtlasRegistry>())
        out.none = !atlases->Describe(image, out.atlas, out.name);
    return out;
}

void BindSprite(Image& image, const SpriteName& v) {
    auto& atlases = image.world().Service<SpriteAtlasRegistry>();
    if (v.none) {
        // Clearing the sprite alone would not do: an image still in the waiting list has no
        // sprite, so the next matching atlas would fill it.
        atlases.Unbind(image);
        image.sprite = nullptr;
        return;
    }
    atlases.Bind(image, v.atlas, v.name);
}

// {"normalColor", "highlightedColor", "pressedColor", "disabledColor", "colorMultiplier"}; keys
// left out keep their defaults.
struct ColorBlockCodec : PlainCodec<ColorBlock> {
    // Writes straight into `out` key by key, so keys read before a failing one have already taken
    // effect when it returns false.
    static bool Parse(const Json& j, ColorBlock& out, FieldParseContext& ctx) {
        if (!j.is_object())
            return ctx.Fail("expected an object of colours");
        for (const auto& item : j.items()) {
            const std::string& key = item.key();
            // Null means the key is not one of the four colours; it is then the multiplier or
            // unknown.
            Color* target = key == "normalColor"        ? &out.normalColor
                            : key == "highlightedColor" ? &out.highlightedColor
                            : key == "pressedColor"     ? &out.pressedColor
                            : key == "disabledColor"    ? &out.disabledColor
                                                        : nullptr;
            // The inner message is wrapped with its key, so the reader learns which of the colours
            // was malformed.
            if (target) {
                if (!FieldCodec<Color>::Parse(item.value(), *target, ctx))
                    return ctx.Fail("'" + key + "': " + ctx.error());
            } else if (key == "colorMultiplier") {
                if (!FieldCodec<float>::Parse(item.value(), out.colorMultiplier, ctx))
                    return ctx.Fail("'colorMultiplier': " + ctx.error());
            } else {
                return ctx.Fail("unknown key '" + key + "'");
            }
        }
        return true;
    }
    static Json Write(const ColorBlock& v, FieldWriteContext& ctx) {
        // Writes all five keys, defaults too, in the shape Parse takes back.
        return Json{{"normalColor", FieldCodec<Color>::Write(v.normalColor, ctx)},
                    {"highlightedColor", FieldCodec<Color>::Write(v.highlightedColor, ctx)},
                    {"pressedColor", FieldCodec<Color>::Write(v.pressedColor, ctx)},
                    {"disabledColor", FieldCodec<Color>::Write(v.disabledColor, ctx)},
                    {"colorMultiplier", v.colorMultiplier}};
    }
};

// [left, right, top, bottom] or an object with those keys.
struct RectOffsetCodec : PlainCodec<RectOffset> {
    static bool Parse(const Json& j, RectOffset& out, FieldParseContext& ctx) {
        static const char* const names[] = {"left", "right", "top", "bottom"};
        // Starts from the present values, so a side that ParseFloats does not write keeps what it
        // had. The order left, right, top, bottom is shared by `names`, this array and Write;
        // change them together.
        float v[4] = {out.left, out.right, out.top, out.bottom};
        if (!detail::ParseFloats(j, v, 4, j.is_array() ? 4 : 0, names, ctx))
            return false;
        // Assigned only after the whole value was read, so a failure leaves `out` untouched.
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    static Json Write(const RectOffset& v, FieldWriteContext&) {
        return Json::array({v.left, v.right, v.top, v.bottom});
    }
};

// One table for both Text's alignment and GridLayoutGroup's childAlignment, built on the first
// call. The texts are what scene data contains, so renaming one breaks data that uses it.
const std::vector<std::pair<std::string, TextAlign>>& AlignNames() {
    static const std::vector<std::pair<std::string, TextAlign>> names = {
        {"UpperLeft", TextAlign::UpperLeft},       {"UpperCenter", TextAlign::UpperCenter},
        {"UpperRight", TextAlign::UpperRight},     {"MiddleLeft", TextAlign::MiddleLeft},
        {"MiddleCenter", TextAlign::MiddleCenter}, {"MiddleRight", TextAlign::MiddleRight},
        {"LowerLeft", TextAlign::LowerLeft},       {"LowerCenter", TextAlign::LowerCenter},
        {"LowerRight", TextAlign::LowerRight}};
    return names;
}

// The object's first RectTransform: the one its canvas components use (see the header).
RectTransform& Layout(RectTransform& rect) {
    // Each field set on a RectTransform comes through here, so a spare one arrives several times
    // while its fields are applied; the IsDestroyRequested test below keeps it from being
    // destroyed once per field.
    RectTransform* first = RectTransform::Of(rect.gameObject());
    if (!first || first == &rect)
        return rect;
    // Outside a frame a destroy would happen at once, under the feet of the template being applied;
    // the spare then stays, harmless, since it reads and writes the first.
    if (rect.world().InFrame() && !rect.IsDestroyRequested())
        rect.world().Destroy(rect);
    return *first;
}
// Reads are redirected in the same way but never destroy the spare.
const RectTransform& Layout(const RectTransform& rect) {
    RectTransform* first = RectTransform::Of(rect.gameObject());
    return first ? *first : rect;
}

// Looks up the first RectTransform anew at each read and write, not once at registration. The
// getter's const reference selects the Layout that only looks; the setter's selects the one that
// may also destroy the spare.
template <class V>
void RectProperty(ComponentTypeBuilder<RectTransform>& type, const char* name,
                  V (RectTransform::*get)() const, void (RectTransform::*set)(V)) {
    type.Property<V>(
        name, [get](const RectTransform& r) { return (Layout(r).*get)(); },
        [set](RectTransform& r, const V& v) { (Layout(r).*set)(v); });
}

// For component types derived from Graphic, whose shared fields are named here once.
template <class T>
void GraphicFields(ComponentTypeBuilder<T>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

// For types derived from Selectable. The graphic is stored as a weak reference and unwrapped with
// Get(), so one that leads nowhere sets null. `.template` is required because the builder's type
// depends on T; without it the compiler reads `<` as less-than.
template <class T>
void SelectableFields(ComponentTypeBuilder<T>& type) {
    type.template Property<bool>(
            "interactable", [](const T& s) { return s.interactable(); },
            [](T& s, const bool& v) { s.set_interactable(v); })
        .Enum("transition", &Selectable::transition,
              {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}})
        .FieldWith("colors", &Selectable::colors, ColorBlockCodec{})
        .template Property<WeakRef<Graphic>>(
            "targetGraphic", [](const T& s) { return WeakRef<Graphic>(s.targetGraphic()); },
            [](T& s, const WeakRef<Graphic>& g) { s.set_targetGraphic(g.Get()); });
}

}  // namespace

// The order of the fields within a component matters where one setter depends on another's result,
// as in RectTransform and Slider below; put a new field after those it relies on.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas")
        .Enum("renderMode", &Canvas::renderMode,
              {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
               {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}})
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Property<WeakRef<Camera>>(
            "worldCamera", [](const Canvas& c) { return WeakRef<Camera>(c.worldCamera()); },
            [](Canvas& c, const WeakRef<Camera>& camera) { c.set_worldCamera(camera.Get()); });

    registry.Register<CanvasScaler>("CanvasScaler")
        .Enum("uiScaleMode", &CanvasScaler::uiScaleMode,
              {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
               {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}})
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Enum("screenMatchMode", &CanvasScaler::screenMatchMode,
              {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
               {"Expand", CanvasScaler::ScreenMatchMode::Expand},
               {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}})
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);

    registry.Register<CanvasGroup>("CanvasGroup")
        .Property<float>(
            "alpha", [](const CanvasGroup& g) { return g.alpha(); },
            [](CanvasGroup& g, const float& a) { g.set_alpha(a); })
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

    auto rect = registry.Register<RectTransform>("RectTransform").SingleInstance();
    // All five fields go through RectProperty. One bound directly to a member would write to the
    // spare RectTransform and be lost with it.
    RectProperty<Vector2>(rect, "anchorMin", &RectTransform::anchorMin, &RectTransform::set_anchorMin);
    RectProperty<Vector2>(rect, "anchorMax", &RectTransform::anchorMax, &RectTransform::set_anchorMax);
    RectProperty<Vector2>(rect, "pivot", &RectTransform::pivot, &RectTransform::set_pivot);
    RectProperty<Vector2>(rect, "sizeDelta", &RectTransform::sizeDelta, &RectTransform::set_sizeDelta);
    // Last: it is measured from the anchors and pivot above.
    RectProperty<Vector2>(rect, "anchoredPosition", &RectTransform::anchoredPosition,
                          &RectTransform::set_anchoredPosition);

    // The sprite is a property with its own codec because setting it may have to wait for an
    // atlas; the fields after it are applied whether or not the sprite is there yet.
    auto image = registry.Register<Image>("Image");
    GraphicFields(image);
    image.Property<SpriteName, SpriteNameCodec>("sprite", &DescribeSprite, &BindSprite)
        .Enum("type", &Image::type, {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}})
        .Enum("fillMethod", &Image::fillMethod,
              {{"Horizontal", Image::FillMethod::Horizontal},
               {"Vertical", Image::FillMethod::Vertical},
               {"Radial360", Image::FillMethod::Radial360}})
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Property<float>(
            "fillAmount", [](const Image& i) { return i.fillAmount(); },
            [](Image& i, const float& v) { i.set_fillAmount(v); });

    auto text = registry.Register<Text>("Text");
    GraphicFields(text);
    text.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Enum("alignment", &Text::alignment, AlignNames())
        .Field("wrap", &Text::wrap);

    registry.Register<WorldText>("WorldText")
        .Field("text", &WorldText::text)
        .Field("color", &WorldText::color)
        .Field("size", &WorldText::size)
        .Field("billboard", &WorldText::billboard)
        .Property<float>(
            "alpha", [](const WorldText& t) { return t.alpha(); },
            [](WorldText& t, const float& a) { t.set_alpha(a); });

    auto button = registry.Register<Button>("Button");
    SelectableFields(button);

    // With the maximum still at 1, a stored value of 5 would be cut to 1 and stay there even after
    // a maximum of 10 was set. The value is therefore the last property.
    auto slider = registry.Register<Slider>("Slider");
    SelectableFields(slider);
    // The range before the value, which it clamps.
    slider
        .Enum("direction", &Slider::direction,
              {{"LeftToRight", Slider::Direction::LeftToRight},
               {"RightToLeft", Slider::Direction::RightToLeft},
               {"BottomToTop", Slider::Direction::BottomToTop},
               {"TopToBottom", Slider::Direction::TopToBottom}})
        .Property<float>(
            "minValue", [](const Slider& s) { return s.minValue(); },
            [](Slider& s, const float& v) { s.set_minValue(v); })
        .Property<float>(
            "maxValue", [](const Slider& s) { return s.maxValue(); },
            [](Slider& s, const float& v) { s.set_maxValue(v); })
        .Property<bool>(
            "wholeNumbers", [](const Slider& s) { return s.wholeNumbers(); },
            [](Slider& s, const bool& v) { s.set_wholeNumbers(v); })
        .Property<WeakRef<RectTransform>>(
            "fillRect", [](const Slider& s) { return WeakRef<RectTransform>(s.fillRect()); },
            [](Slider& s, const WeakRef<RectTransform>& r) { s.set_fillRect(r.Get()); })
        .Property<WeakRef<RectTransform>>(
            "handleRect", [](const Slider& s) { return WeakRef<RectTransform>(s.handleRect()); },
            [](Slider& s, const WeakRef<RectTransform>& r) { s.set_handleRect(r.Get()); })
        .Property<float>(
            "value", [](const Slider& s) { return s.value(); },
            [](Slider& s, const float& v) { s.SetValueWithoutNotify(v); });

    auto toggle = registry.Register<Toggle>("Toggle");
    SelectableFields(toggle);
    toggle
        .Property<WeakRef<Graphic>>(
            "graphic", [](const Toggle& t) { return WeakRef<Graphic>(t.graphic()); },
            [](Toggle& t, const WeakRef<Graphic>& g) { t.set_graphic(g.Get()); })
        .Property<bool>(
            "isOn", [](const Toggle& t) { return t.isOn(); },
            [](Toggle& t, const bool& on) { t.SetIsOnWithoutNotify(on); });

    // Padding [10, 10, 0, 20] means left 10, right 10, top 0 and bottom 20.
    registry.Register<GridLayoutGroup>("GridLayoutGroup")
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Enum("constraint", &GridLayoutGroup::constraint,
              {{"Flexible", GridLayoutGroup::Constraint::Flexible},
               {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
               {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}})
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .FieldWith("padding", &GridLayoutGroup::padding, RectOffsetCodec{})
        .Enum("childAlignment", &GridLayoutGroup::childAlignment, AlignNames());

    registry.Register<ScrollList>("ScrollList")
        .Field("spacing", &ScrollList::spacing)
        .Field("paddingTop", &ScrollList::paddingTop)
        .Field("paddingBottom", &ScrollList::paddingBottom)
        .Field("draggable", &ScrollList::draggable)
        .Field("inertia", &ScrollList::inertia)
        .Field("decelerationRate", &ScrollList::decelerationRate);

    // These two have no fields: data can only say that an object has them.
    registry.Register<GraphicRaycaster>("GraphicRaycaster");
    registry.Register<RectMask2D>("RectMask2D").SingleInstance();
}

}  // namespace engine
