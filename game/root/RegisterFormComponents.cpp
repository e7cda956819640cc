/*
 * Makes the forms, their buttons and their list cells known to the component registry, with the
 * members that scene and template files may set. While a file is parsed, each component name is
 * looked up here and its stored members are bound through the member pointers. All entries go into
 * the one registry passed in, so this must run before the first file that names one of them is
 * read.
 */
#include "game/root/RegisterFormComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/AboutForm.h"
#include "game/ui/ChooseSkinForm.h"
#include "game/ui/CommonButton.h"
#include "game/ui/ConstantForm.h"
#include "game/ui/CopyrightForm.h"
#include "game/ui/CountdownForm.h"
#include "game/ui/DebugForm.h"
#include "game/ui/DialogForm.h"
#include "game/ui/EffectCoinForm.h"
#include "game/ui/EmojiSliderForm.h"
#include "game/ui/GameExitForm.h"
#include "game/ui/GameFailedForm.h"
#include "game/ui/GameMainForm.h"
#include "game/ui/GameMaskForm.h"
#include "game/ui/GameSuccessForm.h"
#include "game/ui/HiddenPanelOpener.h"
#include "game/ui/InputMaskForm.h"
#include "game/ui/MenuForm.h"
#include "game/ui/MenuMainForm.h"
#include "game/ui/MenuSceneInfo.h"
#include "game/ui/SceneChangeForm.h"
#include "game/ui/SettingForm.h"
#include "game/ui/SettingsForm.h"
#include "game/ui/SkinCellView.h"
#include "game/ui/SkinRowCellView.h"
#include "game/ui/SkinScrollerController.h"
#include "game/ui/SplashComponent.h"
#include "game/ui/TutorialsForm.h"
#include "game/ui/UnlockSkinForm.h"
#include "game/ui/UpdateResourceForm.h"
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

