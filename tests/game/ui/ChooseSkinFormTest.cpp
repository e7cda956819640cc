// The skin shop in a started game: the grid in shop order with the worn skin selected, buying
// with exactly enough coins, one coin short or an owned skin, each tab wearing its own family, the
// last row's empty cells, the preview of the worn skin and the announcement on close.
#include <map>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/event/EventComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/events/CustomEventArgs.h"
#include "tests/game/ui/SkinFormsFixture.h"

using namespace frimble;
using namespace frimble::flowtest;

namespace {

using ButtonState = ChooseSkinForm::ButtonState;

// The centre of the grid's first row in window pixels: the list's top is 44 canvas units below
// the middle of the screen and its rows are 226.3 high; the cells stand 205 apart.
constexpr float kFirstRowY = 480 + (44 + 226.3f / 2) * 0.75f;
// Column 1 is the middle one and stands at x = 270. A canvas unit is 0.75 pixels, so neighbours
// are 205 × 0.75 = 153.75 pixels away: column 0 lies at 116.25 and column 2 at 423.75.
constexpr float CellX(int column) {
    return 270 + (column - 1) * 205 * 0.75f;
}

class ChooseSkinFormTest : public SkinFormsTest {
protected:
    // Returning the whole list lets a comparison with a one-element vector check two things at
    // once: which skin is previewed, and that no second preview is left standing beside it.
    std::vector<int> PreviewTypes() const {
        std::vector<int> types;
        for (SkinDisplay* preview : Previews())
            types.push_back(preview->Data()->TypeId());
        return types;
    }
    // Slots are zero-based positions in the grid data, not skin ids. An entry can be null where
    // the shop has no skin for a place, so it is tested before it is read. A second selected skin
    // would show up as a second number.
    std::vector<int> SelectedSlots() const {
        std::vector<int> slots;
        for (size_t i = 0; i < Grid().DataGroup().size(); ++i)
            if (Grid().DataGroup()[i] && Grid().DataGroup()[i]->Selected())
                slots.push_back(static_cast<int>(i));
        return slots;
    }
    // Reads the label on the form and not the wallet; the two differ for a frame after a payment,
    // which the tests rely on to tell them apart.
    std::string CoinText() const { return Shop()->coinText.Get()->text; }
    // A cell counts as shown when it is fully opaque and also takes taps. One without a canvas
    // group counts as hidden, so a missing component fails the checks that expect a visible cell.
    static bool Shown(const SkinRowCellView& cell) {
        const auto* group = cell.gameObject().GetComponent<engine::CanvasGroup>();
        return group && group->alpha() == 1 && group->blocksRaycasts;
    }
};

}  // namespace

TEST_F(ChooseSkinFormTest, TheShopOpensOnTheConeGridWithTheWornConeSelectedAndItsPreview) {
    Launch();
    Coins().SetAllCoin(450);
    // Owning cone 3 without wearing it gives the grid a card in the owned state. The worn index is
    // then set to 1 explicitly, so the expected selection does not depend on what unlocking does
    // to it.
    Skins().UnlockFrimbleLower(3);
    Skins().SetFrimbleLowerCurrentIndex(1);
    ChooseSkinForm* shop = OpenShop();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->State(), ButtonState::Lower);
    EXPECT_EQ(CoinText(), "450");
    ASSERT_EQ(Grid().DataGroup().size(), 9u);
    EXPECT_EQ(List().numberOfCells(), 3);
    EXPECT_EQ(SelectedSlots(), std::vector<int>{0});
    struct Expect {
        int slot;
        std::string label, card, icon;
    };
    // The four slots cover the three looks of a card: worn (pifu1), owned but not worn (pifu2) and
    // still for sale (pifu3, with the locked icon and the price as label). Slot 8 is the last cell
    // of the last row, so the far end of the list is checked as well.
    for (const Expect& e : {Expect{0, "SELECTED", "pifu1", "skin_lower_01"},
                            Expect{1, "<sprite=0> 300", "pifu3", "skin_lower_02_lock"},
                            Expect{2, "USE", "pifu2", "skin_lower_03"},
                            Expect{8, "<sprite=0> 2400", "pifu3", "skin_lower_09_lock"}}) {
        SCOPED_TRACE(e.slot);
        SkinRowCellView* cell = Cell(e.slot);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->Data()->skinId, e.slot + 1);
        EXPECT_EQ(Label(*cell), e.label);
        EXPECT_EQ(SpriteOf(cell->bg), e.card);
        EXPECT_EQ(SpriteOf(cell->skinIcon), e.icon);
    }
    // Cell views are counted by row, three skins each, so view 1 is the second row and holds slots
    // 3 to 5.
    EXPECT_EQ(List().GetVisibleCellView(1)->gameObject().name(), "Cell 3 to 5");
    EXPECT_EQ(PreviewTypes(), std::vector<int>{21301});
    EXPECT_FLOAT_EQ(Previews()[0]->CachedTransform().localScale().z, ChooseSkinForm::kPreviewScale);
}

