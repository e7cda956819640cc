// The hidden test panel: opens the framework's debugger, shows the advert mediation debugger, and
// moves the level and the wallet by the amounts bound to its buttons in the layout. A button binds
// its amount in its handler's name, as "OnChangeLevelButtonClick(-1)" or "OnChangeCoinButtonClick(1000)".
#pragma once

#include <optional>
#include <string_view>

#include "game/ui/BaseForm.h"

namespace frimble {

class DebugForm final : public BaseForm {
public:
    void OnCloseButtonClick() { Close(); }
    // The framework's debugger shows (its active window flag).
    void OnLogFormButtonClick();
    void OnMediationDebugButtonClick();
    // The shown level moves by `changeValue` and is stored at once; it never goes below level 1.
    void OnChangeLevelButtonClick(int changeValue);
    // A negative amount lowers the wallet, with no lower bound.
    void OnChangeCoinButtonClick(int changeValue);
    bool OnButtonClick(std::string_view handler) override;

    // "Name(12)" gives "Name" and 12; a name without a well-formed decimal argument gives none.
    struct BoundCall {
        std::string_view name;
        std::optional<int> argument;
    };
    static BoundCall ParseHandler(std::string_view handler);
};

}  // namespace frimble
