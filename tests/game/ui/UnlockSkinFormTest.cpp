// The skin reward form in a started game: free on level 1 without a close button, through a
// rewarded advert from level 2, a cone offer skipped and a top offer granted on close, the themed
// frame and the preview's scale by family, and an offer that ends once.
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/run/CameraRigComponent.h"
#include "game/run/LevelComponent.h"
#include "game/run/SettleComponent.h"
#include "game/shell/Constant.h"
#include "game/ui/GameSuccessForm.h"
#include "tests/game/ui/SkinFormsFixture.h"

using namespace frimble;
using namespace frimble::flowtest;

namespace {

// The claim buttons' and the close button's centres in window pixels (0.75 of the canvas).
constexpr float kClaimY = 480 + 330 * 0.75f;
// Comes to 840, below the claim buttons at 727.5, so the two taps land on different buttons.
constexpr float kCloseY = 480 + 480 * 0.75f;

class UnlockSkinFormTest : public SkinFormsTest {
protected:
    // Child 0 is the advert claim and child 1 the free claim. activeSelf reads the child's own
    // flag, so an inactive parent would not show here.
    static bool Active(const UnlockSkinForm& form, int child) {
        return form.claimButtonGroup.Get()->GetChild(child)->gameObject().activeSelf();
    }
    // The close button must carry a CanvasGroup, because the result is dereferenced unchecked. The
    // form hides the button through alpha and raycasts, so these are read and not its active flag.
    static engine::CanvasGroup& CloseGroup(const UnlockSkinForm& form) {
        return *form.closeButton.Get()->gameObject().GetComponent<engine::CanvasGroup>();
    }
    // Keeps the order of changeImageGroup, so a test compares images by place; entry 0 is the
    // frame.
    static std::vector<std::string> Theme(const UnlockSkinForm& form) {
        std::vector<std::string> names;
        for (const auto& image : form.changeImageGroup)
            names.push_back(SpriteOf(image));
        return names;
    }
    // Checks the live value and the stored one, so a target that moved in memory but was not saved
    // fails. A code is 10000 plus the index for a cone skin and 20000 plus the index for a top:
    // 10005 is cone 5, 20007 is top 7.
    void ExpectTarget(int code) {
        EXPECT_EQ(Skins().GetFrimbleUnlockingIndex(), code);
        EXPECT_EQ(Skins().GetFrimbleUnlockingPercent(), 0);
        EXPECT_EQ(Stored()[Constant::Setting::SkinFrimbleUnlockingId], code);
        EXPECT_EQ(Stored()[Constant::Setting::SkinFrimbleUnlockingPercent], 0);
    }
};

}  // namespace

