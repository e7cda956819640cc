// One level of a level select page: its number and up to three earned stars, or a lock and a mask
// over it while the level is locked. Its button chooses the level: the level becomes the current
// one (saved) and the menu procedure starts the game.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace frimble {

class CommonButton;

class LevelRowCellView final : public engine::Behaviour {
public:
    static constexpr int kStarCount = 3;
    static constexpr int kChooseSound = 1;

    // Three star slots; child 1 of each is the earned star.
    engine::WeakRef<engine::Transform> star;
    // Child 0 holds the level number's text, child 1 the lock icon.
    engine::WeakRef<engine::Transform> value;
    // Covers the level (and keeps touches off its button) while it is locked.
    engine::WeakRef<engine::Transform> mask;
    // The button whose click chooses this level.
    engine::WeakRef<CommonButton> chooseButton;

    LevelRowCellView() { SetFrameMessages(0); }

    int LevelId() const { return levelId; }
    int StarId() const { return starId; }

    // Shows `levelId` with star value `starId`; a value other than -1 to 3 changes nothing shown.
    void Init(int levelId, int starId);
    void OnChooseLevelButtonClick();

protected:
    void Awake() override;

private:
    void Refresh();

    int levelId = 0;
    int starId = 0;
    engine::WeakRef<engine::Text> numberText_;
};

}  // namespace frimble
