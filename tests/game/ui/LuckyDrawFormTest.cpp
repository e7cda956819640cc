// The lucky draw in a launched game, opened by its id: the segment the wheel stops under pays its
// prize at once (saved) and counts up on its counter; the first spin is free and every later one
// needs a rewarded advert played to the end; one seed gives one spin; the prompt leads to the draw.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "game/shell/Constant.h"
#include "game/ui/luckydraw/ForceLuckyDrawForm.h"
#include "game/ui/luckydraw/LuckyDrawForm.h"
#include "game/ui/luckydraw/Roulette.h"
#include "tests/game/ui/OpenedFormFixture.h"

using namespace frimble;
using namespace frimble::formtest;

namespace {

// Opens the draw in a launched game and follows a spin from button to payout. A press, or a
// completed advert, raises ClickCount and sets the wheel turning; when its speed is back at 0,
// OnSpinEnd turns the angle into a segment and ChoosePrize pays it, after which the counters run
// up and the buttons return. Tests enter this chain at different points: by pressing buttons, by
// setting the angle and calling OnSpinEnd, by calling ChoosePrize with a segment, or by calling
// the advert callback. Waits are counted in frames, 60 to a second.
class LuckyDrawFormTest : public OpenedFormTest {
protected:
    LuckyDrawForm* OpenDraw() { return Open<LuckyDrawForm>(UIFormId::LuckyDrawForm); }
    static Roulette& Wheel(LuckyDrawForm& form) { return *form.roulette.Get(); }
    // Turns the wheel without a spin, so a test can choose the segment that OnSpinEnd will find,
    // or give several spins the same start.
    static void SetWheelAngle(LuckyDrawForm& form, float z) {
        Wheel(form).transform().set_localEulerAngles({0, 0, z});
    }
    static bool Shown(const engine::WeakRef<engine::Transform>& t) {
        return t.Get()->gameObject().activeSelf();
    }
    static std::string TextOf(const engine::WeakRef<engine::Text>& t) { return t.Get()->text; }
    static bool TakesInput(LuckyDrawForm& form) { return form.CachedCanvasGroup()->interactable; }
    // Spins from the spin button and steps until the wheel has stopped and its prize is being paid.
    void SpinToTheEnd(LuckyDrawForm& form, const char* handler = "OnSpinButtonClick") {
        // Taken before the press, because the wait below looks for exactly one spin more than
        // there were.
        const int clicks = form.ClickCount();
        ASSERT_TRUE(form.OnButtonClick(handler));
        ASSERT_TRUE(game->StepUntil([&] { return form.ClickCount() == clicks + 1; }, 120));
        // The speed is 0 before a spin as well as after it. Without first seeing the wheel move,
        // the next wait could end before the spin had begun.
        ASSERT_TRUE(game->StepUntil([&] { return Wheel(form).RotateSpeed() > 0; }, 10));
        ASSERT_TRUE(game->StepUntil([&] { return Wheel(form).RotateSpeed() == 0; }, 400));
        game->Step();  // the spin ends a frame after its last slow-down step
    }
};

}  // namespace

