/*
 * Passes a progress value to a slider and a description to a text; if either is missing, the other
 * is still updated.
 */
#include "game/ui/UpdateResourceForm.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace frimble {

void UpdateResourceForm::SetProgress(float progress, const std::string& description) {
    if (engine::Slider* slider = m_ProgressSlider.Get())
        slider->set_value(progress);
    if (engine::Text* text = m_DescriptionText.Get())
        text->text = description;
}

}  // namespace frimble
