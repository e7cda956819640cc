// The compiled-in tables the whole game shares: asset priorities, data-node keys, entity type
// ids, game numbers, lengths, counts, times, layers, setting keys, sprite names and tags.
#pragma once

#include "engine/core/Math.h"

namespace frimble::Constant {

namespace AssetPriority {
// Values run from 0 for scenes to 100 for configs, data tables, dictionaries and damage assets.
// Kinds with the same number, such as the many at 30, are not ranked against each other, so place
// a new kind by comparing it with its neighbours.
inline constexpr int ConfigAsset = 100;
inline constexpr int DataTableAsset = 100;
inline constexpr int DictionaryAsset = 100;
inline constexpr int FontAsset = 50;
inline constexpr int MusicAsset = 20;
inline constexpr int SceneAsset = 0;
inline constexpr int SoundAsset = 30;
inline constexpr int UIFormAsset = 50;
inline constexpr int UISoundAsset = 30;
inline constexpr int SpriteAtlasAsset = 50;
inline constexpr int DisplayObjectAsset = 80;
inline constexpr int EffectAsset = 10;
inline constexpr int CellAsset = 10;
inline constexpr int MaterialAsset = 30;
inline constexpr int BulletinBoardAsset = 30;
inline constexpr int DamageAsset = 100;
inline constexpr int StillLifeAsset = 90;
inline constexpr int TextAsset = 30;
inline constexpr int MiscAsset = 30;
inline constexpr int PropAsset = 30;
inline constexpr int PlayerAsset = 90;
inline constexpr int EnemyAsset = 30;
inline constexpr int WeaponAsset = 30;
inline constexpr int BulletAsset = 80;
inline constexpr int LevelAsset = 80;
inline constexpr int RoadAsset = 30;
}  // namespace AssetPriority

namespace DataNode {
// Each key must stay unique, since two constants with the same text would name the same node. The
// text does not always follow the constant's name: the camera point's key sits under "Player".
inline constexpr const char* GameMode = "Game.Mode";
inline constexpr const char* PlayerEntityLogic = "Player.EntityLogic";
inline constexpr const char* CameraPointEntityLogic = "Player.CameraPoint.EntityLogic";
inline constexpr const char* LevelEntityLogic = "Level.EntityLogic";
inline constexpr const char* SkipMenuScene = "Game.SkipMenu";
inline constexpr const char* CurrentLevelStarCount = "Star.CurrentLevelCount";
inline constexpr const char* FirstCompleteCurrentLevel = "Level.FirstComplete";
inline constexpr const char* EndSceneInfo = "Scene.EndInfo";
inline constexpr const char* MenuSceneInfo = "Scene.MenuInfo";
inline constexpr const char* IsPlayingMusic = "Music.IsPlaying";
inline constexpr const char* LevelSeed = "Level.Seed";
inline constexpr const char* ResetLevelSeed = "Level.ResetSeed";
inline constexpr const char* FrimblePartCount = "Level.FrimblePartCount";
inline constexpr const char* DeathPoint = "Player.DeathPoint";
inline constexpr const char* CoinFlyEndPos = "UI.CoinFlyEndPos";
}  // namespace DataNode

namespace Setting {
// A value is found again only under the exact text it was stored with, so rewording a key leaves
// the old value behind.
inline constexpr const char* Language = "Setting.Language";
// {0} takes a sound group's name: "Music" gives "Setting.MusicMuted".
inline constexpr const char* SoundGroupMuted = "Setting.{0}Muted";
inline constexpr const char* SoundGroupVolume = "Setting.{0}Volume";
// These six keys spell out what the two templates above give for Music, Sound and UISound. Change
// a template and its fixed keys together, or the two ways of reaching a setting part.
inline constexpr const char* MusicMuted = "Setting.MusicMuted";
inline constexpr const char* MusicVolume = "Setting.MusicVolume";
inline constexpr const char* SoundMuted = "Setting.SoundMuted";
inline constexpr const char* SoundVolume = "Setting.SoundVolume";
inline constexpr const char* UISoundMuted = "Setting.UISoundMuted";
inline constexpr const char* UISoundVolume = "Setting.UISoundVolume";
inline constexpr const char* Vibration = "Setting.Vibration";
inline constexpr const char* GameLevel = "Setting.GameLevel";
inline constexpr const char* GameCoin = "Setting.GameCoin";
inline constexpr const char* BestScore = "Setting.BestScore";
inline constexpr const char* ChooseCharacter = "Setting.ChooseCharacter";
inline constexpr const char* UnlockedCharacter = "Setting.UnlockedCharacter";
inline constexpr const char* LevelStartCountDic = "Setting.LevelStartCountDic";
inline constexpr const char* LevelFailedCountDic = "Setting.LevelFailedCountDic";
inline constexpr const char* StockHint = "Setting.StockHint";
inline constexpr const char* StarGroup = "Setting.StarGroup";
// Upper and lower skins each have their own current id and unlocked group, while the unlocking id
// and percent further down are a single pair without an upper or lower part.
inline constexpr const char* SkinFrimbleUpperCurrentId = "Setting.Skin.FrimbleUpper.CurrentId";
inline constexpr const char* SkinFrimbleUpperUnlockedIndexGroup =
    "Setting.Skin.FrimbleUpper.UnlockedIndexGroup";
inline constexpr const char* SkinFrimbleLowerCurrentId = "Setting.Skin.FrimbleLower.CurrentId";
inline constexpr const char* SkinFrimbleLowerUnlockedIndexGroup =
    "Setting.Skin.FrimbleLower.UnlockedIndexGroup";
inline constexpr const char* SkinFrimbleUnlockingId = "Setting.Skin.Frimble.UnlockingId";
inline constexpr const char* SkinFrimbleUnlockingPercent = "Setting.Skin.Frimble.UnlockingPercent";
}  // namespace Setting

namespace EntityId {
inline constexpr int FrimbleHand = 20100;
inline constexpr int FrimbleBase = 20200;
}  // namespace EntityId

namespace Game {
inline constexpr float RoadStartZ = 10.0f;
inline constexpr float DefaultFrimbleForwardSpeed = 9.0f;
// Does not divide 100 evenly: adding it from 0 gives 40, 80, 120, so a running percentage steps
// over 100 instead of landing on it.
inline constexpr int SkinAddPercent = 40;
}  // namespace Game

namespace Length {
// Kept apart for X and Z though equal now, so code should use the one for its own axis.
inline constexpr float CubeIntervalLengthX = 1;
inline constexpr float CubeIntervalLengthZ = 1;
inline constexpr float FrimbleDistance = 2.23f;
inline constexpr float SingleRoad = 100;
inline constexpr float SuccessRoad = 70;
inline constexpr float RoadBorder = 2.7f;
inline constexpr float SuccessRoadForward = 15;
}  // namespace Length

namespace Count {
inline constexpr int CharacterModel = 5;
inline constexpr int LevelScene = 5;
// A full grid of these counts has 30 x 30 = 900 places; at an interval of 1, the first and last in
// a row are 29 apart.
inline constexpr int SingleGroupCountX = 30;
inline constexpr int SingleGroupCountZ = 30;
}  // namespace Count

namespace Time {
inline constexpr float FirstEnterAppInvokeSeconds = 0.5f;
inline constexpr float SceneOutSeconds = 0.2f;
inline constexpr float SceneEnterSeconds = 0.7f;
inline constexpr float ShowCoroutineInvokeSeconds = 0.1f;
}  // namespace Time

// Layer names and their ids, looked up from the engine by name on first use (-1 when unknown).
namespace Layer {
// The engine is asked for these exact strings, spaces and capitals included: the text is "Ragdoll"
// although the constant says RagDoll. A name that does not match yields -1.
inline constexpr const char* DefaultLayerName = "Default";
inline constexpr const char* UILayerName = "UI";
inline constexpr const char* HideLayerName = "Hide";
inline constexpr const char* TargetableObjectLayerName = "Targetable Object";
inline constexpr const char* DisplayObjectLayerName = "Display Object";
inline constexpr const char* ControlObjectLayerName = "Control Object";
inline constexpr const char* ClickLayerName = "Click";
inline constexpr const char* PlaneLayerName = "Plane";
inline constexpr const char* RagDollLayerName = "Ragdoll";
inline constexpr const char* TriggerLayerName = "Trigger";
// Functions rather than constants, because the ids are known only at run time. Check for -1 before
// shifting by an id to build a mask, as a negative shift is undefined.
int DefaultLayerId();
int UILayerId();
int HideLayerId();
int TargetableObjectLayerId();
int DisplayObjectLayerId();
int ControlLayerId();
int ClickLayerId();
int PlaneLayerId();
int RagDollLayerId();
int TriggerLayerId();
}  // namespace Layer

namespace Sprite {
// On and off are numbered differently by sprite: backgrounds use 1 and 0, the icons below 1 and 2,
// so one rule cannot derive every suffix from a flag.
inline constexpr const char* SettingBgOn = "settingButtonBg_1";
inline constexpr const char* SettingBgOff = "settingButtonBg_0";
// Sound and music share the same two icons but have their own constants, so either can change
// alone.
inline constexpr const char* SoundOn = "1an_yin1";
inline constexpr const char* SoundOff = "1an_yin2";
inline constexpr const char* MusicOn = "1an_yin1";
inline constexpr const char* MusicOff = "1an_yin2";
inline constexpr const char* VibrationOn = "1an_zhen1";
inline constexpr const char* VibrationOff = "1an_zhen2";
inline constexpr const char* SkinBg0 = "skinBg_0";
inline constexpr const char* SkinBg1 = "skinBg_1";
inline constexpr const char* SkinBg2 = "skinBg_2";
}  // namespace Sprite

// The form groups: every form but the scene-change cover is in "Default", which each scene change
// closes; the cover's group sorts above it.
namespace UIGroup {
inline constexpr const char* Default = "Default";
// The depths are adjacent integers, so a group placed between the two means raising CoverDepth.
inline constexpr int DefaultDepth = 0;
inline constexpr const char* Cover = "Cover";
inline constexpr int CoverDepth = 1;
}  // namespace UIGroup

namespace Tag {
inline constexpr const char* Road = "Road";
}  // namespace Tag

namespace BasePoint {
inline constexpr float BaseX = 0;
inline constexpr float BaseY = 0;
inline constexpr float BaseZ = 0;
// Built from the three values above, so changing one of them moves the point too.
inline constexpr engine::Vector3 Base{BaseX, BaseY, BaseZ};
}  // namespace BasePoint

namespace Color {
// Must match the cases in Get. Ids run from 1 to AllCount inclusive; a loop from 0 to 5 would
// fetch the transparent fallback first and miss colour 6.
inline constexpr int AllCount = 6;
inline constexpr engine::Color Default = engine::Color::Black();
// Opaque colour of cream colour ids 1..6; transparent black for any other id.
engine::Color Get(int id);
}  // namespace Color

}  // namespace frimble::Constant
