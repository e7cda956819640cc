/*
 * Brings the game's components to their starting state before any other procedure runs. Each step
 * fetches its component and the setting store, then passes the stored value or a default from
 * SettingDefaults to the component. A step whose component is absent is skipped without stopping
 * the rest. The language step has to run before the variant step, which reads the language it
 * chose. The first update then changes to ProcedureSplash.
 */
#include "game/procedures/ProcedureLaunch.h"

#include "framework/base/BaseComponent.h"
#include "framework/core/Log.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/data/SettingComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/sound/SoundComponent.h"
#include "game/procedures/ProcedureSplash.h"
#include "game/progress/CoinComponent.h"
#include "game/progress/ScoreComponent.h"
#include "game/progress/SkinComponent.h"
#include "game/progress/StarComponent.h"
#include "game/progress/StockComponent.h"
#include "game/run/FrimbleComponent.h"
#include "game/run/LevelComponent.h"
#include "game/services/AdsComponent.h"
#include "game/services/SDKComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/SettingDefaults.h"
#include "game/shell/VibrationComponent.h"
#include "game/shell/sound/SoundExtension.h"

namespace frimble {

namespace Key = Constant::Setting;
namespace Log = framework::Log;

void ProcedureLaunch::OnEnter(framework::ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    // This order matters: InitCurrentVariant asks the localization component for its language, so
    // the language must have been settled by then.
    InitLanguageSettings();
    InitCurrentVariant();
    InitSoundSettings();
    InitVibrationSettings();
    InitLevelSettings();
    InitCoinSettings();
    InitScoreSettings();
    InitStockSettings();
    InitStarSettings();
    InitSkinSettings();
    InitFrimble();
    InitSdk();
    InitDataNode();
}

void ProcedureLaunch::OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                               float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    // There is no condition here, so the splash does not wait for the services started in OnEnter
    // to report back.
    ChangeState<ProcedureSplash>(procedureOwner);
}

// Picks the stored language if it can be parsed, otherwise the one the localization component
// already has, and then limits the result to simplified Chinese or English.
void ProcedureLaunch::InitLanguageSettings() {
    framework::BaseComponent* base = GameEntry::Base.Get();
    // In editor resource mode a language chosen in the editor wins: neither the setting store nor
    // the localization component is touched.
    if (base && base->EditorResourceMode() && base->EditorLanguage() != framework::Language::Unspecified)
        return;
    framework::LocalizationComponent* localization = GameEntry::Localization.Get();
    framework::SettingComponent* setting = GameEntry::Setting.Get();
    if (!localization || !setting)
        return;
    framework::Language language = localization->GetLanguage();
    if (setting->HasSetting(Key::Language)) {
        // Has no initial value, so it may be read only after TryParseLanguage has returned true.
        framework::Language stored;
        if (framework::TryParseLanguage(setting->GetString(Key::Language), stored))
            language = stored;
    }
    // A third language, stored or current, becomes English here and is saved, so the next launch
    // finds a supported name in the store. A supported language goes straight to SetLanguage and
    // nothing is written.
    if (language != framework::Language::ChineseSimplified && language != framework::Language::English) {
        language = framework::Language::English;
        setting->SetString(Key::Language, std::string(framework::LanguageName(language)));
        setting->Save();
    }
    localization->SetLanguage(language);
    Log::Info("Init language settings complete, current language is '{0}'.",
              framework::LanguageName(language));
}

// Maps the language to a resource variant: simplified Chinese gives "zh-cn" and anything else
// "en-us". A language added to InitLanguageSettings would also need its own variant here, or it
// would load the English resources.
void ProcedureLaunch::InitCurrentVariant() {
    framework::BaseComponent* base = GameEntry::Base.Get();
    // Editor resource mode selects no variant at all.
    if (base && base->EditorResourceMode())
        return;
    framework::ResourceComponent* resources = GameEntry::Resource.Get();
    framework::LocalizationComponent* localization = GameEntry::Localization.Get();
    if (resources && localization)
        resources->SetCurrentVariant(
            localization->GetLanguage() == framework::Language::ChineseSimplified ? "zh-cn" : "en-us");
    Log::Info("Init current variant complete.");
}

void ProcedureLaunch::InitSoundSettings() {
    framework::SoundComponent* sound = GameEntry::Sound.Get();
    framework::SettingComponent* setting = GameEntry::Setting.Get();
    if (sound && setting) {
        // Each group has its own pair of keys, made by putting the group name into the key
        // pattern. The default volume also depends on the group, while the default for muting is
        // shared by all three.
        for (const char* group : {"Music", "Sound", "UISound"}) {
            SoundExtension::Mute(
                *sound, group,
                setting->GetBool(Log::Format(Key::SoundGroupMuted, group), SettingDefaults::Muted));
            SoundExtension::SetVolume(
                *sound, group,
                setting->GetFloat(Log::Format(Key::SoundGroupVolume, group), SettingDefaults::Volume(group)));
        }
    }
    // Logged even if a component was missing, as in the steps below, so the line shows that the
    // step was passed and not that values were applied.
    Log::Info("Init sound settings complete.");
}

// The store is read only when both components exist; otherwise the vibration switch keeps the
// state it already had.
void ProcedureLaunch::InitVibrationSettings() {
    VibrationComponent* vibration = GameEntry::Vibration.Get();
    framework::SettingComponent* setting = GameEntry::Setting.Get();
    if (vibration && setting)
        vibration->SetSwitch(setting->GetBool(Key::Vibration, SettingDefaults::Vibration));
    Log::Info("Init vibration settings complete.");
}

