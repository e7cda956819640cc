/*
 * Passes the string and its layout settings to the draw context, unless empty.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::PopulateDraw(UiDrawContext& context) const {
    if (text.empty())
        return;
    context.AddText(text, fontSize, alignment, wrap);
}

}  // namespace engine
