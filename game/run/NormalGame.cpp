/*
 * Entering the mode clears the started flag and requests the level scene; the flag turns true only
 * when the game-start event arrives. Each override runs its GameBase counterpart before its own
 * work.
 */
#include "game/run/NormalGame.h"

#include "framework/scene/SceneComponent.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/GameEntry.h"

namespace frimble {

void NormalGame::Initialize() {
    GameBase::Initialize();
    isStart = false;
    if (framework::SceneComponent* scenes = GameEntry::Scene.Get())
        scenes->LoadScene(AssetUtility::GetLevelSceneAsset(kLevelSceneName));
}

void NormalGame::OnGameStart(const framework::ObjectRef& sender, const framework::EventArgs& e) {
    GameBase::OnGameStart(sender, e);
    isStart = true;
}

void NormalGame::Update(float elapseSeconds, float realElapseSeconds) {
    GameBase::Update(elapseSeconds, realElapseSeconds);
}

}  // namespace frimble
