/*
 * Turns the handler strings of the test buttons into calls on the debugger, advert, level and coin
 * components. ParseHandler splits a string into a name and an optional number, and OnButtonClick
 * matches both before it calls anything. A component that is absent makes its button do nothing.
 */
#include "game/ui/DebugForm.h"

#include <algorithm>
#include <charconv>

#include "engine/scene/GameObject.h"
#include "framework/core/Log.h"
#include "framework/debugger/DebuggerComponent.h"
#include "game/progress/CoinComponent.h"
#include "game/run/LevelComponent.h"
#include "game/services/AdsComponent.h"
#include "game/services/MediationAds.h"
#include "game/shell/GameEntry.h"

namespace frimble {

// The returned name is a view into `handler`, so the result must not outlive that string.
DebugForm::BoundCall DebugForm::ParseHandler(std::string_view handler) {
    const size_t open = handler.find('(');
    // An empty handler has no '(' and leaves at the first test, which keeps back() from being
    // called on it. "Name(12" comes back whole as the name and so matches no handler.
    if (open == std::string_view::npos || handler.back() != ')')
        return {handler, std::nullopt};
    // For "OnChangeLevelButtonClick(-1)" the bracket is at 24 and the size is 28, so two
    // characters from 25 are taken: "-1".
    const std::string_view digits = handler.substr(open + 1, handler.size() - open - 2);
    int value = 0;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    // The whole text between the brackets must be one int: "", "12a", "+5" and a number too large
    // for int all give no argument.
    if (digits.empty() || ec != std::errc() || ptr != end)
        return {handler.substr(0, open), std::nullopt};
    return {handler.substr(0, open), value};
}

void DebugForm::OnLogFormButtonClick() {
    if (framework::DebuggerComponent* debugger = GameEntry::Debugger.Get())
        debugger->SetActiveWindow(true);
}

void DebugForm::OnMediationDebugButtonClick() {
    AdsComponent* ads = GameEntry::Ads.Get();
    MediationAds* mediation = ads ? ads->gameObject().GetComponentInChildren<MediationAds>(true) : nullptr;
    if (mediation)
        mediation->ShowMediationDebugger();
}

void DebugForm::OnChangeLevelButtonClick(int changeValue) {
    // From level 3 a change of -5 gives -2, which is raised to 1.
    if (LevelComponent* level = GameEntry::Level.Get())
        level->SetShowLevel(std::max(1, level->ShowPlayerLevel() + changeValue));
}

void DebugForm::OnChangeCoinButtonClick(int changeValue) {
    if (CoinComponent* coin = GameEntry::Coin.Get())
        coin->AddCoin(changeValue);
}

bool DebugForm::OnButtonClick(std::string_view handler) {
    const BoundCall call = ParseHandler(handler);
    // The presence of the argument is part of the match: "OnCloseButtonClick(1)" or a level change
    // without a number is refused with false.
    if (call.name == "OnCloseButtonClick" && !call.argument)
        OnCloseButtonClick();
    else if (call.name == "OnLogFormButtonClick" && !call.argument)
        OnLogFormButtonClick();
    else if (call.name == "OnMediationDebugButtonClick" && !call.argument)
        OnMediationDebugButtonClick();
    else if (call.name == "OnChangeLevelButtonClick" && call.argument)
        OnChangeLevelButtonClick(*call.argument);
    else if (call.name == "OnChangeCoinButtonClick" && call.argument)
        OnChangeCoinButtonClick(*call.argument);
    else
        return false;
    return true;
}

}  // namespace frimble
