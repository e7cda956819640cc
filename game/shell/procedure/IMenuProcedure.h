// What a screen shown over the menu scene may ask of the menu procedure without knowing it: start
// the game, which leads into the main scene under the scene-change cover.
#pragma once

namespace frimble {

class IMenuProcedure {
public:
    virtual ~IMenuProcedure() = default;
    virtual void StartGame() = 0;
};

}  // namespace frimble
