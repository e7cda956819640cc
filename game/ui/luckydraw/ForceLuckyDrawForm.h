// A prompt whose one button leads to the lucky draw: it opens the draw and closes itself at once.
#pragma once

#include <string_view>

#include "game/ui/BaseForm.h"

namespace frimble {

class ForceLuckyDrawForm final : public BaseForm {
public:
    void OnPrizeButtonClick();
    bool OnButtonClick(std::string_view handler) override;
};

}  // namespace frimble
