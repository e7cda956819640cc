#include "game/root/RegisterFormComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/CommonButton.h"
#include "game/ui/ConstantForm.h"
#include "game/ui/EffectCoinForm.h"
#include "game/ui/EmojiSliderForm.h"
#include "game/ui/GameMainForm.h"
#include "game/ui/GameSuccessForm.h"
#include "game/ui/InputMaskForm.h"
#include "game/ui/MenuMainForm.h"
#include "game/ui/MenuSceneInfo.h"
#include "game/ui/SceneChangeForm.h"
#include "game/ui/SettingsForm.h"
#include "game/ui/SplashComponent.h"
#include "game/ui/levels/ChooseLevelForm.h"
#include "game/ui/levels/LevelCellView.h"
#include "game/ui/levels/LevelRowCellView.h"
#include "game/ui/levels/LevelScrollerController.h"
#include "game/ui/luckydraw/ForceLuckyDrawForm.h"
#include "game/ui/luckydraw/LuckyDrawForm.h"
#include "game/ui/luckydraw/Roulette.h"
#include "game/ui/settle/Collect3StarForm.h"
#include "game/ui/settle/GameSettleForm.h"

namespace frimble {

void RegisterFormComponents(engine::ComponentRegistry& registry) {
    registry.Register<CommonButton>("CommonButton")
        .Enum("clickInvokeState", &CommonButton::clickInvokeState,
              {{"OnPointerUp", CommonButton::ClickInvokeState::OnPointerUp},
               {"OnPointerDown", CommonButton::ClickInvokeState::OnPointerDown}})
        .Field("onClick", &CommonButton::onClick)
        .Field("clickSound", &CommonButton::clickSound);

    registry.Register<SceneChangeForm>("SceneChangeForm");
    registry.Register<InputMaskForm>("InputMaskForm");
    registry.Register<EffectCoinForm>("EffectCoinForm")
        .Ref("coinParentGroup", &EffectCoinForm::coinParentGroup);
    registry.Register<MenuMainForm>("MenuMainForm");
    registry.Register<ConstantForm>("ConstantForm")
        .Ref("coinText", &ConstantForm::coinText)
        .Ref("levelText", &ConstantForm::levelText)
        .Ref("vibrationImage", &ConstantForm::vibrationImage)
        .Ref("soundImage", &ConstantForm::soundImage)
        .Ref("coinFlyEnd", &ConstantForm::coinFlyEnd);
    registry.Register<SettingsForm>("SettingsForm")
        .Ref("vibrationBgImage", &SettingsForm::vibrationBgImage)
        .Ref("vibrationIconImage", &SettingsForm::vibrationIconImage)
        .Ref("musicBgImage", &SettingsForm::musicBgImage)
        .Ref("musicIconImage", &SettingsForm::musicIconImage)
        .Ref("soundBgImage", &SettingsForm::soundBgImage)
        .Ref("soundIconImage", &SettingsForm::soundIconImage);

    registry.Register<GameMainForm>("GameMainForm");
    registry.Register<EmojiSliderForm>("EmojiSliderForm")
        .Ref("emojiSlider", &EmojiSliderForm::emojiSlider)
        .Ref("emojiGroup", &EmojiSliderForm::emojiGroup);
    registry.Register<GameSuccessForm>("GameSuccessForm")
        .Ref("multipleMark", &GameSuccessForm::multipleMark)
        .Ref("getMultipleCoinText", &GameSuccessForm::getMultipleCoinText)
        .Ref("getBaseCoinText", &GameSuccessForm::getBaseCoinText)
        .Ref("multipleCoinButtonPos", &GameSuccessForm::multipleCoinButtonPos)
        .Ref("baseCoinButtonPos", &GameSuccessForm::baseCoinButtonPos)
        .Ref("unlockType1", &GameSuccessForm::unlockType1)
        .Ref("unlockType2", &GameSuccessForm::unlockType2)
        .Ref("unlockImg1", &GameSuccessForm::unlockImg1)
        .Ref("unlockImg2", &GameSuccessForm::unlockImg2)
        .Ref("unlockPercentTex", &GameSuccessForm::unlockPercentTex)
        .Ref("hideWhenOpenUnlockSkinForm", &GameSuccessForm::hideWhenOpenUnlockSkinForm);

    registry.Register<SplashComponent>("SplashComponent")
        .Ref("splash", &SplashComponent::splash)
        .Ref("sliderImage", &SplashComponent::sliderImage);
    registry.Register<MenuSceneInfo>("MenuSceneInfo");

    registry.Register<Roulette>("Roulette");
    registry.Register<LuckyDrawForm>("LuckyDrawForm")
        .Ref("stepGroup1", &LuckyDrawForm::stepGroup1)
        .Ref("stepGroup2", &LuckyDrawForm::stepGroup2)
        .Ref("spinButtonTrans", &LuckyDrawForm::spinButtonTrans)
        .Ref("spinAgainButtonTrans", &LuckyDrawForm::spinAgainButtonTrans)
        .Ref("closeButtonTrans", &LuckyDrawForm::closeButtonTrans)
        .Ref("coinText", &LuckyDrawForm::coinText)
        .Ref("hintText", &LuckyDrawForm::hintText)
        .Ref("coinTrans", &LuckyDrawForm::coinTrans)
        .Ref("hintTrans", &LuckyDrawForm::hintTrans)
        .Ref("roulette", &LuckyDrawForm::roulette);
    registry.Register<ForceLuckyDrawForm>("ForceLuckyDrawForm");
    registry.Register<GameSettleForm>("GameSettleForm")
        .Ref("levelText", &GameSettleForm::levelText)
        .Ref("starText", &GameSettleForm::starText)
        .Ref("starGroup", &GameSettleForm::starGroup)
        .Ref("prizeTrans", &GameSettleForm::prizeTrans)
        .Ref("nextLevelTrans", &GameSettleForm::nextLevelTrans)
        .Ref("retryTrans", &GameSettleForm::retryTrans);
    registry.Register<Collect3StarForm>("Collect3StarForm")
        .Ref("starGroup", &Collect3StarForm::starGroup)
        .Ref("closeTrans", &Collect3StarForm::closeTrans);
    registry.Register<LevelRowCellView>("LevelRowCellView")
        .Ref("star", &LevelRowCellView::star)
        .Ref("value", &LevelRowCellView::value)
        .Ref("mask", &LevelRowCellView::mask)
        .Ref("chooseButton", &LevelRowCellView::chooseButton);
    registry.Register<LevelCellView>("LevelCellView")
        .Ref("levelRowCellViewGroup", &LevelCellView::levelRowCellViewGroup)
        .Ref("tip", &LevelCellView::tip);
    registry.Register<LevelScrollerController>("LevelScrollerController")
        .Ref("scrollList", &LevelScrollerController::scrollList)
        .Ref("cellViewTemplate", &LevelScrollerController::cellViewTemplate);
    registry.Register<ChooseLevelForm>("ChooseLevelForm")
        .Ref("levelScrollerController", &ChooseLevelForm::levelScrollerController)
        .Ref("starText", &ChooseLevelForm::starText);
}

}  // namespace frimble