TEST_F(ChooseSkinFormTest, BuyingTakesExactlyThePriceAndIsRefusedOneCoinShort) {
    struct Case {
        int wallet;
        bool bought;
    };
    // One coin short first: it stores nothing, so the second launch starts from the same store.
    for (const Case& c : {Case{299, false}, Case{300, true}}) {
        SCOPED_TRACE(c.wallet);
        Launch();
        Coins().SetAllCoin(c.wallet);
        ChooseSkinForm* shop = OpenShop();
        ASSERT_TRUE(shop);
        // Taken after the wallet is set and the shop is open, so the later comparison sees just
        // what the tap changed.
        const nlohmann::json before = Stored();
        // A tap in window pixels goes through the hit test and the cell's own button, unlike the
        // tests that call OnSelected directly.
        game->Tap(CellX(1), kFirstRowY);  // cone 2, 300 coins
        game->Step();
        SkinRowCellView* cell = Cell(1);
        EXPECT_EQ(Skins().IsFrimbleLowerUnlocked(2), c.bought);
        EXPECT_EQ(Skins().GetFrimbleLowerCurrentIndex(), c.bought ? 2 : 1);
        // With 300 coins the price leaves 300 − 300 = 0, so a wallet equal to the price is enough.
        // With 299 the wallet must come back untouched.
        EXPECT_EQ(Coins().GetAllCoin(), c.bought ? 0 : c.wallet);
        EXPECT_EQ(Label(*cell), c.bought ? "SELECTED" : "<sprite=0> 300");
        EXPECT_EQ(SelectedSlots(), std::vector<int>{c.bought ? 1 : 0});
        // The coin label and the preview are read after a few more frames, because the label waits
        // for the coin event and lags behind the wallet.
        game->Step(5);
        EXPECT_EQ(CoinText(), std::to_string(c.bought ? 0 : c.wallet));
        EXPECT_EQ(PreviewTypes(), std::vector<int>{c.bought ? 21302 : 21301});
        if (c.bought) {
            EXPECT_EQ(Stored()[Constant::Setting::GameCoin], 0);
            // The owned ids are stored as one string holding a list, while the coins and the worn
            // id are stored as plain numbers.
            EXPECT_EQ(Stored()[Constant::Setting::SkinFrimbleLowerUnlockedIndexGroup], "[1,2]");
            EXPECT_EQ(Stored()[Constant::Setting::SkinFrimbleLowerCurrentId], 2);
        } else {
            EXPECT_EQ(Stored(), before) << "nothing is stored one coin short";
        }
    }
}

TEST_F(ChooseSkinFormTest, APurchaseIsPaidAFrameLaterAndTheCoinTextFollowsTheCoinEvent) {
    Launch();
    Coins().SetAllCoin(1000);
    ASSERT_TRUE(OpenShop());
    // No frame runs between this call and the checks below, so they see what the selection does by
    // itself: ownership and wearing change at once while the wallet keeps its 1000 coins.
    Cell(1)->OnSelected();
    EXPECT_TRUE(Cell(1)->Data()->isUnlocked) << "marked owned at once";
    EXPECT_EQ(Skins().GetFrimbleLowerCurrentIndex(), 2) << "and worn";
    EXPECT_EQ(Coins().GetAllCoin(), 1000);
    Cell(1)->OnSelected();  // a second tap while the purchase waits only selects it again
    // The first frame takes the payment, 1000 − 300 = 700, and the second one dispatches the event
    // that refreshes the label. Merging the two steps would hide that order.
    game->Step();
    EXPECT_EQ(Coins().GetAllCoin(), 700);
    EXPECT_EQ(CoinText(), "1000") << "until the coin event is dispatched";
    game->Step();
    EXPECT_EQ(CoinText(), "700");
    // The second tap above could have queued another payment. Three further frames give it time to
    // show, as a wallet of 400.
    game->Step(3);
    EXPECT_EQ(Coins().GetAllCoin(), 700) << "paid once";
    EXPECT_EQ(Skins().frimbleLower.unlockedIndexGroup, (std::vector<int>{1, 2}));
}

