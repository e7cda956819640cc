// The progress screen of a resource update (not a form: it has no form id and is made from its
// template by the update procedure): a bar that shows the part downloaded and a line of text that
// says how far along the update is.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace frimble {

class UpdateResourceForm final : public engine::Behaviour {
public:
    UpdateResourceForm() { SetFrameMessages(0); }

    // Where the screen's template is.
    static constexpr const char* kTemplateAsset =
        "Assets/GameMain/Resources_Release/UI/UIForms/UpdateResourceForm.template";

    engine::WeakRef<engine::Text> m_DescriptionText;
    engine::WeakRef<engine::Slider> m_ProgressSlider;

    // `progress` from 0 to 1 goes to the bar, `description` to the text.
    void SetProgress(float progress, const std::string& description);
};

}  // namespace frimble
