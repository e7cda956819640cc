// A plain text in its rect. The string goes to the backend as it is: rich tags such as the inline
// sprite <sprite=0> are the backend's to render.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text final : public Graphic {
public:
    std::string text;
    float fontSize = 32.0f;  // canvas units
    TextAlign alignment = TextAlign::UpperLeft;
    bool wrap = true;  // wrap at the rect's width, else one line per line break

    void PopulateDraw(UiDrawContext& context) const override;
};

}  // namespace engine
