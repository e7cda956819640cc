// How the world is drawn between and during runs: the plain loading look (the main camera clears
// to opaque black, the game background is hidden) while the menu procedure runs, the game look
// (the sky, the background shown) from the main procedure on, and the fog colour of each theme
// (the third also brings its scenery).
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "framework/base/FrameworkComponent.h"

namespace frimble {

class ThemeComponent : public framework::FrameworkComponent {
public:
    ThemeComponent() { SetFrameMessages(0); }

    // The game background, set in the scene; none leaves only the camera to change.
    engine::WeakRef<engine::GameObject> bg;

    // Both do nothing to the camera while the camera rig has no main camera.
    void SetLoadingCamera();
    void SetGamingCamera();

    // The level's theme (LevelComponent::GetCurrentThemeIndex); 0 while there is no level component.
    int GetCurrentTheme() const;
    // The fog of the current theme, 1 to 3; any other theme logs the error "THEME" and changes nothing.
    void SetTheme();
    void SetTheme1();
    void SetTheme2();
    // The fog of the first theme, then the theme's scenery.
    void SetTheme3();
    // Shows the scenery (a Decorations entity, type 60001) with a new serial id at the base point;
    // nothing without an entity manager.
    void ShowDecorations();

private:
    void SetFogColor(const char* html);
};

}  // namespace frimble
