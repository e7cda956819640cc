// The stage the model preview tests draw on: an off-screen phone-sized window, a world with the
// components registered, a camera, a sun and plain solids for the ground; `Shoot` draws, writes the
// picture to the build's preview/ folder and checks that the models cover part of it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineRegistration.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "game/root/RegisterGameShellComponents.h"
#include "platform/sdl/SdlWindowBackend.h"
#include "platform/sdl/gl/FontAtlasTextSource.h"
#include "testing/engine/GlRequirement.h"

namespace previewtest {

// Owns the window, world and camera that a preview test draws with, and turns the last frame into
// a file plus a pixel count. The constructor either builds both window and world or leaves both
// null with the reason in glError_, so hasGl() comes before any other use. A derived stage adds
// its solids, sun and camera, and AddCamera has to run before Look. Shoot then steps the world,
// saves the picture and compares its pixels with the background colours it is given.
inline constexpr float kFrame = 1.0f / 60.0f;

// Nothing above information may have been logged.
inline void ExpectQuiet(const engine::Log::Capture& capture) {
    for (const auto& [level, line] : capture.lines())
        EXPECT_LT(level, engine::LogLevel::Warning) << line;
}

class PreviewStage {
public:
    struct Options {
        bool gameComponents = true;  // the game's components registered beside the engine's
        bool texts = false;          // the system font for world texts
    };

    // A failed window ends construction with world_ still null. A missing font is milder: it is
    // reported as a test failure, and the stage is still built without a text source.
    explicit PreviewStage(Options options) {
        platform::sdl::WindowOptions window;
        window.offscreen = true;
        window.resizable = false;
        window.width = 540;
        window.height = 960;
        std::string error;
        window_ = platform::sdl::SdlWindowBackend::Create(window, error);
        if (!window_) {
            glError_ = error;
            return;
        }
        if (options.texts) {
            if (auto source = platform::sdl::MakeFontAtlasTextSource(error))
                window_->SetTextSource(source);
            else
                ADD_FAILURE() << "the texts need the system font and the text package: " << error;
        }
        world_ = std::make_unique<engine::World>(window_.get());
        auto& registry = world_->Service<engine::ComponentRegistry>();
        engine::RegisterEngineComponents(registry);
        if (options.gameComponents)
            frimble::RegisterGameShellComponents(registry);
        world_->Service<engine::RenderService>();
    }

    // Without an OpenGL ES 3 context there is no stage; `glError` says why.
    bool hasGl() const { return window_ != nullptr; }
    const std::string& glError() const { return glError_; }
    engine::World& world() { return *world_; }

    // The position is set before LookAt, since the direction to `at` depends on where the camera
    // stands. With no `fov` the current field of view stays.
    void Look(engine::Vector3 from, engine::Vector3 at, std::optional<float> fov = std::nullopt) {
        camera_->transform().set_position(from);
        camera_->transform().LookAt(at);
        if (fov)
            camera_->GetComponent<engine::Camera>()->fieldOfView = *fov;
    }

    // Runs `frames` frames, writes the picture and checks that at least 1 / `minShare` of it is far
    // from every `background` colour.
    void Shoot(const std::string& name, int frames, const std::vector<engine::Color>& background,
               int minShare) {
        for (int i = 0; i < frames; ++i)
            world_->Step(kFrame);
        std::filesystem::create_directories(FRIMBLE_BINARY_DIR "/preview");
        std::string error;
        const std::string file = std::string(FRIMBLE_BINARY_DIR "/preview/") + name + ".png";
        // Written before the pixels are judged, so a picture that fails the check below is still
        // there to be looked at.
        EXPECT_TRUE(engine::WriteScreenshot(*window_, file, error)) << error;
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        ASSERT_TRUE(window_->ReadPixels(rgba, width, height));
        size_t drawn = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            bool isBackground = false;
            // The distance is the sum of the three channel differences on the 0 to 255 scale.
            // Against a sky of 0.62, 0.86, 1.0, which is about 158, 219, 255, the pixel 170, 225,
            // 250 is some 23 away and counts as background. With an empty list every pixel counts
            // as drawn.
            for (const engine::Color& c : background)
                isBackground = isBackground || std::abs(rgba[i] - c.r * 255) +
                                                       std::abs(rgba[i + 1] - c.g * 255) +
                                                       std::abs(rgba[i + 2] - c.b * 255) <
                                                   60;
            if (!isBackground)
                ++drawn;
        }
        // `minShare` is a divisor and must be above zero. At 540 x 960 there are 518400 pixels, so
        // 50 asks for more than 10368 drawn ones.
        EXPECT_GT(drawn, rgba.size() / 4 / static_cast<size_t>(minShare))
            << name << ": hardly anything drawn";
        std::printf("[ preview  ] %s\n", file.c_str());
    }

protected:
    void AddSolid(const char* name, engine::MeshPtr mesh, const engine::Color& color, engine::Vector3 at) {
        engine::GameObject& go = world_->CreateGameObject(name);
        go.transform().set_position(at);
        go.AddComponent<engine::MeshFilter>(std::move(mesh));
        // A new material for each solid, so setting one colour leaves the others alone.
        engine::MaterialPtr material = engine::Material::Create();
        material->color = color;
        go.AddComponent<engine::MeshRenderer>().set_sharedMaterial(material);
    }
    engine::Camera& AddCamera() {
        camera_ = &world_->CreateGameObject("Main Camera");
        engine::Camera& camera = camera_->AddComponent<engine::Camera>();
        camera.farClipPlane = 150;
        return camera;
    }
    engine::Light& AddSun() {
        engine::GameObject& sun = world_->CreateGameObject("Sun");
        sun.transform().set_localEulerAngles({50, -30, 0});
        engine::Light& light = sun.AddComponent<engine::Light>();
        light.intensity = 0.85f;
        return light;
    }

    // The world holds a plain pointer to the window. Members are destroyed in reverse order, so
    // the window has to stay declared first to outlive the world.
    std::unique_ptr<platform::sdl::SdlWindowBackend> window_;
    std::unique_ptr<engine::World> world_;
    // Belongs to the world; null until AddCamera has run.
    engine::GameObject* camera_ = nullptr;
    std::string glError_;
};

}  // namespace previewtest
