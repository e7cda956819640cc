// The game mode: made once by the main procedure, initialised on every entry into the main scene,
// updated every framework update and shut down when the procedure leaves. Its handlers of entity
// shows, form opens and the game start are virtual so that a mode can take them.
#pragma once

#include "framework/core/ObjectRef.h"
#include "framework/event/EventArgs.h"
#include "framework/event/EventComponent.h"
#include "game/run/GameMode.h"

namespace frimble {

class GameBase {
public:
    virtual ~GameBase();

    virtual frimble::GameMode GameMode() const = 0;
    virtual void Initialize();
    virtual void Shutdown();
    virtual void OnShowEntitySuccess(const framework::ObjectRef& sender, const framework::EventArgs& e);
    virtual void OnShowEntityFailure(const framework::ObjectRef& sender, const framework::EventArgs& e);
    virtual void OnOpenUIFormSuccess(const framework::ObjectRef& sender, const framework::EventArgs& e);
    virtual void OnOpenUIFormFailure(const framework::ObjectRef& sender, const framework::EventArgs& e);
    virtual void OnGameStart(const framework::ObjectRef& sender, const framework::EventArgs& e);
    virtual void Update(float elapseSeconds, float realElapseSeconds);

    bool GameOver() const { return gameOver; }
    void SetGameOver(bool value) { gameOver = value; }
    void InitGameOverState() { gameOver = false; }

protected:
    GameBase() = default;

private:
    struct Subscription {
        int eventId;
        framework::SubscriptionId id;
    };
    Subscription subscriptions_[5] = {};
    bool subscribed_ = false;
    bool gameOver = false;
};

}  // namespace frimble
