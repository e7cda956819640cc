// What the simulated advert network puts on the screen: a full-screen panel for a shown advert
// (it says it is a stand-in, counts down the advert's length and has a close button) and a strip
// at the bottom for the banner that lets every touch through. Both are canvas objects of their
// own in the scene that survives scene changes, drawn over the game's forms.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "sdk/ads/IMediationSdk.h"

namespace engine {
class Button;
class Text;
class World;
}  // namespace engine

namespace sdk {

class StandInAdPanel {
public:
    // Sorting order of the panel's canvas: above every form.
    static constexpr int kSortingOrder = 32000;

    StandInAdPanel(engine::World& world, AdKind kind, std::function<void()> onClose,
                   std::function<void()> onClick);
    ~StandInAdPanel();
    StandInAdPanel(const StandInAdPanel&) = delete;
    StandInAdPanel& operator=(const StandInAdPanel&) = delete;

    // Whole seconds left, rounded up; at 0 the line tells what the viewer got.
    void SetSecondsLeft(double seconds, bool rewardGranted);

    engine::GameObject* root() const { return root_.Get(); }
    engine::Button* closeButton() const;
    std::string countdownText() const;

private:
    engine::WeakRef<engine::GameObject> root_;
    engine::WeakRef<engine::Text> countdown_;
    engine::WeakRef<engine::Button> close_;
    AdKind kind_;
};

class StandInBanner {
public:
    static constexpr int kSortingOrder = 31999;
    static constexpr float kHeight = 90.0f;  // canvas units of the 1280-high reference screen

    explicit StandInBanner(engine::World& world);
    ~StandInBanner();
    StandInBanner(const StandInBanner&) = delete;
    StandInBanner& operator=(const StandInBanner&) = delete;

    void SetShown(bool shown);
    bool shown() const;
    void SetBackground(AdColor color);

    engine::GameObject* root() const { return root_.Get(); }

private:
    engine::WeakRef<engine::GameObject> root_;
    engine::WeakRef<engine::GameObject> strip_;
};

}  // namespace sdk