TEST_F(ChooseSkinFormTest, AnOwnedSkinIsWornForNothingWhicheverPartOfItsCellIsTapped) {
    Launch();
    Coins().SetAllCoin(5000);
    Skins().UnlockFrimbleLower(3);
    Skins().SetFrimbleLowerCurrentIndex(1);
    ASSERT_TRUE(OpenShop());
    // OnUnlock is the price label's handler. On a skin that is already owned it has to behave like
    // a selection: slot 2 is cone 3, which becomes worn without touching the 5000 coins.
    Cell(2)->OnUnlock();  // the label of an owned skin
    game->Step(3);
    EXPECT_EQ(Skins().GetFrimbleLowerCurrentIndex(), 3);
    EXPECT_EQ(Coins().GetAllCoin(), 5000);
    // The list also shows that wearing an owned skin does not add its id a second time.
    EXPECT_EQ(Skins().frimbleLower.unlockedIndexGroup, (std::vector<int>{1, 3}));
    Cell(0)->OnSelected();
    Cell(0)->OnSelected();  // the worn skin again: nothing changes
    game->Step(3);
    EXPECT_EQ(Skins().GetFrimbleLowerCurrentIndex(), 1);
    EXPECT_EQ(SelectedSlots(), std::vector<int>{0});
    EXPECT_EQ(PreviewTypes(), std::vector<int>{21301});
    EXPECT_EQ(Coins().GetAllCoin(), 5000);
}

TEST_F(ChooseSkinFormTest, TwoPurchasesInQuickSuccessionNeverSpendCoinsThePlayerDoesNotHave) {
    Launch();
    Coins().SetAllCoin(700);  // enough for cone 2 (300) or cone 3 (600), not both
    ASSERT_TRUE(OpenShop());
    // Neither purchase is paid before the next frame, so the second one is still judged against
    // the full 700 coins.
    Cell(1)->OnSelected();
    Cell(2)->OnSelected();  // the wallet still shows 700: cone 3 is marked owned and worn too
    EXPECT_EQ(Skins().GetFrimbleLowerCurrentIndex(), 3);
    // The payments are settled in the order of the taps: 700 − 300 = 400 for cone 2, then 600 for
    // cone 3 is more than the 400 left and is refused.
    game->Step(5);
    EXPECT_EQ(Coins().GetAllCoin(), 400);
    EXPECT_EQ(Skins().frimbleLower.unlockedIndexGroup, (std::vector<int>{1, 2}));
    EXPECT_FALSE(Cell(2)->Data()->isUnlocked) << "the purchase that could not be paid is undone";
    EXPECT_EQ(Label(*Cell(2)), "<sprite=0> 600");
    // The worn skin went from 1 to 2 to 3, and the refusal steps back to 2, not to the cone worn
    // when the shop opened. The stored id, the selected slot and the preview must follow the same
    // way back.
    EXPECT_EQ(Skins().GetFrimbleLowerCurrentIndex(), 2) << "the skin worn before it comes back";
    EXPECT_EQ(Stored()[Constant::Setting::SkinFrimbleLowerCurrentId], 2);
    EXPECT_EQ(SelectedSlots(), std::vector<int>{1});
    EXPECT_EQ(PreviewTypes(), std::vector<int>{21302});
}