TEST_F(UnlockSkinFormTest, LevelOneOffersTheSkinFreeAndTheSuccessFormGetsItsPartsBack) {
    Launch();
    ASSERT_EQ(GameEntry::Level.Get()->ShowPlayerLevel(), 1);
    game->Tap(270, 600);
    ASSERT_TRUE(game->StepUntil([&] { return game->HasForm("GameMainForm"); }, 60));
    GameEntry::Settle.Get()->SetIsSuccess();
    GameEntry::Settle.Get()->PlaySettle();
    // The success form's progress runs from 0 to 100 at level 1 and opens the offer.
    ASSERT_TRUE(game->StepUntil([&] { return RewardForm() != nullptr; }, 240));
    auto* success = dynamic_cast<GameSuccessForm*>(UIExtension::GetUIForm(*ui, UIFormId::GameSuccessForm));
    ASSERT_TRUE(success);
    UnlockSkinForm* form = RewardForm();
    EXPECT_TRUE(form->CurrentUserData().RefersTo(success));
    EXPECT_FLOAT_EQ(success->hideWhenOpenUnlockSkinForm[0].Get()->alpha(), 0);
    // The preview comes after a delay, so the form needs these steps before Previews() can hold
    // it.
    game->Step(30);

    EXPECT_FALSE(Active(*form, 0)) << "no advert claim on level 1";
    EXPECT_TRUE(Active(*form, 1));
    EXPECT_FLOAT_EQ(CloseGroup(*form).alpha(), 0);
    EXPECT_FALSE(CloseGroup(*form).blocksRaycasts) << "the close button can not be pressed";
    EXPECT_EQ(Theme(*form), (std::vector<std::string>{"tk_y", "deng_y", "deng_y", "tai_y"}));
    ASSERT_EQ(Previews().size(), 1u);
    SkinDisplay* preview = Previews()[0];
    EXPECT_EQ(preview->Data()->TypeId(), 21305) << "cone 5, the first target";
    EXPECT_FLOAT_EQ(preview->CachedTransform().localScale().x, UnlockSkinForm::kLowerPreviewScale);
    // On the screen where the anchor is, in front of the camera that draws over the forms.
    const engine::Camera* camera = GameEntry::CameraRig.Get()->UiCamera();
    // The preview stands in the world and its anchor on the canvas, so both are turned into screen
    // points and compared there, to half a pixel. The z of the projected point is the depth in
    // front of the camera.
    const engine::Vector3 seen = camera->WorldToScreenPoint(preview->CachedTransform().position());
    const engine::Vector2 anchor =
        engine::RectTransformUtility::WorldToScreenPoint(nullptr, form->createSkinPoint.Get()->position());
    EXPECT_NEAR(seen.x, anchor.x, 0.5f);
    EXPECT_NEAR(seen.y, anchor.y, 0.5f);
    EXPECT_NEAR(seen.z, 1.8f, 1e-3f);

    // Drops the events sent so far, so that the list checked below holds only what the two taps
    // cause.
    GameEntry::SDK.Get()->ClearSentEvents();
    // The close tap has to come before the claim: once the offer has ended, a tap that does
    // nothing would prove nothing.
    game->Tap(270, kCloseY);
    game->Step(3);
    EXPECT_FALSE(form->IsOfferEnded()) << "a tap where the hidden close button is does nothing";
    game->Tap(270, kClaimY);
    // Checked before the closing steps below, since the grant must not wait for the form to fade
    // out.
    EXPECT_TRUE(Skins().IsFrimbleLowerUnlocked(5));
    EXPECT_EQ(Skins().GetFrimbleLowerCurrentIndex(), 5) << "the skin is worn at once";
    ExpectTarget(20004);
    EXPECT_EQ(SentNames(), std::vector<std::string>{"皮肤获得"});
    // The event carries the target as it stands after the grant, 20004, and not 10005, the code of
    // the skin just given.
    EXPECT_EQ(GameEntry::SDK.Get()->SentCustomEvents().back().parameters.at("Id"), "20004");
    game->Step(30);
    EXPECT_FALSE(game->HasForm("UnlockSkinForm"));
    EXPECT_TRUE(Previews().empty());
    EXPECT_FLOAT_EQ(success->hideWhenOpenUnlockSkinForm[0].Get()->alpha(), 1);
}

TEST_F(UnlockSkinFormTest, FromLevelTwoTheClaimPlaysAnAdvertAndPaysOnlyWhenItPlaysToTheEnd) {
    struct Case {
        const char* adverts;
        bool grants;
    };
    for (const Case& c : {Case{kNoAdvert, false}, Case{kAdvertPlaysToTheEnd, true}}) {
        SCOPED_TRACE(c.adverts);
        // Launched anew for each case, so both start with cone 5 locked and 10005 as the target.
        Launch(c.adverts);
        GameEntry::Level.Get()->SetShowLevel(3);
        UnlockSkinForm* form = OpenRewardForm();
        ASSERT_TRUE(form);
        EXPECT_TRUE(Active(*form, 0));
        EXPECT_FALSE(Active(*form, 1));
        EXPECT_FLOAT_EQ(CloseGroup(*form).alpha(), 1);
        EXPECT_TRUE(CloseGroup(*form).blocksRaycasts);
        GameEntry::SDK.Get()->ClearSentEvents();
        game->Tap(270, kClaimY);
        // The click is reported in both cases, whether or not an advert follows.
        EXPECT_EQ(SentNames().back(), "皮肤推荐_获取");
        EXPECT_EQ(GameEntry::SDK.Get()->SentCustomEvents().back().parameters.at("Level"), "00003");
        // Gives the advert time to play and the form time to close. Without an advert the same
        // wait shows that the form stays and the target is still 10005.
        game->Step(90);
        EXPECT_EQ(Skins().IsFrimbleLowerUnlocked(5), c.grants);
        EXPECT_EQ(game->HasForm("UnlockSkinForm"), !c.grants) << "a failed advert leaves the offer open";
        EXPECT_EQ(Skins().GetFrimbleUnlockingIndex(), c.grants ? 20004 : 10005);
    }
}

