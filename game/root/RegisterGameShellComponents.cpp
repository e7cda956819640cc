/*
 * Ties each component type of the game shell to the text name under which scenes and templates
 * carry it, and lists the members that data may set. One function does this on a registry passed
 * in by the caller. Each statement registers a type and chains its members: Field for values, Ref
 * for links to other objects, Enum for values written as words, and FieldWith where a codec is
 * handed over. A type with no chained calls lists no members here. The same registry then goes to
 * the form, entity, gear, road, finish, decor and character functions, which add their own types.
 */
#include "game/root/RegisterGameShellComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/procedures/update/BuiltinDataComponent.h"
#include "game/progress/CoinComponent.h"
#include "game/progress/ScoreComponent.h"
#include "game/progress/SkinComponent.h"
#include "game/progress/StarComponent.h"
#include "game/progress/StockComponent.h"
#include "game/root/RegisterEntityComponents.h"
#include "game/root/RegisterFormComponents.h"
#include "game/run/AdaptationComponent.h"
#include "game/run/ApplicationEvent.h"
#include "game/run/CameraRigComponent.h"
#include "game/run/CoinUiComponent.h"
#include "game/run/FrimbleComponent.h"
#include "game/run/GameComponent.h"
#include "game/run/GestureComponent.h"
#include "game/run/GestureSwipeComponent.h"
#include "game/run/InputComponent.h"
#include "game/run/JoystickComponent.h"
#include "game/run/JoystickLogin.h"
#include "game/run/LevelComponent.h"
#include "game/run/LevelSceneComponent.h"
#include "game/run/LevelSceneInfo.h"
#include "game/run/ModelVisibility.h"
#include "game/run/SettleComponent.h"
#include "game/run/ThemeComponent.h"
#include "game/run/ToolsComponent.h"
#include "game/run/character/RegisterCharacterComponents.h"
#include "game/run/decor/RegisterDecorComponents.h"
#include "game/run/finish/RegisterFinishComponents.h"
#include "game/run/gears/RegisterGearComponents.h"
#include "game/run/road/RegisterRoadComponents.h"
#include "game/services/AdsComponent.h"
#include "game/services/AdsLoadingState.h"
#include "game/services/AnalyticsServices.h"
#include "game/services/CodeTest.h"
#include "game/services/MediationAds.h"
#include "game/services/SDKComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/MaterialComponent.h"
#include "game/shell/SpriteAtlasComponent.h"
#include "game/shell/TickComponent.h"
#include "game/shell/VibrationComponent.h"
#include "game/shell/VibrationController.h"
#include "game/shell/collections/AnimationCurveCollection.h"
#include "game/shell/collections/ClipCollection.h"
#include "game/shell/collections/ClipPlayerCollection.h"
#include "game/shell/collections/CollectionCodecs.h"
#include "game/shell/collections/ColliderCollection.h"
#include "game/shell/collections/EffectSequenceCollection.h"
#include "game/shell/collections/GradientCollection.h"
#include "game/shell/collections/MaterialCollection.h"
#include "game/shell/collections/MeshCollection.h"
#include "game/shell/collections/RendererCollection.h"
#include "game/shell/collections/StringCollection.h"
#include "game/shell/collections/TextureCollection.h"
#include "game/shell/collections/TransformCollection.h"

