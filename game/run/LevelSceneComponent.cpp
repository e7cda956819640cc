/*
 * A level scene's marker registers itself when it awakes, and that registration starts the
 * building of the run's world through the game component.
 */
#include "game/run/LevelSceneComponent.h"

#include "framework/core/Log.h"
#include "game/run/GameComponent.h"
#include "game/shell/GameEntry.h"

namespace frimble {

void LevelSceneComponent::Init(LevelSceneInfo* tempInfo) {
    // Stored before Create, so IsReady and Info already answer while the world is being built.
    info = tempInfo;
    if (GameComponent* game = GameEntry::Game.Get())
        game->Create();
    else
        framework::Log::Warning("The level scene has loaded but there is no run controller to build it.");
}

void LevelSceneInfo::Awake() {
    if (LevelSceneComponent* levelScene = GameEntry::LevelScene.Get())
        levelScene->Init(this);
    else
        framework::Log::Warning("The level scene's marker found no level scene component.");
}

}  // namespace frimble
