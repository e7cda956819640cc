// The candies and fruits that cream tops show, made only when a top shows one and shared by every
// top of the world: an object no longer shown waits, hidden, under the pool's inactive root until a
// top asks for one of its kind again. The templates are read once, when the first frimble part
// shows, so that a top can show its toppings in the frame it asks for them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace frimble {

class FrimbleToppingPool {
public:
    // The entity assets of every topping a top names, read by Preload.
    static constexpr std::string_view kToppingAssets[] = {
        "Frimble/Toppings/GumBall",    "Frimble/Toppings/ChocolateBar", "Frimble/Toppings/Lollipop",
        "Frimble/Toppings/Strawberry", "Frimble/Toppings/Blueberries",  "Frimble/Toppings/KiwiSlice",
        "Frimble/Toppings/OrangeSlice"};

    explicit FrimbleToppingPool(engine::World& world) : world_(world) {}

    // The pool of `world`, made on first use.
    static FrimbleToppingPool& Of(engine::World& world);

    // Starts reading every template of kToppingAssets; later calls do nothing.
    void Preload();

    // An active object of the entity asset `asset` under `parent`, at its origin: a waiting one when
    // there is one, else a new one. Null while the template is still being read (it is asked for)
    // or when it cannot be read (logged once).
    engine::GameObject* Take(const std::string& asset, engine::Transform& parent);
    // Runs `callback` once the template of `asset` has arrived, when Take gave nothing because it was
    // still being read. False, keeping nothing, when it is there already or cannot be read.
    bool WhenRead(const std::string& asset, std::function<void()> callback);
    // `object`, made by Take(asset, ...), is no longer shown: it waits for the next top.
    void Give(const std::string& asset, engine::GameObject& object);

    // Objects waiting to be shown again.
    size_t waitingCount() const;

private:
    struct Kind {
        engine::TemplatePtr asset;
        bool requested = false;
        bool failed = false;
        std::vector<engine::WeakRef<engine::GameObject>> waiting;
        std::vector<std::function<void()>> onArrival;
    };
    Kind& Request(const std::string& asset);
    engine::Transform& Root();

    engine::World& world_;
    std::map<std::string, Kind, std::less<>> kinds_;
    engine::WeakRef<engine::GameObject> root_;
    bool preloaded_ = false;
};

}  // namespace frimble
