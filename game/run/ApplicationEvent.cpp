/*
 * Reports pauses and resumes to the SDK component while a run is in play. Start subscribes to the
 * game start event, whose handler clears the pause count, and OnDestroy undoes it. Outside a run
 * nothing is sent or counted.
 */
#include "game/run/ApplicationEvent.h"

#include "framework/event/EventComponent.h"
#include "game/run/GameComponent.h"
#include "game/run/LevelComponent.h"
#include "game/services/SDKComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/events/GameStartEventArgs.h"

namespace frimble {

void ApplicationEvent::Start() {
    if (framework::EventComponent* events = GameEntry::Event.Get()) {
        events->Subscribe(GameStartEventArgs::EventId(), this, &ApplicationEvent::OnGameStart);
        // Stays false when there was no event hub, so OnDestroy never removes a handler that was
        // not added.
        subscribed_ = true;
    }
}

void ApplicationEvent::OnDestroy() {
    // The hub may outlive this object (a scene of its own); it must not call a destroyed handler.
    if (framework::EventComponent* events = GameEntry::Event.Get(); events && subscribed_)
        events->Unsubscribe(GameStartEventArgs::EventId(), this, &ApplicationEvent::OnGameStart);
    subscribed_ = false;
}

void ApplicationEvent::OnGameStart(const framework::ObjectRef&, const framework::EventArgs&) {
    pauseCount = 0;
}

void ApplicationEvent::OnApplicationPause(bool pauseStatus) {
    SDKComponent* sdk = GameEntry::SDK.Get();
    const GameComponent* game = GameEntry::Game.Get();
    const LevelComponent* level = GameEntry::Level.Get();
    if (!sdk || !game || !level || !game->IsGaming())
        return;
    const int shown = level->ShowPlayerLevel();
    if (pauseStatus) {
        sdk->MissionCustom("应用程序暂停", SDKComponent::LevelParameters(shown));
        ++pauseCount;
    } else {
        sdk->MissionCustom("应用程序继续", SDKComponent::LevelParameters(shown));
    }
    // The count has already gone up, so the first pause and the resume after it both see 1 and
    // pass; a second pause sees 2 and sends only the general event.
    if (level->GetLevelStartCount(shown) <= 1 && pauseCount <= 1)
        sdk->MissionCustom(pauseStatus ? "第一次应用程序暂停" : "第一次应用程序继续",
                           SDKComponent::LevelParameters(shown));
}

}  // namespace frimble