namespace frimble {

// The compiler checks the types and member pointers but not the quoted names, so a misspelt string
// still builds. Renaming a C++ member can leave its string as it is, and files that use the string
// go on matching; changing a string means changing those files too.
void RegisterGameShellComponents(engine::ComponentRegistry& registry) {
    // Other components reach each other through the static slots of this type, for example
    // GameEntry::CameraRig.Get(), and test the result for null before using it.
    registry.Register<GameEntry>("GameEntry");

    // The game components, in the order of their entry slots.
    registry.Register<InputComponent>("InputComponent");
    registry.Register<VibrationComponent>("VibrationComponent")
        .Field("switchOn", &VibrationComponent::switchOn);
    registry.Register<MaterialComponent>("MaterialComponent");
    registry.Register<SpriteAtlasComponent>("SpriteAtlasComponent");
    registry.Register<CoinUiComponent>("CoinUiComponent");
    // The rig tests its camera links for null before use, so a scene may leave one unset. When
    // mainCamera is set, Start overwrites defaultCullingMask and mainCameraTransform, so values
    // given for these two in data last only on a rig without a main camera.
    registry.Register<CameraRigComponent>("CameraRigComponent")
        .Ref("mainCamera", &CameraRigComponent::mainCamera)
        .Ref("uiCamera", &CameraRigComponent::uiCamera)
        .Ref("cameraBrain", &CameraRigComponent::cameraBrain)
        .Ref("currentCamera", &CameraRigComponent::currentCamera)
        .Field("defaultCullingMask", &CameraRigComponent::defaultCullingMask)
        .Ref("mainCameraTransform", &CameraRigComponent::mainCameraTransform);
    registry.Register<LevelComponent>("LevelComponent");
    registry.Register<CoinComponent>("CoinComponent");
    registry.Register<ScoreComponent>("ScoreComponent");
    registry.Register<AdsComponent>("AdsComponent")
        .Field("isRemoveAds", &AdsComponent::isRemoveAds)
        .Field("forceDeleteAds", &AdsComponent::forceDeleteAds);
    registry.Register<SDKComponent>("SDKComponent");
    registry.Register<JoystickComponent>("JoystickComponent");
    registry.Register<SettleComponent>("SettleComponent");
    registry.Register<GameComponent>("GameComponent");
    registry.Register<LevelSceneComponent>("LevelSceneComponent");
    registry.Register<LevelSceneInfo>("LevelSceneInfo");
    registry.Register<GestureComponent>("GestureComponent");
    registry.Register<StockComponent>("StockComponent");
    registry.Register<StarComponent>("StarComponent");
    registry.Register<SkinComponent>("SkinComponent");
    registry.Register<FrimbleComponent>("FrimbleComponent");

    registry.Register<VibrationController>("VibrationController");

    // The advert adapter, the reward-button state and the analytics services.
    registry.Register<MediationAds>("MediationAds")
        .Field("mediationSdkKey", &MediationAds::mediationSdkKey)
        .Field("interstitialAdUnitId", &MediationAds::interstitialAdUnitId)
        .Field("rewardedAdUnitId", &MediationAds::rewardedAdUnitId)
        .Field("bannerAdUnitId", &MediationAds::bannerAdUnitId)
        .Field("mRecAdUnitId", &MediationAds::mRecAdUnitId);
    registry.Register<AdsLoadingState>("AdsLoadingState")
        .Ref("loading", &AdsLoadingState::loading)
        .Ref("loadSuccess", &AdsLoadingState::loadSuccess)
        .Ref("mask", &AdsLoadingState::mask);
    registry.Register<ProgressAnalyticsEvent>("ProgressAnalyticsEvent");
    // The leading underscore is part of the data name, so a file has to write _missionAppId in
    // full.
    registry.Register<MissionAnalyticsEvent>("MissionAnalyticsEvent")
        .Field("_missionAppId", &MissionAnalyticsEvent::_missionAppId);
    registry.Register<SocialAnalyticsEvent>("SocialAnalyticsEvent");

    // In data, swipeMode is one of three words, each paired with a SwipeEndMode value:
    // "EndImmediately" gives SwipeEndMode::EndImmediately, for instance. A mode added to the enum
    // needs a pair here before data can name it.
    registry.Register<GestureSwipeComponent>("GestureSwipeComponent")
        .Field("swipeTouchCount", &GestureSwipeComponent::swipeTouchCount)
        .Enum("swipeMode", &GestureSwipeComponent::swipeMode,
              {{"EndWhenTouchEnds", engine::SwipeEndMode::EndWhenTouchEnds},
               {"EndImmediately", engine::SwipeEndMode::EndImmediately},
               {"EndContinuously", engine::SwipeEndMode::EndContinuously}})
        .Field("swipeThresholdSeconds", &GestureSwipeComponent::swipeThresholdSeconds);
    registry.Register<JoystickLogin>("JoystickLogin");

    // Each collection that takes data exposes a single group. Strings, clips, curves and gradients
    // go in as Field; clip players, colliders, transforms, effect sequences and renderers go in as
    // Ref, because their entries are links to other objects.
    registry.Register<StringCollection>("StringCollection")
        .Field("stringGroup", &StringCollection::stringGroup);
    registry.Register<ClipCollection>("ClipCollection").Field("clipGroup", &ClipCollection::clipGroup);
    registry.Register<ClipPlayerCollection>("ClipPlayerCollection")
        .Ref("clipPlayerGroup", &ClipPlayerCollection::clipPlayerGroup);
    registry.Register<ColliderCollection>("ColliderCollection")
        .Ref("colliderGroup", &ColliderCollection::colliderGroup);
    registry.Register<TransformCollection>("TransformCollection")
        .Ref("transformGroup", &TransformCollection::transformGroup);
    registry.Register<AnimationCurveCollection>("AnimationCurveCollection")
        .Field("curveGroup", &AnimationCurveCollection::curveGroup);
    registry.Register<EffectSequenceCollection>("EffectSequenceCollection")
        .Ref("feedGroup", &EffectSequenceCollection::feedGroup);
    // The one member in this function whose conversion is passed in: a MaterialGroupCodec handles
    // materialGroup in place of the default handling of Field. If the type of materialGroup
    // changes, the codec has to follow.
    registry.Register<MaterialCollection>("MaterialCollection")
        .FieldWith("materialGroup", &MaterialCollection::materialGroup, MaterialGroupCodec{});
    registry.Register<RendererCollection>("RendererCollection")
        .Ref("rendererGroup", &RendererCollection::rendererGroup);
    // Filled in code: meshes and textures have no file form.
    registry.Register<MeshCollection>("MeshCollection");
    registry.Register<TextureCollection>("TextureCollection");
    // Unlike the mesh and texture groups, the gradient group is set from data.
    registry.Register<GradientCollection>("GradientCollection")
        .Field("gradientGroup", &GradientCollection::gradientGroup);

    registry.Register<ThemeComponent>("ThemeComponent").Ref("bg", &ThemeComponent::bg);
    // active starts as false, so data has to turn it on before the screen factor has any effect.
    // The computed factor is left out because the component works it out from the window as it
    // starts.
    registry.Register<AdaptationComponent>("AdaptationComponent")
        .Field("active", &AdaptationComponent::active);
    registry.Register<ToolsComponent>("ToolsComponent")
        .Ref("rotateObj", &ToolsComponent::rotateObj)
        .Ref("nullParent", &ToolsComponent::nullParent);
    registry.Register<TickComponent>("TickComponent");
    // No members are listed: the pause count and the subscription flag are private run-time state
    // that starts at 0 and false.
    registry.Register<ApplicationEvent>("ApplicationEvent");
    registry.Register<RendererVisibleCheck>("RendererVisibleCheck");
    registry.Register<AutoOpenReflectionProbe>("AutoOpenReflectionProbe");
    // The registered name drops the test_code namespace, so data says just CodeTest.
    registry.Register<test_code::CodeTest>("CodeTest");
    // These strings keep the m_ prefix of the members, and data has to spell them the same way.
    registry.Register<BuiltinDataComponent>("BuiltinDataComponent")
        .Field("m_BuildInfoTextAsset", &BuiltinDataComponent::m_BuildInfoTextAsset)
        .Field("m_DefaultDictionaryTextAsset", &BuiltinDataComponent::m_DefaultDictionaryTextAsset)
        .Field("m_UpdateResourceFormTemplate", &BuiltinDataComponent::m_UpdateResourceFormTemplate);

    // These functions share the registry filled above. A new component of one of these areas
    // belongs in that area's function, which keeps this list to the shell's own types.
    RegisterFormComponents(registry);
    RegisterEntityComponents(registry);
    RegisterGearComponents(registry);
    RegisterRoadComponents(registry);
    RegisterFinishComponents(registry);
    RegisterDecorComponents(registry);
    RegisterCharacterComponents(registry);
}

}  // namespace frimble
