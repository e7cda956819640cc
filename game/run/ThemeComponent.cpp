/*
 * Switches the main camera and the background object between a loading and a game look, and
 * applies the level's theme. The theme number comes from the level component and selects a fog
 * colour, written to the world's shared render settings, where it stays until something sets
 * another. Camera and background are handled separately, so either may be absent.
 */
#include "game/run/ThemeComponent.h"

#include <memory>

#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "framework/core/Log.h"
#include "game/run/CameraRigComponent.h"
#include "game/run/LevelComponent.h"
#include "game/run/entities/DecorationsData.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/extensions/StringExtension.h"

namespace frimble {

void ThemeComponent::SetLoadingCamera() {
    if (CameraRigComponent* rig = GameEntry::CameraRig.Get())
        if (engine::Camera* camera = rig->MainCamera()) {
            camera->clearFlags = engine::CameraClear::SolidColor;
            camera->backgroundColor = engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
        }
    if (engine::GameObject* background = bg.Get())
        background->SetActive(false);
}

void ThemeComponent::SetGamingCamera() {
    // Only the clear mode is switched back; the black background colour set for loading stays on
    // the camera.
    if (CameraRigComponent* rig = GameEntry::CameraRig.Get())
        if (engine::Camera* camera = rig->MainCamera())
            camera->clearFlags = engine::CameraClear::Sky;
    if (engine::GameObject* background = bg.Get())
        background->SetActive(true);
}

int ThemeComponent::GetCurrentTheme() const {
    const LevelComponent* level = GameEntry::Level.Get();
    return level ? level->GetCurrentThemeIndex() : 0;
}

void ThemeComponent::SetTheme() {
    // The 0 that GetCurrentTheme gives without a level component matches no case and ends in the
    // error.
    switch (GetCurrentTheme()) {
        case 1:
            SetTheme1();
            break;
        case 2:
            SetTheme2();
            break;
        case 3:
            SetTheme3();
            break;
        default:
            framework::Log::Error("THEME");
            break;
    }
}

void ThemeComponent::SetTheme1() {
    SetFogColor("#70D6FF");
}

void ThemeComponent::SetTheme2() {
    SetFogColor("#BDECFF");
}

void ThemeComponent::SetTheme3() {
    SetFogColor("#70D6FF");
    ShowDecorations();
}

void ThemeComponent::ShowDecorations() {
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    if (!entities)
        return;
    // Every call takes a new serial id and so requests another entity; calling twice does not
    // replace the first.
    auto data = std::make_shared<DecorationsData>(EntityExtension::GenerateSerialId(*entities), 60001);
    // The position has to be set before the data is moved into the show request.
    data->SetPosition(Constant::BasePoint::Base);
    EntityExtension::ShowDecorations(*entities, std::move(data));
}

// Takes an HTML colour: "#70D6FF" means red 112, green 214 and blue 255.
void ThemeComponent::SetFogColor(const char* html) {
    world().Service<engine::RenderSettings>().fogColor = StringExtension::ToColor(html);
}

}  // namespace frimble