TEST_F(UnlockSkinFormTest, ClosingSkipsAConeOfferAndGrantsATopOffer) {
    struct Case {
        int target;
        int previewType;
        float scale;
        const char* frame;
        int nextTarget;
        std::vector<std::string> events;
    };
    // Each row seeds a target and lists what closing must leave. Both rows move the target on to
    // the other family, 10005 to 20004 and 20007 to 10006, but only the second also reports a skin
    // gained.
    const Case cases[] = {
        {10005, 21305, UnlockSkinForm::kLowerPreviewScale, "tk_y", 20004, {"皮肤推荐_放弃"}},
        {20007, 21407, UnlockSkinForm::kUpperPreviewScale, "tk_b", 10006, {"皮肤推荐_放弃", "皮肤获得"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Launch();
        GameEntry::Level.Get()->SetShowLevel(3);
        // Seeded before the form opens, with the progress full. ExpectTarget later wants 0
        // percent, which shows that closing also resets the progress.
        Skins().InitFrimbleUnlockingIndex(c.target);
        Skins().InitFrimbleUnlockingPercent(100);
        UnlockSkinForm* form = OpenRewardForm();
        ASSERT_TRUE(form);
        EXPECT_EQ(SpriteOf(form->changeImageGroup[0]), c.frame);
        ASSERT_EQ(Previews().size(), 1u);
        EXPECT_EQ(Previews()[0]->Data()->TypeId(), c.previewType);
        EXPECT_FLOAT_EQ(Previews()[0]->CachedTransform().localScale().y, c.scale);

        GameEntry::SDK.Get()->ClearSentEvents();
        game->Tap(270, kCloseY);
        const bool top = c.target > 20000;
        // One check serves both rows: for 10005 it wants cone 5 unlocked to equal false, for 20007
        // top 7 unlocked to equal true.
        EXPECT_EQ(top ? Skins().IsFrimbleUpperUnlocked(7) : Skins().IsFrimbleLowerUnlocked(5), top)
            << "a cone skin stays locked, a top skin is granted";
        ExpectTarget(c.nextTarget);
        // The order counts: closing is reported as giving up even when the top is granted, and the
        // gain follows it.
        EXPECT_EQ(SentNames(), c.events);
        game->Step(30);
        EXPECT_FALSE(game->HasForm("UnlockSkinForm"));
        EXPECT_TRUE(Previews().empty());
    }
}

TEST_F(UnlockSkinFormTest, AnOfferEndsOnceAndAPreviewNotYetShownNeverAppears) {
    Launch();
    ASSERT_TRUE(UIExtension::OpenUIForm(*ui, UIFormId::UnlockSkinForm));
    // Waits only until the form exists, so the claims below arrive before the preview has been
    // requested.
    ASSERT_TRUE(game->StepUntil([&] { return RewardForm() != nullptr; }, 30));
    UnlockSkinForm* form = RewardForm();
    // Claimed before the preview's delay has passed, and again during the closing fade.
    form->OnClaimFreeButtonClick();
    form->OnClaimFreeButtonClick();
    form->OnCloseButtonClick();
    // Cone 5 joins cone 1 just once. Had the second claim or the close counted as well, the new
    // target 20004 would have been paid out and top 4 would stand beside top 3.
    EXPECT_EQ(Skins().frimbleLower.unlockedIndexGroup, (std::vector<int>{1, 5}));
    EXPECT_EQ(Skins().frimbleUpper.unlockedIndexGroup, std::vector<int>{3}) << "the next target is not given";
    EXPECT_EQ(Skins().GetFrimbleUnlockingIndex(), 20004);
    game->Step(60);
    EXPECT_FALSE(game->HasForm("UnlockSkinForm"));
    EXPECT_TRUE(Previews().empty());
    EXPECT_EQ(form->PreviewEntityId(), 0) << "the preview was never asked for";
}

TEST_F(UnlockSkinFormTest, APreviewStillLoadingWhenTheOfferEndsIsHiddenAsItAppears) {
    Launch();
    ASSERT_TRUE(UIExtension::OpenUIForm(*ui, UIFormId::UnlockSkinForm));
    ASSERT_TRUE(game->StepUntil([&] { return RewardForm() != nullptr; }, 30));
    UnlockSkinForm* form = RewardForm();
    // The preview is asked for but has not appeared yet: it would not hear the hide event.
    ASSERT_TRUE(game->StepUntil([&] { return form->PreviewEntityId() != 0; }, 30));
    // Guards the setup: the id is set when the preview is requested, before the entity exists. If
    // it had already appeared, this test would not reach the case it is for.
    ASSERT_FALSE(GameEntry::Entity.Get()->HasEntity(form->PreviewEntityId()));
    form->OnClaimFreeButtonClick();
    // Long enough for the pending load to finish, so an empty list means the late preview was
    // hidden, not that it is still on its way.
    game->Step(30);
    EXPECT_TRUE(Previews().empty());
}