TEST_F(ChooseSkinFormTest, EachTabWearsItsOwnFamilyAndClosingAnnouncesBoth) {
    Launch();
    Skins().UnlockFrimbleLower(2);
    Skins().UnlockFrimbleUpper(4);
    Skins().SetFrimbleLowerCurrentIndex(1);
    // Both families get a known worn skin before the shop opens, so a tab that wrote to the wrong
    // family would change a number checked below.
    Skins().SetFrimbleUpperCurrentIndex(3);
    ChooseSkinForm* shop = OpenShop();
    ASSERT_TRUE(shop);
    Cell(1)->OnSelected();
    game->Step(3);
    EXPECT_EQ(Skins().GetFrimbleLowerCurrentIndex(), 2);
    EXPECT_EQ(PreviewTypes(), std::vector<int>{21302}) << "the previous preview is hidden";

    shop->OnUpperButtonClick();
    game->Step(3);
    EXPECT_EQ(shop->State(), ButtonState::Upper);
    std::vector<std::string> theme;
    // The images are compared by sprite name and in order, so one image that kept the other tab's
    // colours fails the comparison.
    for (const auto& image : shop->changeImageGroup)
        theme.push_back(SpriteOf(image));
    EXPECT_EQ(theme, (std::vector<std::string>{"bg_b", "deng_b", "deng_b", "tai_b", "k_b"}));
    ASSERT_EQ(Grid().DataGroup().size(), 6u);
    EXPECT_EQ(Grid().DataGroup()[0]->skinId, 2) << "top ids start at 2";
    // Slot and id differ by two on this tab: ids start at 2 and slots at 0, so top 3 sits in slot
    // 1 and the tap on slot 2 below wears top 4.
    EXPECT_EQ(SelectedSlots(), std::vector<int>{1}) << "top 3 is worn";
    EXPECT_EQ(PreviewTypes(), std::vector<int>{21403});
    Cell(2)->OnSelected();
    game->Step(3);
    EXPECT_EQ(Skins().GetFrimbleUpperCurrentIndex(), 4);
    EXPECT_EQ(Skins().GetFrimbleLowerCurrentIndex(), 2) << "the cone tab's skin stays";

    shop->OnLowerButtonClick();
    game->Step(3);
    EXPECT_EQ(SelectedSlots(), std::vector<int>{1});
    EXPECT_EQ(PreviewTypes(), std::vector<int>{21302});
    // The form is left on the top tab on purpose, because the reopening at the end checks which
    // parts of that state survive a close.
    shop->OnUpperButtonClick();
    game->Step(3);

    std::vector<std::pair<CustomEventId, int>> heard;
    // Subscribed after all the selections, so what is heard comes from the close and not from
    // trying on skins. The subscription by this event id is also what makes the cast in the
    // handler valid.
    GameEntry::Event.Get()->Subscribe(CustomEventArgs<int>::EventId(),
                                      [&](const framework::ObjectRef&, const framework::EventArgs& e) {
                                          const auto& args = static_cast<const CustomEventArgs<int>&>(e);
                                          heard.emplace_back(args.CustomId, args.Value);
                                      });
    shop->OnCloseButtonClick();
    game->Step(30);
    // The order counts as well as the values: the cone is announced first, then the top, each with
    // the id worn at the end.
    EXPECT_EQ(heard,
              (std::vector<std::pair<CustomEventId, int>>{{CustomEventId::ChangeSkinFrimbleLower, 2},
                                                          {CustomEventId::ChangeSkinFrimbleUpper, 4}}));
    EXPECT_FALSE(game->HasForm("ChooseSkinForm"));
    EXPECT_TRUE(Previews().empty());

    // Opened again, the same form shows the cone grid in the colours of the tab it was left on.
    shop = OpenShop();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->State(), ButtonState::Lower);
    EXPECT_EQ(Grid().DataGroup()[0]->skinId, 1);
    EXPECT_EQ(SpriteOf(shop->changeImageGroup[0]), "bg_b");
    EXPECT_EQ(PreviewTypes(), std::vector<int>{21302});
}