// Restores the level to show and two lists of counters, one for level starts and one for failures.
// Both lists fall back to the same default list when their key is absent.
void ProcedureLaunch::InitLevelSettings() {
    LevelComponent* level = GameEntry::Level.Get();
    framework::SettingComponent* setting = GameEntry::Setting.Get();
    if (level && setting) {
        level->SetShowLevel(setting->GetInt(Key::GameLevel, SettingDefaults::GameLevel));
        level->InitLevelStartCountGroup(
            setting->GetObject<std::vector<int>>(Key::LevelStartCountDic, SettingDefaults::LevelCountList()));
        level->InitLevelFailedCountGroup(setting->GetObject<std::vector<int>>(
            Key::LevelFailedCountDic, SettingDefaults::LevelCountList()));
    }
    Log::Info("Init level settings complete");
}

// Hands over the stored total of coins. The coins of a single run are separate and are reset by
// ProcedureMenu on each entry.
void ProcedureLaunch::InitCoinSettings() {
    CoinComponent* coin = GameEntry::Coin.Get();
    framework::SettingComponent* setting = GameEntry::Setting.Get();
    if (coin && setting)
        coin->SetAllCoin(setting->GetInt(Key::GameCoin, SettingDefaults::GameCoin));
    Log::Info("Init coin settings complete");
}

void ProcedureLaunch::InitScoreSettings() {
    ScoreComponent* score = GameEntry::Score.Get();
    framework::SettingComponent* setting = GameEntry::Setting.Get();
    if (score && setting)
        score->SetBestScore(setting->GetInt(Key::BestScore, SettingDefaults::BestScore));
    Log::Info("Init score settings complete");
}

void ProcedureLaunch::InitStockSettings() {
    StockComponent* stock = GameEntry::Stock.Get();
    framework::SettingComponent* setting = GameEntry::Setting.Get();
    if (stock && setting)
        stock->InitHintCount(setting->GetInt(Key::StockHint, SettingDefaults::StockHint));
    Log::Info("Init stock settings complete");
}

// The stars are stored as one list of integers under a single key, so the whole group is restored
// in one call.
void ProcedureLaunch::InitStarSettings() {
    StarComponent* star = GameEntry::Star.Get();
    framework::SettingComponent* setting = GameEntry::Setting.Get();
    if (star && setting)
        star->InitStarGroup(
            setting->GetObject<std::vector<int>>(Key::StarGroup, SettingDefaults::StarGroup()));
    Log::Info("Init star settings complete");
}

// Restores the chosen and unlocked skins for the upper and lower parts separately, then the skin
// being unlocked and its progress in percent.
void ProcedureLaunch::InitSkinSettings() {
    SkinComponent* skin = GameEntry::Skin.Get();
    framework::SettingComponent* setting = GameEntry::Setting.Get();
    if (skin && setting) {
        // Runs ahead of the Init calls below, so that the stored values are applied on top of
        // whatever it sets up and are not replaced by it.
        skin->Init();
        skin->InitFrimbleUpperCurrentIndex(
            setting->GetInt(Key::SkinFrimbleUpperCurrentId, SettingDefaults::SkinFrimbleUpperCurrentId));
        skin->InitFrimbleUpperUnlockedIndexGroup(setting->GetObject<std::vector<int>>(
            Key::SkinFrimbleUpperUnlockedIndexGroup, SettingDefaults::SkinFrimbleUpperUnlockedIndexGroup()));
        skin->InitFrimbleLowerCurrentIndex(
            setting->GetInt(Key::SkinFrimbleLowerCurrentId, SettingDefaults::SkinFrimbleLowerCurrentId));
        skin->InitFrimbleLowerUnlockedIndexGroup(setting->GetObject<std::vector<int>>(
            Key::SkinFrimbleLowerUnlockedIndexGroup, SettingDefaults::SkinFrimbleLowerUnlockedIndexGroup()));
        skin->InitFrimbleUnlockingIndex(
            setting->GetInt(Key::SkinFrimbleUnlockingId, SettingDefaults::SkinFrimbleUnlockingId));
        skin->InitFrimbleUnlockingPercent(
            setting->GetInt(Key::SkinFrimbleUnlockingPercent, SettingDefaults::SkinFrimbleUnlockingPercent));
    }
    Log::Info("Init skin settings complete");
}

// Needs no setting store, unlike the steps above, as nothing persisted is passed in.
void ProcedureLaunch::InitFrimble() {
    if (FrimbleComponent* frimble = GameEntry::Frimble.Get())
        frimble->Init();
    Log::Info("Init frimble complete");
}

// The two services are independent: if the advert component is missing, the event group is still
// set up, and the other way round.
void ProcedureLaunch::InitSdk() {
    if (AdsComponent* ads = GameEntry::Ads.Get())
        ads->Initialize();
    if (SDKComponent* sdk = GameEntry::SDK.Get())
        sdk->InitSdkEventGroup();
    Log::Info("Init sdk complete");
}

// Gives the shared data nodes a first value of the type their readers ask for. ResetLevelSeed is
// the only flag that starts true, and the camera point starts as an empty reference until
// something sets it.
void ProcedureLaunch::InitDataNode() {
    framework::DataNodeComponent* nodes = GameEntry::DataNode.Get();
    if (!nodes)
        return;
    nodes->SetData<framework::VarBoolean>(Constant::DataNode::SkipMenuScene, false);
    nodes->SetData<framework::VarBoolean>(Constant::DataNode::IsPlayingMusic, false);
    nodes->SetData<framework::VarBoolean>(Constant::DataNode::ResetLevelSeed, true);
    nodes->SetData<framework::VarObject>(Constant::DataNode::CameraPointEntityLogic, framework::ObjectRef());
}

}  // namespace frimble
