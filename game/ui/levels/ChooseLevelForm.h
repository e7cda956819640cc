// The level select screen: a scrolling list of pages of ten levels with their stars or locks, each
// page with its star total or the stars that open it, and the player's star total over all levels.
// Choosing a level makes it the current one and starts the game from the menu procedure.
#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "game/ui/BaseForm.h"

namespace engine {
class Text;
}

namespace frimble {

class LevelScrollerController;

class ChooseLevelForm final : public BaseForm {
public:
    engine::WeakRef<LevelScrollerController> levelScrollerController;
    engine::WeakRef<engine::Text> starText;

    void OnBackButtonClick();
    bool OnButtonClick(std::string_view handler) override;

protected:
    void OnOpen(const framework::ObjectRef& userData) override;
};

}  // namespace frimble