TEST_F(LuckyDrawFormTest, TheWheelPaysTheSegmentItStopsUnderBordersIncluded) {
    // Exactly on a border the next segment starts; the last one reaches up to a whole turn.
    struct Border {
        float z;
        int segment;
    };
    // A border belongs to the segment that begins there: twice the segment angle gives 2, not 1.
    // Just under a full turn is still 6, so the result stays within the seven prizes.
    for (const Border& b : {Border{0, 0}, Border{Roulette::kSegmentAngle, 1},
                            Border{2 * Roulette::kSegmentAngle, 2}, Border{3 * Roulette::kSegmentAngle, 3},
                            Border{4 * Roulette::kSegmentAngle, 4}, Border{5 * Roulette::kSegmentAngle, 5},
                            Border{6 * Roulette::kSegmentAngle, 6}, Border{359.999f, 6}})
        EXPECT_EQ(Roulette::SegmentOf(b.z), b.segment) << b.z;

    Launch();
    LuckyDrawForm* form = OpenDraw();
    ASSERT_TRUE(form);
    struct Stop {
        float z;
        int coins;
        int hints;
    };
    // Angles close to both sides of each border, which lie at multiples of 360/7, about 51.43
    // degrees: 51.40 still pays the three hints of segment 0, 51.45 already the 200 coins of
    // segment 1. The rows also give the prize order, with the single hint at segment 3.
    const Stop stops[] = {
        {0.0f, 0, 3},    {25.0f, 0, 3},    {51.40f, 0, 3},   {51.45f, 200, 0}, {102.8f, 200, 0},
        {102.9f, 20, 0}, {154.2f, 20, 0},  {154.3f, 0, 1},   {205.7f, 0, 1},   {205.8f, 50, 0},
        {257.1f, 50, 0}, {257.2f, 100, 0}, {308.5f, 100, 0}, {308.6f, 150, 0}, {359.9f, 150, 0},
    };
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.z);
        SetWheelAngle(*form, s.z);
        // Read anew for each stop, since the prizes pile up in the same wallet and only the
        // difference belongs to this stop.
        const int coins = Wallet(), hints = Hints();
        form->OnSpinEnd();
        EXPECT_EQ(Wallet(), coins + s.coins) << "paid at once";
        EXPECT_EQ(Hints(), hints + s.hints);
        EXPECT_EQ(Stored()[Constant::Setting::GameCoin], coins + s.coins) << "and saved";
        EXPECT_EQ(Stored()[Constant::Setting::StockHint], hints + s.hints);
    }
    const int coins = Wallet(), hints = Hints();
    // 7 and -1 are the nearest values outside the valid segments 0 to 6.
    form->ChoosePrize(7);
    form->ChoosePrize(-1);
    EXPECT_EQ(Wallet(), coins) << "no segment, no prize";
    EXPECT_EQ(Hints(), hints);
}

