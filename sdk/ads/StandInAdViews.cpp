#include "sdk/ads/StandInAdViews.h"

#include <cmath>

#include "engine/loop/World.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk {

namespace {

// The raycaster is what lets buttons under the canvas receive presses. The banner gets one too,
// but has no raycast target for it to hit.
engine::GameObject& MakeCanvas(engine::World& world, const std::string& name, int sortingOrder) {
    engine::GameObject& root = world.CreateGameObject(name, &world.persistentScene());
    root.set_layer(engine::Layers::NameToLayer("UI"));
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<engine::GraphicRaycaster>();
    return root;
}

engine::GameObject& MakeChild(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& child = parent.CreateChild(name);
    child.set_layer(parent.layer());
    return child;
}

// A rect anchored at the centre, `size` canvas units at `pos`.
void Place(engine::RectTransform* rect, engine::Vector2 pos, engine::Vector2 size) {
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(pos);
}

engine::Text& MakeText(engine::GameObject& parent, const std::string& name, const std::string& text,
                       float fontSize, engine::Vector2 pos, engine::Vector2 size) {
    engine::Text& label = MakeChild(parent, name).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = engine::TextAlign::MiddleCenter;
    // Text is left out of raycasts, so a press over a label lands on the graphic beneath it: the
    // Close label, for one, covers its whole 280 by 100 button.
    label.raycastTarget = false;
    Place(label.rectTransform(), pos, size);
    return label;
}

}  // namespace

// Both callbacks must be set, since calling an empty std::function throws. The countdown stays
// blank until the first SetSecondsLeft.
StandInAdPanel::StandInAdPanel(engine::World& world, AdKind kind, std::function<void()> onClose,
                               std::function<void()> onClick)
    : kind_(kind) {
    engine::GameObject& root = MakeCanvas(world, "StandInAdvert", kSortingOrder);
    root_ = &root;

    // The advert itself: a click on it is a click on the advert.
    engine::GameObject& body = MakeChild(root, "Body");
    engine::Image& background = body.AddComponent<engine::Image>();
    background.color = {0.10f, 0.12f, 0.22f, 1.0f};
    background.rectTransform()->SetFullStretch();
    engine::Button& bodyButton = body.AddComponent<engine::Button>();
    // Without a transition, a press does not tint the full-screen background.
    bodyButton.transition = engine::Selectable::Transition::None;
    // The listener holds its own copy of the callback, so whatever that refers to has to outlive
    // the button.
    bodyButton.onClick.AddListener([onClick] { onClick(); });

    MakeText(body, "Title", "Stand-in advert", 64, {0, 160}, {640, 100});
    MakeText(body, "Kind", kind == AdKind::Rewarded ? "Rewarded" : "Interstitial", 40, {0, 60}, {640, 60});
    countdown_ = &MakeText(body, "Countdown", "", 48, {0, -60}, {640, 80});

    engine::GameObject& close = MakeChild(body, "Close");
    engine::Image& closeImage = close.AddComponent<engine::Image>();
    closeImage.color = {0.92f, 0.92f, 0.92f, 1.0f};
    Place(closeImage.rectTransform(), {0, -260}, {280, 100});
    engine::Button& closeButton = close.AddComponent<engine::Button>();
    closeButton.onClick.AddListener([onClose] { onClose(); });
    close_ = &closeButton;
    MakeText(close, "Label", "Close", 44, {0, 0}, {280, 100}).color = engine::Color::Black();
}

StandInAdPanel::~StandInAdPanel() {
    if (engine::GameObject* root = root_.Get())
        root->world().Destroy(*root);
}

void StandInAdPanel::SetSecondsLeft(double seconds, bool rewardGranted) {
    engine::Text* text = countdown_.Get();
    if (!text)
        return;
    // Rounding up keeps the last second visible: 4.2 shows 5 and 0.1 still shows 1, so the closing
    // text waits for 0. A negative time counts as 0.
    const int whole = static_cast<int>(std::ceil(seconds > 0 ? seconds : 0));
    if (whole > 0)
        text->text = (kind_ == AdKind::Rewarded ? "Reward in " : "Ends in ") + std::to_string(whole);
    else if (kind_ == AdKind::Rewarded)
        text->text = rewardGranted ? "Reward granted" : "No reward";
    else
        text->text = "Advert over";
}

engine::Button* StandInAdPanel::closeButton() const {
    return close_.Get();
}

std::string StandInAdPanel::countdownText() const {
    engine::Text* text = countdown_.Get();
    return text ? text->text : std::string();
}

StandInBanner::StandInBanner(engine::World& world) {
    // One sorting step below the panel (31999 against 32000), so a shown advert covers the banner.
    engine::GameObject& root = MakeCanvas(world, "StandInBanner", kSortingOrder);
    root_ = &root;
    engine::GameObject& strip = MakeChild(root, "Strip");
    engine::Image& image = strip.AddComponent<engine::Image>();
    image.raycastTarget = false;  // the strip never takes a touch from the game
    engine::RectTransform* rect = image.rectTransform();
    // The anchors span the bottom edge, so a width delta of 0 means the full width. The pivot on
    // the strip's lower edge keeps all 90 units on the screen; a centred one would put 45 of them
    // below it.
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({1, 0});
    rect->set_pivot({0.5f, 0});
    rect->set_sizeDelta({0, kHeight});
    rect->set_anchoredPosition({0, 0});
    engine::Text& label = MakeText(strip, "Label", "Stand-in banner", 32, {0, 0}, {600, kHeight});
    label.color = {0.25f, 0.25f, 0.25f, 1.0f};
    strip_ = &strip;
    strip.SetActive(false);
}

StandInBanner::~StandInBanner() {
    if (engine::GameObject* root = root_.Get())
        root->world().Destroy(*root);
}

void StandInBanner::SetShown(bool shown) {
    if (engine::GameObject* strip = strip_.Get())
        strip->SetActive(shown);
}

// Reads the strip's own flag, as the root stays active while the banner is hidden.
bool StandInBanner::shown() const {
    engine::GameObject* strip = strip_.Get();
    return strip && strip->activeSelf();
}

void StandInBanner::SetBackground(AdColor color) {
    if (engine::GameObject* strip = strip_.Get())
        if (auto* image = strip->GetComponent<engine::Image>())
            image->color = {color.r, color.g, color.b, color.a};
}

}  // namespace sdk