// The order of the entries follows the groups of forms, not a dependency. Strings are the names in
// the files: changing one without the files that use it cuts the link, and the compiler does not
// notice.
void RegisterFormComponents(engine::ComponentRegistry& registry) {
    // The press state is stored by name, so reordering the enumerators leaves files valid while
    // renaming these texts does not. onClick is a Field like clickSound: it is read as data of the
    // button itself, not as a reference to one object.
    registry.Register<CommonButton>("CommonButton")
        .Enum("clickInvokeState", &CommonButton::clickInvokeState,
              {{"OnPointerUp", CommonButton::ClickInvokeState::OnPointerUp},
               {"OnPointerDown", CommonButton::ClickInvokeState::OnPointerDown}})
        .Field("onClick", &CommonButton::onClick)
        .Field("clickSound", &CommonButton::clickSound);

    // Forms without members listed are still needed here: the entry is what lets a template carry
    // the class.
    registry.Register<SceneChangeForm>("SceneChangeForm");
    registry.Register<InputMaskForm>("InputMaskForm");
    // One reference member; a second coin parent would need its own Ref call chained here.
    registry.Register<EffectCoinForm>("EffectCoinForm")
        .Ref("coinParentGroup", &EffectCoinForm::coinParentGroup);
    registry.Register<MenuMainForm>("MenuMainForm");
    // Mixes texts, images and the coinFlyEnd target, all bound as references, so each has to name
    // an object in the file.
    registry.Register<ConstantForm>("ConstantForm")
        .Ref("coinText", &ConstantForm::coinText)
        .Ref("levelText", &ConstantForm::levelText)
        .Ref("vibrationImage", &ConstantForm::vibrationImage)
        .Ref("soundImage", &ConstantForm::soundImage)
        .Ref("coinFlyEnd", &ConstantForm::coinFlyEnd);
    // SettingsForm and SettingForm, further down, are two different classes whose names differ by
    // one letter. This one has a background and an icon image for each of vibration, music and
    // sound, six references in all.
    registry.Register<SettingsForm>("SettingsForm")
        .Ref("vibrationBgImage", &SettingsForm::vibrationBgImage)
        .Ref("vibrationIconImage", &SettingsForm::vibrationIconImage)
        .Ref("musicBgImage", &SettingsForm::musicBgImage)
        .Ref("musicIconImage", &SettingsForm::musicIconImage)
        .Ref("soundBgImage", &SettingsForm::soundBgImage)
        .Ref("soundIconImage", &SettingsForm::soundIconImage);

    registry.Register<GameMainForm>("GameMainForm");
    // The slider and the emoji group are set in the template, so the form needs no search for them
    // by name.
    registry.Register<EmojiSliderForm>("EmojiSliderForm")
        .Ref("emojiSlider", &EmojiSliderForm::emojiSlider)
        .Ref("emojiGroup", &EmojiSliderForm::emojiGroup);
    // The numbered pairs unlockType1 and unlockType2, unlockImg1 and unlockImg2 are separate
    // members, not a list, so a third variant needs new members and new Ref calls.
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

    // StartGame reads the splash scene directly after the framework scene and with the same
    // registry. If that scene can not be read, for example because a component it names has no
    // entry, the game still starts and only logs a warning.
    registry.Register<SplashComponent>("SplashComponent")
        .Ref("splash", &SplashComponent::splash)
        .Ref("sliderImage", &SplashComponent::sliderImage);
    registry.Register<MenuSceneInfo>("MenuSceneInfo");
    // Image and text of the countdown are bound separately; CountdownForm below has a
    // countdownText of its own, and the equal names do not clash because members are looked up per
    // class.
    registry.Register<GameFailedForm>("GameFailedForm")
        .Ref("countdownImage", &GameFailedForm::countdownImage)
        .Ref("countdownText", &GameFailedForm::countdownText);

    // The hidden panels and their tap spots.
    registry.Register<OpenCopyright>("OpenCopyright");
    registry.Register<OpenDebug>("OpenDebug");
    // context is a reference to an object, while rightsHolder is a value written in the file, so
    // it can be changed without touching the code.
    registry.Register<CopyrightForm>("CopyrightForm")
        .Ref("context", &CopyrightForm::context)
        .Field("rightsHolder", &CopyrightForm::rightsHolder);
    registry.Register<DebugForm>("DebugForm");
    // The forms that nothing opens, and the framework's samples.
    registry.Register<GameExitForm>("GameExitForm");
    // Registered although nothing opens it, so that a template carrying it can still be parsed.
    registry.Register<CountdownForm>("CountdownForm").Ref("countdownText", &CountdownForm::countdownText);
    registry.Register<TutorialsForm>("TutorialsForm");
    registry.Register<GameMaskForm>("GameMaskForm");
    // The m_ prefix is part of the stored name here and in the next entries; the string has to
    // repeat the member's spelling exactly.
    registry.Register<MenuForm>("MenuForm").Ref("m_QuitButton", &MenuForm::m_QuitButton);
    // The scroll speed is a Field, so its value comes from the template and can be tuned there
    // without a rebuild.
    registry.Register<AboutForm>("AboutForm")
        .Ref("m_Transform", &AboutForm::m_Transform)
        .Field("m_ScrollSpeed", &AboutForm::m_ScrollSpeed);
    // The title and the message are single texts; the mode objects and the confirm, cancel and
    // other texts have plural names and are bound by the same Ref call.
    registry.Register<DialogForm>("DialogForm")
        .Ref("m_TitleText", &DialogForm::m_TitleText)
        .Ref("m_MessageText", &DialogForm::m_MessageText)
        .Ref("m_ModeObjects", &DialogForm::m_ModeObjects)
        .Ref("m_ConfirmTexts", &DialogForm::m_ConfirmTexts)
        .Ref("m_CancelTexts", &DialogForm::m_CancelTexts)
        .Ref("m_OtherTexts", &DialogForm::m_OtherTexts);
    // Music, sound and UI sound each have a mute toggle and a volume slider, which makes six
    // references; the language tips group and four language toggles bring the total to eleven.
    // Another language needs a member and a Ref line here as well as its toggle in the template.
    registry.Register<SettingForm>("SettingForm")
        .Ref("m_MusicMuteToggle", &SettingForm::m_MusicMuteToggle)
        .Ref("m_MusicVolumeSlider", &SettingForm::m_MusicVolumeSlider)
        .Ref("m_SoundMuteToggle", &SettingForm::m_SoundMuteToggle)
        .Ref("m_SoundVolumeSlider", &SettingForm::m_SoundVolumeSlider)
        .Ref("m_UISoundMuteToggle", &SettingForm::m_UISoundMuteToggle)
        .Ref("m_UISoundVolumeSlider", &SettingForm::m_UISoundVolumeSlider)
        .Ref("m_LanguageTipsCanvasGroup", &SettingForm::m_LanguageTipsCanvasGroup)
        .Ref("m_EnglishToggle", &SettingForm::m_EnglishToggle)
        .Ref("m_ChineseSimplifiedToggle", &SettingForm::m_ChineseSimplifiedToggle)
        .Ref("m_ChineseTraditionalToggle", &SettingForm::m_ChineseTraditionalToggle)
        .Ref("m_KoreanToggle", &SettingForm::m_KoreanToggle);
    // createSkinPoint and changeImageGroup also appear in ChooseSkinForm. The two classes are
    // registered independently, so a change to one list does not reach the other.
    registry.Register<UnlockSkinForm>("UnlockSkinForm")
        .Ref("skinImage", &UnlockSkinForm::skinImage)
        .Ref("createSkinPoint", &UnlockSkinForm::createSkinPoint)
        .Ref("claimButtonGroup", &UnlockSkinForm::claimButtonGroup)
        .Ref("closeButton", &UnlockSkinForm::closeButton)
        .Ref("changeImageGroup", &UnlockSkinForm::changeImageGroup);
    // The skin list is split over four components: this form refers to a scroller controller,
    // which takes a cell template, whose cells refer to their row cells.
    registry.Register<ChooseSkinForm>("ChooseSkinForm")
        .Ref("scrollerController", &ChooseSkinForm::scrollerController)
        .Ref("changeImageGroup", &ChooseSkinForm::changeImageGroup)
        .Ref("createSkinPoint", &ChooseSkinForm::createSkinPoint)
        .Ref("coinText", &ChooseSkinForm::coinText);
    // skinForm leads from the controller to a form, while ChooseSkinForm refers to a controller.
    // numberOfCellsPerRow is a value, so the row width is set in the template.
    registry.Register<SkinScrollerController>("SkinScrollerController")
        .Ref("scroller", &SkinScrollerController::scroller)
        .Ref("cellViewTemplate", &SkinScrollerController::cellViewTemplate)
        .Ref("skinForm", &SkinScrollerController::skinForm)
        .Field("numberOfCellsPerRow", &SkinScrollerController::numberOfCellsPerRow);
    // A SkinCellView refers to its row cells through rowCellViews; what a single skin shows is
    // bound in SkinRowCellView.
    registry.Register<SkinCellView>("SkinCellView").Ref("rowCellViews", &SkinCellView::rowCellViews);
    // The select and unlock buttons are two references, so the template lays out both for every
    // cell.
    registry.Register<SkinRowCellView>("SkinRowCellView")
        .Ref("mask", &SkinRowCellView::mask)
        .Ref("bg", &SkinRowCellView::bg)
        .Ref("skinIcon", &SkinRowCellView::skinIcon)
        .Ref("text", &SkinRowCellView::text)
        .Ref("selectButton", &SkinRowCellView::selectButton)
        .Ref("unlockButton", &SkinRowCellView::unlockButton);
    // Text and slider are bound separately, so the description and the progress can be updated on
    // their own.
    registry.Register<UpdateResourceForm>("UpdateResourceForm")
        .Ref("m_DescriptionText", &UpdateResourceForm::m_DescriptionText)
        .Ref("m_ProgressSlider", &UpdateResourceForm::m_ProgressSlider);

    // Registered with no members; LuckyDrawForm reaches it through its own roulette reference.
    registry.Register<Roulette>("Roulette");
    // The coin and the hint each have two references, a text for the words and a Trans member for
    // the object, which must both be set in the template.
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
    // Lists none of the ten references of LuckyDrawForm, and a member added to that entry is not
    // added here by itself.
    registry.Register<ForceLuckyDrawForm>("ForceLuckyDrawForm");
    // starGroup is bound here and again in Collect3StarForm; each form points to its own objects.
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
    // Like the skin list, the level list is built from row cells, cells, a scroller controller and
    // a form.
    registry.Register<LevelRowCellView>("LevelRowCellView")
        .Ref("star", &LevelRowCellView::star)
        .Ref("value", &LevelRowCellView::value)
        .Ref("mask", &LevelRowCellView::mask)
        .Ref("chooseButton", &LevelRowCellView::chooseButton);
    registry.Register<LevelCellView>("LevelCellView")
        .Ref("levelRowCellViewGroup", &LevelCellView::levelRowCellViewGroup)
        .Ref("tip", &LevelCellView::tip);
    // Unlike SkinScrollerController, this entry offers no number of cells per row, so a template
    // can not set one through it.
    registry.Register<LevelScrollerController>("LevelScrollerController")
        .Ref("scrollList", &LevelScrollerController::scrollList)
        .Ref("cellViewTemplate", &LevelScrollerController::cellViewTemplate);
    // levelScrollerController refers to the component registered just above; a template that
    // carries the form and the list needs both entries.
    registry.Register<ChooseLevelForm>("ChooseLevelForm")
        .Ref("levelScrollerController", &ChooseLevelForm::levelScrollerController)
        .Ref("starText", &ChooseLevelForm::starText);
}

}  // namespace frimble