TEST_F(LuckyDrawFormTest, TheFreeSpinPaysThenTheButtonsComeBackAndASecondSpinWaitsForACompletedAdvert) {
    // With no advert ever ready, this also shows that the first spin does not depend on one.
    Launch(kNeverReady);
    LuckyDrawForm* form = OpenDraw();
    ASSERT_TRUE(form);
    EXPECT_TRUE(Shown(form->spinButtonTrans));
    EXPECT_FALSE(Shown(form->spinAgainButtonTrans));
    EXPECT_FALSE(Shown(form->closeButtonTrans));
    EXPECT_EQ(TextOf(form->coinText), std::to_string(Wallet()));
    EXPECT_EQ(TextOf(form->hintText), std::to_string(Hints()));

    const int coins = Wallet(), hints = Hints();
    ASSERT_TRUE(form->OnButtonClick("OnSpinButtonClick"));
    EXPECT_FALSE(TakesInput(*form)) << "no input while the wheel turns";
    // Long enough for the button to shrink and for the wheel to be moving, which the wait for
    // speed 0 below needs.
    game->Step(10);
    EXPECT_FALSE(Shown(form->spinButtonTrans)) << "the spin button shrinks away";
    ASSERT_TRUE(game->StepUntil([&] { return Wheel(*form).RotateSpeed() == 0; }, 400));
    game->Step();  // the spin ends a frame after its last slow-down step
    // The spin is random, so the expected prize is worked out from the angle where the wheel came
    // to rest. The balance of the other kind must stay unchanged, hence the zeros below.
    const int segment = Roulette::SegmentOf(Wheel(*form).GetRotateZ());
    const LuckyDrawForm::Prize prize = LuckyDrawForm::kPrizes[segment];
    const bool isCoin = prize.kind == LuckyDrawForm::Prize::Kind::Coin;
    EXPECT_EQ(Wallet(), coins + (isCoin ? prize.count : 0));
    EXPECT_EQ(Hints(), hints + (isCoin ? 0 : prize.count));
    EXPECT_FALSE(TakesInput(*form)) << "input comes back a second after the prize";
    ASSERT_TRUE(game->StepUntil([&] { return TakesInput(*form); }, 70));
    EXPECT_TRUE(Shown(form->spinAgainButtonTrans));
    EXPECT_FALSE(Shown(form->closeButtonTrans));
    // 100 frames are about 1.7 s, still inside the two seconds; the 30 more allowed below reach
    // about 2.2 s, so the reveal is pinned from both sides.
    game->Step(100);
    EXPECT_FALSE(Shown(form->closeButtonTrans)) << "the close button waits two seconds";
    ASSERT_TRUE(game->StepUntil([&] { return Shown(form->closeButtonTrans); }, 30));
    EXPECT_EQ(TextOf(isCoin ? form->coinText : form->hintText), std::to_string(isCoin ? Wallet() : Hints()));

    // No advert is ready: nothing spins and both buttons stay.
    const float angle = Wheel(*form).GetRotateZ();
    ASSERT_TRUE(form->OnButtonClick("OnSpinAgainButtonClick"));
    game->Step(60);
    // The press itself was handled and returned true; the unchanged count is what shows that no
    // spin came of it.
    EXPECT_EQ(form->ClickCount(), 1);
    EXPECT_EQ(Wheel(*form).RotateSpeed(), 0);
    EXPECT_FLOAT_EQ(Wheel(*form).GetRotateZ(), angle);
    EXPECT_TRUE(Shown(form->spinAgainButtonTrans));
    EXPECT_TRUE(Shown(form->closeButtonTrans));
    EXPECT_TRUE(TakesInput(*form));

    // The close button closes at once; the next opening starts again with the free spin.
    ASSERT_TRUE(form->OnButtonClick("OnCloseButtonClick"));
    EXPECT_FALSE(IsOpen(UIFormId::LuckyDrawForm));
    form = OpenDraw();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->ClickCount(), 0);
    EXPECT_TRUE(Shown(form->spinButtonTrans));
    EXPECT_FALSE(Shown(form->spinAgainButtonTrans));
}

TEST_F(LuckyDrawFormTest, OnlyAnAdvertPlayedToTheEndSpinsAgainAndThatSpinHidesTheCloseButtonUntilItsPrize) {
    for (const char* adverts : {kClosedEarly, kPlaysToTheEnd}) {
        SCOPED_TRACE(adverts);
        Launch(adverts);
        LuckyDrawForm* form = OpenDraw();
        ASSERT_TRUE(form);
        SpinToTheEnd(*form);
        ASSERT_TRUE(
            game->StepUntil([&] { return TakesInput(*form) && Shown(form->spinAgainButtonTrans); }, 70));
        // Within the close button's two seconds.
        ASSERT_TRUE(form->OnButtonClick("OnSpinAgainButtonClick"));
        // Compares pointers, not text, which works because the loop takes its values from these
        // same constants.
        if (adverts == kClosedEarly) {
            // 2.5 s, longer than the close button's wait, so its reveal has to be over by the
            // checks below.
            game->Step(150);
            EXPECT_EQ(form->ClickCount(), 1) << "an advert closed early spins nothing";
            EXPECT_TRUE(Shown(form->spinAgainButtonTrans));
            EXPECT_TRUE(Shown(form->closeButtonTrans)) << "its reveal went on";
            continue;
        }
        ASSERT_TRUE(game->StepUntil([&] { return form->ClickCount() == 2; }, 120));
        ASSERT_TRUE(game->StepUntil([&] { return Wheel(*form).RotateSpeed() == 0; }, 400));
        // Less than the second after which a finished spin brings its button back, so a close
        // button showing here could only come from the first spin's reveal.
        game->Step(40);
        EXPECT_FALSE(Shown(form->closeButtonTrans)) << "the spin called the first reveal off";
        EXPECT_FALSE(Shown(form->spinAgainButtonTrans));
        ASSERT_TRUE(game->StepUntil([&] { return Shown(form->spinAgainButtonTrans); }, 70));
        game->Step(100);
        EXPECT_FALSE(Shown(form->closeButtonTrans));
        ASSERT_TRUE(game->StepUntil([&] { return Shown(form->closeButtonTrans); }, 30));
    }
}

