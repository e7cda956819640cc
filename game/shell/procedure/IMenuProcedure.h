// What a menu screen may ask of the menu procedure without knowing it: to go on to the main scene.
#pragma once

namespace frimble {

class IMenuProcedure {
public:
    virtual ~IMenuProcedure() = default;
    virtual void StartGame() = 0;
};

}  // namespace frimble
