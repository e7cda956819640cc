/*
 * Turns a score value into a bar fill and a set of three face sprites. `SetValue` sets the fill on
 * each call and passes the level from `LevelOf` to `SetLevel`, which redraws through
 * `RefreshEmoji` when the stored level differs.
 */
#include "game/ui/EmojiSliderForm.h"

#include "engine/ui/Image.h"
#include "game/shell/GameEntry.h"
#include "game/shell/SpriteAtlasComponent.h"

namespace frimble {

int EmojiSliderForm::LevelOf(float value) {
    // The bounds are exclusive: 0.1 is already level 1, 0.5 level 2 and 1.0 level 3.
    if (value < 0.1f)
        return 0;
    if (value < 0.5f)
        return 1;
    if (value < 1.0f)
        return 2;
    return 3;
}

const std::array<std::string, 3>& EmojiSliderForm::FacesOf(int level) {
    static const std::array<std::array<std::string, 3>, 4> faces{{
        {"emo1", "emo3", "emo5"},
        {"emo2", "emo3", "emo5"},
        {"emo2", "emo4", "emo5"},
        {"emo2", "emo4", "emo6"},
    }};
    // Levels out of range are clamped to the table, so -1 reads row 0 and 7 reads row 3.
    return faces[static_cast<size_t>(level < 0 ? 0 : level > 3 ? 3 : level)];
}

void EmojiSliderForm::SetValue(float value) {
    if (engine::Image* slider = emojiSlider.Get())
        slider->set_fillAmount(value);
    SetLevel(LevelOf(value));
}

void EmojiSliderForm::SetLevel(int value) {
    if (value == level)
        return;
    // Stored before the redraw, because `RefreshEmoji` reads `level`.
    level = value;
    RefreshEmoji();
}

void EmojiSliderForm::Init() {
    if (level != 0) {
        level = 0;
        RefreshEmoji();
    }
    if (engine::Image* slider = emojiSlider.Get())
        slider->set_fillAmount(0);
}

void EmojiSliderForm::RefreshEmoji() {
    SpriteAtlasComponent* atlas = GameEntry::SpriteAtlas.Get();
    if (!atlas)
        return;
    const std::array<std::string, 3>& faces = FacesOf(level);
    for (size_t i = 0; i < emojiGroup.size() && i < faces.size(); ++i)
        if (engine::Image* face = emojiGroup[i].Get())
            atlas->SetSprite(*face, faces[i]);
}

}  // namespace frimble