TEST_F(LuckyDrawFormTest, AOneHintPrizeCountsUpAsTheOldValueForNineStepsAndClosingKeepsACoinPrize) {
    Launch();
    LuckyDrawForm* form = OpenDraw();
    ASSERT_TRUE(form);
    const int hints = Hints();
    form->ChoosePrize(3);
    EXPECT_EQ(Hints(), hints + 1);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 150; ++frame) {
        game->Step();
        // Records changes only. With 3 hints at the start the list must be "3", "4"; any value in
        // between, or a jump back, would add an entry.
        if (shown.empty() || shown.back() != TextOf(form->hintText))
            shown.push_back(TextOf(form->hintText));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{std::to_string(hints), std::to_string(hints + 1)}));

    // The count-up from 100 to 300 stops where it is when the form closes; the coins stay.
    const int coins = Wallet();
    form->ChoosePrize(1);
    // Waits for the counter's first change, so that the 20 frames after it fall inside the
    // count-up, as the check on midway confirms.
    ASSERT_TRUE(game->StepUntil([&] { return TextOf(form->coinText) != std::to_string(coins); }, 90));
    game->Step(20);
    const std::string midway = TextOf(form->coinText);
    EXPECT_NE(midway, std::to_string(coins + 200));
    form->OnButtonClick("OnCloseButtonClick");
    game->Step(120);
    EXPECT_EQ(TextOf(form->coinText), midway);
    EXPECT_EQ(Wallet(), coins + 200);
    EXPECT_EQ(Stored()[Constant::Setting::GameCoin], coins + 200);
}

TEST_F(LuckyDrawFormTest, OneSeedGivesOneSpin) {
    Launch();
    LuckyDrawForm* form = OpenDraw();
    ASSERT_TRUE(form);
    std::vector<float> stops;
    // The repeated 11 must land on the same angle, while 12 shows that the seed really decides the
    // stop and the wheel does not always end alike.
    for (uint64_t seed : {11u, 11u, 12u}) {
        // Each spin from the same angle, once the last prize has been paid and its coins have flown.
        game->Step(240);
        SetWheelAngle(*form, 0);
        // Seeded last, after the long wait, so that random numbers drawn in those frames cannot
        // shift the sequence the spin uses. The start angle is reset as well because the resting
        // angle depends on it.
        engine::Random::InitState(seed);
        // Reports a completed advert directly, which starts a paid spin without showing one and
        // without using the free spin first.
        form->OnSpinAgainAdsCallback(AdState::PlayComplete);
        ASSERT_TRUE(game->StepUntil([&] { return Wheel(*form).RotateSpeed() > 0; }, 10));
        ASSERT_TRUE(game->StepUntil([&] { return Wheel(*form).RotateSpeed() == 0; }, 400));
        stops.push_back(Wheel(*form).GetRotateZ());
    }
    EXPECT_EQ(stops[0], stops[1]);
    EXPECT_NE(stops[0], stops[2]);
}

TEST_F(LuckyDrawFormTest, ThePromptOpensTheDrawAndClosesItself) {
    Launch();
    auto* prompt = Open<ForceLuckyDrawForm>(UIFormId::ForceLuckyDrawForm);
    ASSERT_TRUE(prompt);
    ASSERT_TRUE(prompt->OnButtonClick("OnPrizeButtonClick"));
    // No frame is stepped before this check, so the prompt must be gone as soon as the button
    // returns; the draw may take up to a second to load and open.
    EXPECT_FALSE(IsOpen(UIFormId::ForceLuckyDrawForm));
    ASSERT_TRUE(game->StepUntil([&] { return IsOpen(UIFormId::LuckyDrawForm); }, 60));
}
