/*
 * Registers the running mode in the data nodes and connects five framework events to its virtual
 * handlers. Initialize subscribes and keeps each subscription id, and Shutdown uses those ids to
 * unsubscribe; subscribed_ ties the two together, so a second Shutdown does nothing. The handlers
 * here are empty except for the one that logs a failed entity show.
 */
#include "game/run/GameBase.h"

#include "framework/core/Log.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/entity/EntityEvents.h"
#include "framework/ui/UIFormEvents.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/events/GameStartEventArgs.h"

namespace frimble {

// The subscribed callbacks hold a raw this, so they must go before the object does. From a
// destructor the call reaches GameBase's own Shutdown, never a mode's override.
GameBase::~GameBase() {
    if (subscribed_)
        Shutdown();
}

void GameBase::Initialize() {
    if (framework::DataNodeComponent* nodes = GameEntry::DataNode.Get())
        nodes->SetData<framework::VarObject>(Constant::DataNode::GameMode, framework::ObjectRef(this));
    gameOver = false;
    framework::EventComponent* events = GameEntry::Event.Get();
    if (!events)
        return;
    // Entering again drops the old set first, or each event would reach the mode twice. The call
    // is virtual, so a mode that overrides Shutdown must still call the base one.
    if (subscribed_)
        Shutdown();
    // Each handler goes through the virtual operation, so a mode's override receives it.
    auto bind = [this](void (GameBase::*handler)(const framework::ObjectRef&, const framework::EventArgs&)) {
        return [this, handler](const framework::ObjectRef& s, const framework::EventArgs& e) {
            (this->*handler)(s, e);
        };
    };
    const int ids[5] = {framework::ShowEntitySuccessEventArgs::EventId(),
                        framework::ShowEntityFailureEventArgs::EventId(),
                        framework::OpenUIFormSuccessEventArgs::EventId(),
                        framework::OpenUIFormFailureEventArgs::EventId(), GameStartEventArgs::EventId()};
    void (GameBase::*handlers[5])(const framework::ObjectRef&, const framework::EventArgs&) = {
        &GameBase::OnShowEntitySuccess, &GameBase::OnShowEntityFailure, &GameBase::OnOpenUIFormSuccess,
        &GameBase::OnOpenUIFormFailure, &GameBase::OnGameStart};
    // The two arrays pair by index, so a new event needs an entry at the same place in both.
    for (int i = 0; i < 5; ++i)
        subscriptions_[i] = {ids[i], events->Subscribe(ids[i], bind(handlers[i]))};
    subscribed_ = true;
}

void GameBase::Shutdown() {
    if (!subscribed_)
        return;
    subscribed_ = false;
    framework::EventComponent* events = GameEntry::Event.Get();
    if (!events)
        return;
    for (const Subscription& s : subscriptions_)
        events->Unsubscribe(s.eventId, s.id);
}

void GameBase::OnShowEntitySuccess(const framework::ObjectRef&, const framework::EventArgs&) {}

void GameBase::OnShowEntityFailure(const framework::ObjectRef&, const framework::EventArgs& e) {
    if (const auto* failure = dynamic_cast<const framework::ShowEntityFailureEventArgs*>(&e))
        framework::Log::Warning("Show entity failure with error message '{0}'.", failure->ErrorMessage());
}

void GameBase::OnOpenUIFormSuccess(const framework::ObjectRef&, const framework::EventArgs&) {}
void GameBase::OnOpenUIFormFailure(const framework::ObjectRef&, const framework::EventArgs&) {}
void GameBase::OnGameStart(const framework::ObjectRef&, const framework::EventArgs&) {}
void GameBase::Update(float, float) {}

}  // namespace frimble
