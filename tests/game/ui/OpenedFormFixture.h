// A launched game up to its interactive menu, with an advert network that behaves as the test says,
// in which a form is opened by its id (as the forms no flow reaches are) and read back.
#pragma once

#include <filesystem>
#include <string>

#include "framework/ui/UIComponent.h"
#include "game/progress/CoinComponent.h"
#include "game/progress/StockComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ui/UIExtension.h"
#include "tests/game/ui/RunFormsFixture.h"

namespace frimble::formtest {

using flowtest::kPlaysToTheEnd;
inline constexpr const char* kNeverReady = R"({"loadFailRate": 1})";
inline constexpr const char* kClosedEarly =
    R"({"loadSeconds": 0, "advertSeconds": 0.5, "closeEarlyRate": 1})";

class OpenedFormTest : public flowtest::GameFlowTest {
protected:
    // A launch up to the interactive menu; `fresh`: a first launch, nothing stored from an earlier
    // one.
    void Launch(const std::string& adverts = kPlaysToTheEnd, bool fresh = true) {
        if (fresh) {
            std::filesystem::remove(data.path() / "settings.json");
            std::filesystem::remove(data.path() / "settings.json.bak");
        }
        ASSERT_NO_FATAL_FAILURE(LaunchToMenu(adverts));
        ui = GameEntry::UI.Get();
    }
    // Opens the form of `id` and steps until its logic is shown and faded in; null when it never is.
    template <class TForm>
    TForm* Open(UIFormId id) {
        if (!UIExtension::OpenUIForm(*ui, id))
            return nullptr;
        TForm* form = nullptr;
        game->StepUntil(
            [&] { return (form = dynamic_cast<TForm*>(UIExtension::GetUIForm(*ui, id))) != nullptr; }, 60);
        game->Step(20);
        return form;
    }
    bool IsOpen(UIFormId id) const { return UIExtension::GetUIForm(*ui, id) != nullptr; }
    static int Wallet() { return GameEntry::Coin.Get()->GetAllCoin(); }
    static int Hints() { return GameEntry::Stock.Get()->GetHintCount(); }

    framework::UIComponent* ui = nullptr;
};

}  // namespace frimble::formtest
