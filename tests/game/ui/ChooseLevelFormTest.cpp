// The level select list in a launched game, opened by its id: pages of ten levels cut from the star
// list, each page open or locked with its tip, each level with its stars or its lock; a page opens
// when the star total reaches its threshold; choosing a level makes it the current one.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "game/progress/StarComponent.h"
#include "game/run/LevelComponent.h"
#include "game/run/SettleComponent.h"
#include "game/shell/Constant.h"
#include "game/ui/CommonButton.h"
#include "game/ui/levels/ChooseLevelForm.h"
#include "game/ui/levels/LevelCellView.h"
#include "game/ui/levels/LevelRowCellView.h"
#include "game/ui/levels/LevelScrollerController.h"
#include "tests/game/ui/OpenedFormFixture.h"

using namespace frimble;
using namespace frimble::formtest;

namespace {

// Stars needed to open each page, by page index: page 0 needs none and page 2 needs 20. Pages
// beyond the ninth take the last value, 80.
constexpr int kThresholds[] = {0, 10, 20, 30, 40, 50, 60, 70, 80};

// Fills up the given star counts with -1, which marks a locked level, while 0 is an open level
// without stars. Locked(30, {3, 2, 0}) gives 3, 2, 0 and then 27 times -1. A list longer than
// count would be cut.
std::vector<int> Locked(size_t count, std::vector<int> first) {
    first.resize(count, -1);
    return first;
}

class ChooseLevelFormTest : public OpenedFormTest {
protected:
    // Gives the component's own list, not a copy, so a test can replace it whole. Launch() comes
    // first, and the form is opened after the list is set so that it shows the new values.
    static std::vector<int>& Stars() { return GameEntry::Star.Get()->starGroup; }
    ChooseLevelForm* OpenList() { return Open<ChooseLevelForm>(UIFormId::ChooseLevelForm); }
    static engine::ScrollList& List(ChooseLevelForm& form) {
        return *form.levelScrollerController.Get()->scrollList.Get();
    }
    // The view of page `page`, scrolled into view.
    static LevelCellView* Page(ChooseLevelForm& form, int page) {
        // Only visible cells can be looked up, so the list is scrolled to the page's offset first.
        // The result is null if the page has no visible view or its view is of another type, and
        // tests assert it where they ask for a new page.
        engine::ScrollList& list = List(form);
        list.SetScrollPosition(list.GetCellOffset(page));
        return dynamic_cast<LevelCellView*>(list.GetVisibleCellView(page));
    }
    // A null transform counts as inactive. The flag is the object's own, so Row() asks about the
    // star object before it looks at the children.
    static bool Active(engine::Transform* t) { return t && t->gameObject().activeSelf(); }
    static engine::Transform* Child(engine::Transform* t, int index) { return t->GetChild(index); }
    // What a page's tip shows: "open <text>" or "locked <text>".
    static std::string Tip(LevelCellView& page) {
        // Child 0 is the tip of an open page and child 1 that of a locked one, each with its text
        // in its own child 1. The prefix comes from which of them is active, so a comparison
        // covers both the state and the wording.
        engine::Transform* tip = page.tip.Get();
        const bool open = Active(Child(tip, 0));
        EXPECT_NE(open, Active(Child(tip, 1))) << "one tip at a time";
        engine::Transform* shown = Child(tip, open ? 0 : 1);
        return std::string(open ? "open " : "locked ") +
               Child(shown, 1)->gameObject().GetComponent<engine::Text>()->text;
    }
    // What a level row shows: its earned stars as "*", "lock" or its number.
    static std::string Row(LevelRowCellView& row) {
        // A lock needs all three: the mask on, the lock picture on and the number off. A row
        // switched only halfway falls through and is reported by its number, so it fails the
        // comparison with "lock".
        if (Active(row.mask.Get()) && Active(Child(row.value.Get(), 1)) && !Active(Child(row.value.Get(), 0)))
            return "lock";
        // Each child of star has a child 1 that is active when that star is earned. The stars are
        // counted without regard to position.
        std::string earned;
        if (Active(row.star.Get()))
            for (int i = 0; i < 3; ++i)
                if (Active(Child(Child(row.star.Get(), i), 1)))
                    earned += "*";
        // The number comes first: level 1 with three stars reads "1***" and level 3 with none
        // reads "3".
        return Child(row.value.Get(), 0)->gameObject().GetComponent<engine::Text>()->text + earned;
    }
};

}  // namespace

