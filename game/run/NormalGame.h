// The normal game mode: every level is played in the one level scene, which it loads on entry; the
// run controller builds the level's content once the scene is there.
#pragma once

#include "game/run/GameBase.h"

namespace frimble {

class NormalGame final : public GameBase {
public:
    static constexpr const char* kLevelSceneName = "Level_1";

    frimble::GameMode GameMode() const override { return GameMode::Normal; }
    void Initialize() override;
    void OnGameStart(const framework::ObjectRef& sender, const framework::EventArgs& e) override;
    void Update(float elapseSeconds, float realElapseSeconds) override;

    bool IsStart() const { return isStart; }
    void InitField() { isStart = false; }
    void InitComponent() {}
    void PlayMusic() {}

private:
    bool isStart = false;
};

}  // namespace frimble
