// The meter the finish eater fills with its score at the end of a won run: a bar whose fill is the
// value, and three faces that turn from unhappy to happy as the value passes 0.1, 0.5 and 1. The face
// level is kept by the instance from one opening to the next.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/run/finish/EmojiMeter.h"
#include "game/ui/BaseForm.h"

namespace engine {
class Image;
}

namespace frimble {

class EmojiSliderForm final : public BaseForm, public IEmojiSlider {
public:
    engine::WeakRef<engine::Image> emojiSlider;
    // The three faces, left to right.
    std::vector<engine::WeakRef<engine::Image>> emojiGroup;

    // The face level of a value: 0 below 0.1, 1 below 0.5, 2 below 1, else 3.
    static int LevelOf(float value);
    // The sprite of each face at a level.
    static const std::array<std::string, 3>& FacesOf(int level);

    // Fills the bar with `value`; redraws the faces when the level changes.
    void SetValue(float value) override;
    void SetLevel(int value);
    int Level() const { return level; }
    // Back to level 0 (redrawn when it was not) and an empty bar.
    void Init();

private:
    void RefreshEmoji();

    int level = 0;
};

}  // namespace frimble