TEST_F(ChooseLevelFormTest, TheStarListIsCutIntoPagesOfTenWithTheirThresholds) {
    struct Case {
        const char* what;
        size_t levels;
        size_t pages;
        size_t lastPageLevels;
        int lastThreshold;
    };
    // A started ten makes a page: 25 levels give 3 pages with 5 on the last, whose index 2 has the
    // threshold 20. With 100 levels the last page has index 9, one past the end of the thresholds,
    // and takes 80.
    for (const Case& c : {Case{"three whole pages", 30, 3, 10, 20}, Case{"a partial last page", 25, 3, 5, 20},
                          Case{"past the last threshold", 100, 10, 10, 80}, Case{"one level", 1, 1, 1, 0},
                          Case{"no level", 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.what);
        std::vector<int> stars(c.levels, -1);
        const auto pages = LevelScrollerController::MakePages(stars, kThresholds);
        ASSERT_EQ(pages.size(), c.pages);
        // An empty vector has no back(), so the case without levels ends here.
        if (pages.empty())
            continue;
        const LevelCellData& last = pages.back();
        EXPECT_EQ(last.levelGroup.size(), c.lastPageLevels);
        EXPECT_EQ(last.starIdGroup.size(), c.lastPageLevels);
        // Levels are numbered from 1, so the last of three pages starts at 10 * 2 + 1 = 21.
        EXPECT_EQ(last.levelGroup.front(), static_cast<int>(10 * (c.pages - 1) + 1));
        EXPECT_EQ(last.unlockedCount, c.lastThreshold);
    }
}

TEST_F(ChooseLevelFormTest, PagesShowTheirTipsAndLevelsTheirStarsOrLocks) {
    Launch();
    Stars() = Locked(30, {3, 2, 0});
    ChooseLevelForm* form = OpenList();
    ASSERT_TRUE(form);
    // 3 + 2 + 0 = 5 stars out of 30 levels times 3. The -1 of a locked level is not added, or the
    // sum would be negative.
    EXPECT_EQ(form->starText.Get()->text, "5/90");
    EXPECT_EQ(List(*form).numberOfCells(), 3);
    LevelCellView* first = Page(*form, 0);
    ASSERT_TRUE(first);
    // The page's tip counts its own levels only, ten times 3 stars, which is why it says 30 where
    // the form says 90.
    EXPECT_EQ(Tip(*first), "open 5/30");
    std::vector<std::string> rows;
    for (const auto& row : first->levelRowCellViewGroup)
        rows.push_back(Row(*row.Get()));
    EXPECT_EQ(rows, (std::vector<std::string>{"1***", "2**", "3", "lock", "lock", "lock", "lock", "lock",
                                              "lock", "lock"}));
    // The 5 stars are below both thresholds, 10 and 20. A locked tip names the stars needed, not
    // those already earned.
    for (auto [page, tip] : {std::pair{1, "locked 10"}, std::pair{2, "locked 20"}}) {
        LevelCellView* view = Page(*form, page);
        ASSERT_TRUE(view) << page;
        EXPECT_EQ(Tip(*view), tip);
        EXPECT_EQ(Row(*view->levelRowCellViewGroup[0].Get()), "lock");
    }
}

TEST_F(ChooseLevelFormTest, APageIsLockedOneStarShortOfItsThresholdAndOpensAtExactlyTheStarsNeeded) {
    struct Case {
        int stars;
        const char* tip;
    };
    // With 1 star the total is 8 + 1 = 9, one short of 10; with 2 it is exactly 10, and reaching
    // the threshold is enough. The open tip then reads 0/30, as no level on that page has been
    // played.
    for (const Case& c : {Case{1, "locked 10"}, Case{2, "open 0/30"}}) {
        SCOPED_TRACE(c.stars);
        Launch();
        // 8 stars over levels 1 to 4; level 5 is played now.
        Stars() = Locked(30, {2, 2, 2, 2, 0});
        // The update below takes no arguments: the level played and its stars have to be in place
        // before it is called.
        GameEntry::Level.Get()->SetShowLevel(5);
        GameEntry::DataNode.Get()->SetData<framework::VarInt32>(Constant::DataNode::CurrentLevelStarCount,
                                                                c.stars);
        GameEntry::Star.Get()->SetCurrentLevelStarAndUpdateAllGroup();
        ChooseLevelForm* form = OpenList();
        ASSERT_TRUE(form);
        LevelCellView* second = Page(*form, 1);
        ASSERT_TRUE(second);
        EXPECT_EQ(Tip(*second), c.tip);
        // Index 5 is level 6, which was -1 before the update. Showing "6" without a star means it
        // is now open at 0, also when the second page stays locked.
        EXPECT_EQ(Row(*Page(*form, 0)->levelRowCellViewGroup[5].Get()), "6")
            << "the next level opens either way";
    }
}

TEST_F(ChooseLevelFormTest, ALevelsButtonMakesItTheCurrentLevelAndAsksTheMenuProcedureToStart) {
    Launch();
    Stars() = Locked(30, {3, 2, 0});
    ChooseLevelForm* form = OpenList();
    ASSERT_TRUE(form);
    // Index 2 is level 3, open but without stars, so it can be chosen.
    LevelRowCellView* third = Page(*form, 0)->levelRowCellViewGroup[2].Get();
    engine::Log::Capture log;
    third->chooseButton.Get()->m_OnClick.Invoke();
    // The choice is made and stored even though the request to start is turned down with an error,
    // because the main procedure is current.
    EXPECT_EQ(GameEntry::Level.Get()->ShowPlayerLevel(), 3);
    EXPECT_EQ(Stored()[Constant::Setting::GameLevel], 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "needs the menu procedure to be current"))
        << "the list is over the main scene";
    // Thirty steps give a change of procedure time to show if one had been set off by the click.
    game->Step(30);
    EXPECT_EQ(game->Procedure(), "ProcedureMain");

    // While the menu procedure is current the request goes through.
    ASSERT_TRUE(form->OnButtonClick("OnBackButtonClick"));
    EXPECT_FALSE(IsOpen(UIFormId::ChooseLevelForm));
    SettleComponent::ChangeGameToMenuFromMain();
    // The procedure does not change within the call, so the test waits for it, for at most 60
    // steps.
    ASSERT_TRUE(game->StepUntil([&] { return game->Procedure() == "ProcedureMenu"; }, 60));
    // A capture of its own, since the first one already holds the error this check must not find.
    engine::Log::Capture menuLog;
    // The row was fetched before the list closed and is called directly, so this relies on the
    // form's objects outliving the close.
    third->OnChooseLevelButtonClick();
    EXPECT_FALSE(menuLog.Contains(engine::LogLevel::Error, "needs the menu procedure"));
    ASSERT_TRUE(game->ReachMenu());
    EXPECT_EQ(GameEntry::Level.Get()->ShowPlayerLevel(), 3);
}
