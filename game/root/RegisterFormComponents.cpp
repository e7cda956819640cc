#include "game/root/RegisterFormComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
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
#include "game/ui/UpdateResourceForm.h"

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
    registry.Register<UpdateResourceForm>("UpdateResourceForm")
        .Ref("m_DescriptionText", &UpdateResourceForm::m_DescriptionText)
        .Ref("m_ProgressSlider", &UpdateResourceForm::m_ProgressSlider);
}

}  // namespace frimble