TEST_F(ChooseSkinFormTest, TheLastRowShowsOnlyTheSkinsThatAreLeftInShopOrder) {
    // Seven cones numbered backwards in the shop, five tops: last rows of one and of two skins.
    std::string cones = "#\tcones\n";
    // The last column is the shop number, 8 − id, which reverses the order: cone 7 gets number 1
    // and slot 0, cone 1 gets number 7 and slot 6.
    for (int id = 1; id <= 7; ++id)
        cones += "\t" + std::to_string(id) + "\tcone\t" + std::to_string(id * 100) + "\t2030" +
                 std::to_string(id) + "\tskin_lower_0" + std::to_string(id) + "\tskin_lower_0" +
                 std::to_string(id) + "_lock\ts\ts\t2130" + std::to_string(id) + "\t" +
                 std::to_string(8 - id) + "\n";
    std::string tops = "#\ttops\n";
    // Tops 2 to 6 get the shop numbers 1 to 5, so this tab keeps the order of the ids.
    for (int id = 2; id <= 6; ++id)
        tops += "\t" + std::to_string(id) + "\ttop\t100\t2040" + std::to_string(id) + "\tskin_upper_0" +
                std::to_string(id) + "\tskin_upper_0" + std::to_string(id) + "_lock\ts\ts\t2140" +
                std::to_string(id) + "\t" + std::to_string(id - 1) + "\n";
    Launch(kAdvertPlaysToTheEnd, {{"SkinFrimbleLower", cones}, {"SkinFrimbleUpper", tops}});
    ChooseSkinForm* shop = OpenShop();
    ASSERT_TRUE(shop);

    struct Tab {
        ButtonState state;
        int rows;
        std::vector<int> skinIds;  // by slot
    };
    // Seven skins need three rows, nine cells with two of them empty; five skins need two rows,
    // six cells with one empty.
    for (const Tab& tab :
         {Tab{ButtonState::Lower, 3, {7, 6, 5, 4, 3, 2, 1}}, Tab{ButtonState::Upper, 2, {2, 3, 4, 5, 6}}}) {
        SCOPED_TRACE(static_cast<int>(tab.state));
        if (tab.state == ButtonState::Upper)
            shop->OnUpperButtonClick();
        game->Step(2);
        EXPECT_EQ(List().numberOfCells(), tab.rows);
        const int skins = static_cast<int>(tab.skinIds.size());
        // The loop runs over whole rows and so reaches the empty places too. A cell object must
        // exist there, but hidden, and its data is read just for slots that hold a skin.
        for (int slot = 0; slot < tab.rows * 3; ++slot) {
            SCOPED_TRACE(slot);
            SkinRowCellView* cell = Cell(slot);
            ASSERT_TRUE(cell);
            EXPECT_EQ(Shown(*cell), slot < skins);
            if (slot < skins) {
                EXPECT_EQ(cell->Data()->skinId, tab.skinIds[static_cast<size_t>(slot)]);
            }
        }
    }
    // The worn cone 1 stands last in the shop: its slot is the selected one.
    shop->OnLowerButtonClick();
    EXPECT_EQ(SelectedSlots(), std::vector<int>{6});
    // A tap on an empty cell of the last row reaches nothing behind it.
    const int wallet = Coins().GetAllCoin();
    // Column 2 of the third row is slot 8, past the seven cones. The row starts 44 + 2 × 226.3 =
    // 496.6 units below the middle of the screen, so 538 units falls inside it.
    game->Tap(CellX(2), 480 + (38 + 500) * 0.75f);  // the visible top of the third row
    game->Step(3);
    EXPECT_EQ(Coins().GetAllCoin(), wallet);
    EXPECT_EQ(SelectedSlots(), std::vector<int>{6});
}

TEST_F(ChooseSkinFormTest, ASkinWhoseShopNumberIsTakenIsLeftOutOfTheGridAndSaidSo) {
    // Cone 3 repeats cone 2's shop number: slot 3 stays empty, the rest works as usual.
    std::string cones = "#\tcones\n";
    // Indexed by id − 1. Cones are read in the order of their ids, so cone 2 has taken number 2
    // when cone 3 asks for it.
    const int store[] = {1, 2, 2, 4};
    for (int id = 1; id <= 4; ++id)
        cones += "\t" + std::to_string(id) + "\tcone\t100\t2030" + std::to_string(id) + "\tskin_lower_0" +
                 std::to_string(id) + "\tskin_lower_0" + std::to_string(id) + "_lock\ts\ts\t2130" +
                 std::to_string(id) + "\t" + std::to_string(store[id - 1]) + "\n";
    Launch(kAdvertPlaysToTheEnd, {{"SkinFrimbleLower", cones}});
    // The capture has to be alive before the shop opens, since the message is written while the
    // grid is filled.
    engine::Log::Capture log;
    ChooseSkinForm* shop = OpenShop();
    ASSERT_TRUE(shop);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Skin 3 has no free place in the shop"));
    // The grid keeps four places: cone 4 stays at its own number and does not move up into the
    // gap.
    ASSERT_EQ(Grid().DataGroup().size(), 4u);
    EXPECT_FALSE(Grid().DataGroup()[2]) << "no skin in slot 3";
    EXPECT_FALSE(Shown(*Cell(2)));
    EXPECT_EQ(Cell(3)->Data()->skinId, 4);
    EXPECT_EQ(SelectedSlots(), std::vector<int>{0});
    // Buying beyond the gap shows that a tap still reaches the right skin: slot 3 is cone 4, and
    // 100 coins are enough for it.
    Coins().SetAllCoin(100);
    Cell(3)->OnSelected();
    game->Step(3);
    EXPECT_EQ(SelectedSlots(), std::vector<int>{3});
    EXPECT_TRUE(Skins().IsFrimbleLowerUnlocked(4));
}
