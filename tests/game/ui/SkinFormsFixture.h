// A started game for the skin forms: a launch with a chosen advert network up to the interactive
// menu, and lookups of the skin reward form, the skin shop, its grid's cells and the skin previews
// that are shown.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "game/progress/CoinComponent.h"
#include "game/progress/SkinComponent.h"
#include "game/progress/entities/SkinDisplay.h"
#include "game/services/SDKComponent.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/ChooseSkinForm.h"
#include "game/ui/SkinCellView.h"
#include "game/ui/SkinRowCellView.h"
#include "game/ui/SkinScrollerController.h"
#include "game/ui/SplashComponent.h"
#include "game/ui/UnlockSkinForm.h"
#include "tests/game/procedures/GameFlowFixture.h"

namespace frimble::flowtest {

inline constexpr const char* kAdvertPlaysToTheEnd = R"({"loadSeconds": 0, "advertSeconds": 0.5})";
inline constexpr const char* kNoAdvert = R"({"loadFailRate": 1})";

class SkinFormsTest : public GameFlowTest {
protected:
    // Up to an interactive menu, the advert network behaving as `adverts` says, over the shipped
    // assets or, with `tables`, with those tables replaced (name to text).
    void Launch(const std::string& adverts = kAdvertPlaysToTheEnd,
                const std::map<std::string, std::string>& tables = {}) {
        for (const auto& [name, text] : tables)
            overlay.Write(AssetUtility::GetDataTableAsset(name, false), text);
        LaunchToMenu(adverts, tables.empty() ? std::filesystem::path() : overlay.path());
        ui = GameEntry::UI.Get();
    }
    static SkinComponent& Skins() { return *GameEntry::Skin.Get(); }
    static CoinComponent& Coins() { return *GameEntry::Coin.Get(); }

    UnlockSkinForm* RewardForm() const {
        return dynamic_cast<UnlockSkinForm*>(UIExtension::GetUIForm(*ui, UIFormId::UnlockSkinForm));
    }
    ChooseSkinForm* Shop() const {
        return dynamic_cast<ChooseSkinForm*>(UIExtension::GetUIForm(*ui, UIFormId::ChooseSkinForm));
    }
    // Opens the skin reward form by itself (as the star form does: no user data), past its fade-in
    // and the preview's delay.
    UnlockSkinForm* OpenRewardForm() {
        EXPECT_TRUE(UIExtension::OpenUIForm(*ui, UIFormId::UnlockSkinForm));
        EXPECT_TRUE(game->StepUntil([&] { return RewardForm() != nullptr; }, 30));
        game->Step(30);
        return RewardForm();
    }
    // Opens the shop from the menu's skin button, past its fade-in.
    ChooseSkinForm* OpenShop() {
        game->Tap(84 * 0.75f, 370 * 0.75f);
        EXPECT_TRUE(game->StepUntil([&] { return Shop() != nullptr; }, 30));
        game->Step(25);
        return Shop();
    }
    SkinScrollerController& Grid() const { return *Shop()->scrollerController.Get(); }
    engine::ScrollList& List() const { return *Grid().scroller.Get(); }
    // The cell showing slot `slot`, when its row is in view.
    SkinRowCellView* Cell(int slot) const {
        auto* row = dynamic_cast<SkinCellView*>(List().GetVisibleCellView(slot / 3));
        return row ? row->rowCellViews[static_cast<size_t>(slot % 3)].Get() : nullptr;
    }
    static std::string Label(const SkinRowCellView& cell) { return cell.text.Get()->text; }
    static std::string SpriteOf(const engine::WeakRef<engine::Image>& image) {
        const engine::Image* i = image.Get();
        return i && i->sprite ? i->sprite->name : std::string();
    }

    // The skin previews shown now.
    static std::vector<SkinDisplay*> Previews() {
        std::vector<SkinDisplay*> previews;
        for (framework::Entity* entity : GameEntry::Entity.Get()->GetAllLoadedEntities())
            if (auto* display = dynamic_cast<SkinDisplay*>(entity->Logic()))
                previews.push_back(display);
        return previews;
    }
    static std::vector<std::string> SentNames() {
        std::vector<std::string> names;
        for (const auto& event : GameEntry::SDK.Get()->SentCustomEvents())
            names.push_back(event.missionName);
        return names;
    }

    engine::fixture::TempFolder overlay{"frimble-skin-tables-"};
    framework::UIComponent* ui = nullptr;
};

}  // namespace frimble::flowtest
