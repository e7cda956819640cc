// A fake window and a small fixture for the canvas tests: a world whose screen has a chosen size
// and whose pointer events come from a queue.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/World.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

class FakeWindow final : public engine::IWindowBackend {
public:
    FakeWindow(int w, int h) : width(w), height(h) {}
    bool IsHeadless() const override { return true; }
    void Poll(double, int64_t, engine::WindowEvents& out) override {
        while (!queued.empty()) {
            out.pointer.push_back(queued.front());
            queued.pop_front();
        }
        if (pauseQueued) {
            out.pauseChanged = true;
            out.paused = paused;
            pauseQueued = false;
        }
        out.sizeChanged = std::exchange(resized, false);
    }
    // Reported at the next poll, as a window backend reports them.
    void Resize(int w, int h) {
        width = w;
        height = h;
        resized = true;
    }
    void SetPaused(bool on) {
        paused = on;
        pauseQueued = true;
    }
    int Width() const override { return width; }
    int Height() const override { return height; }
    void Present(const engine::RenderFrame&) override { ++presented; }
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    double RealSeconds() const override { return 0; }

    int width, height;
    int presented = 0;
    std::deque<engine::PointerEvent> queued;
    bool resized = false;
    bool paused = false;
    bool pauseQueued = false;
};

class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(int w = 720, int h = 1280) : window(w, h), world(&window) {}

    // A root overlay canvas scaled to the screen, with a raycaster.
    engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject& go = world.CreateGameObject(name);
        go.set_layer(5);
        engine::Canvas& canvas = go.AddComponent<engine::Canvas>();
        canvas.sortingOrder = sortingOrder;
        go.AddComponent<engine::CanvasScaler>();
        go.AddComponent<engine::GraphicRaycaster>();
        return canvas;
    }

    // An image under `parent`, anchored at the centre, `w` x `h` at `pos`.
    engine::Image& MakeImage(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                             engine::Vector2 size) {
        engine::GameObject& go = parent.CreateChild(name);
        go.set_layer(parent.layer());
        engine::Image& image = go.AddComponent<engine::Image>();
        image.rectTransform()->set_sizeDelta(size);
        image.rectTransform()->set_anchoredPosition(pos);
        return image;
    }

    // Window pixels, origin top left, as a backend reports them.
    void Queue(engine::PointerEvent::Type type, float x, float y) { window.queued.push_back({type, {x, y}}); }
    void Frame() { world.Step(1.0f / 60.0f); }

    const engine::RenderFrame& frame() { return world.Service<engine::RenderFrameBuilder>().frame(); }

    FakeWindow window;
    engine::World world;
};

}  // namespace uitest
