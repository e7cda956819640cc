/*
 * Turns touch input and the state of the run into the hand's velocity, and handles what the hand
 * touches. OnShow resets the state in HandData and finds the model's pieces. Play, StopControl,
 * Stop and Back then change only the factors moveParam and controlParam, which OnUpdate reads to
 * set the rigidbody's velocity once the game has started. A recoil is a coroutine that changes
 * moveParam frame by frame; `cts` ends it when another begins or the hand hides.
 */
#include "game/run/entities/Hand.h"

#include <memory>
#include <string>

#include "engine/async/Async.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/Log.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/entity/EntityComponent.h"
#include "game/run/GameComponent.h"
#include "game/run/InputComponent.h"
#include "game/run/chain/FrimbleTrigger.h"
#include "game/run/entities/CameraPoint.h"
#include "game/run/entities/CameraPointData.h"
#include "game/run/entities/Frimble.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/entity/EntityOutput.h"
#include "game/shell/extensions/StringExtension.h"

namespace frimble {

namespace {

// These are positions in the model's ClipCollection, so the model must list its clips in the order
// idle, end, success.
constexpr int kIdleClip = 0;
constexpr int kEndClip = 1;
constexpr int kSuccessClip = 2;
// Entry of the model's StringCollection that leads to the coin tag's transform.
constexpr int kCoinTagEntry = 0;

}  // namespace

void Hand::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    data = userData.As<HandData>();
    HandData* d = data.Get();
    if (!d) {
        framework::Log::Error("Hand data is invalid.");
        return;
    }
    // Replaces the source that OnHide cancelled when the hand was last hidden.
    cts = engine::CancellationTokenSource();
    cachedRigidbody = gameObject().GetComponent<engine::Rigidbody>();
    // OnUpdate writes no velocity before the game starts, so speed left from an earlier run would
    // carry the hand away.
    if (engine::Rigidbody* body = cachedRigidbody.Get())
        body->set_velocity(engine::Vector3::Zero());
    // The speed is set here, but moveParam 0 holds the hand still until Play.
    d->forwardSpeed = Constant::Game::DefaultFrimbleForwardSpeed;
    d->upSpeed = 0;
    d->moveParam = 0;
    d->controlParam = 0;
    d->stringCollection = gameObject().GetComponentInChildren<StringCollection>(true);
    d->clipTransitionCollection = gameObject().GetComponentInChildren<ClipCollection>(true);
    // The tag has to be found before its text, which is searched for beneath it. The coin tag
    // methods pass over either one when it is null.
    if (const StringCollection* names = d->stringCollection.Get())
        d->coinTag = StringExtension::ToChildTransform(names->GetWithId(kCoinTagEntry), &CachedTransform());
    if (engine::Transform* tag = d->coinTag.Get())
        d->coinTagText = tag->gameObject().GetComponentInChildren<engine::WorldText>(true);
    d->clipPlayer = gameObject().GetComponentInChildren<engine::ClipPlayer>(true);
    d->getRewardCoinTriggerAutoClear = gameObject().GetComponent<GetRewardCoinTriggerAutoClear>();

    for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->reflectionProbeUsage = engine::ReflectionProbeUsage::BlendProbes;
    if (framework::EntityComponent* entities = GameEntry::Entity.Get())
        entities->SetInstanceLocked(*this, true);
    if (GameComponent* game = GameEntry::Game.Get())
        game->SetHand(this);
    ShowCameraPoint();
    ShowCoinTag();
    PlayIdleAnimation();
}

void Hand::ShowCameraPoint() {
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    if (!entities)
        return;
    // The new point starts where the earlier one stands, so the view carries on from there;
    // without an earlier point it starts at the origin.
    engine::Vector3 start = engine::Vector3::Zero();
    const CameraPoint* earlier = nullptr;
    if (framework::DataNodeComponent* nodes = GameEntry::DataNode.Get())
        if (auto* node = nodes->GetData<framework::VarObject>(Constant::DataNode::CameraPointEntityLogic))
            earlier = node->Value().As<CameraPoint>();
    framework::Log::Debug("The hand '{0}' shows its camera point.", Id());
    if (earlier) {
        framework::Log::Debug("The earlier camera point is '{0}'.", earlier->Name());
        start = earlier->CachedTransform().position();
    } else {
        framework::Log::Debug("There is no earlier camera point.");
    }
    auto pointData = std::make_shared<CameraPointData>(EntityExtension::GenerateSerialId(*entities),
                                                       kCameraPointTypeId, &CachedTransform());
    pointData->SetPosition(start);
    framework::Log::Debug("The camera point '{0}' starts at ({1}, {2}, {3}).", pointData->Id(), start.x,
                          start.y, start.z);
    // Kept aside because pointData is moved away by the next call, while the last log line still
    // needs the id.
    const int pointId = pointData->Id();
    EntityExtension::ShowCameraPoint(*entities, std::move(pointData));
    framework::Log::Debug("The camera point '{0}' is on its way for hand '{1}'.", pointId, Id());
}

void Hand::OnHide(bool isShutdown, const framework::ObjectRef& userData) {
    // Ends a recoil still under way, so it does not go on changing moveParam after the hide.
    cts.Cancel();
    Entity::OnHide(isShutdown, userData);
}

void Hand::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    const GameComponent* game = GameEntry::Game.Get();
    HandData* d = data.Get();
    engine::Rigidbody* body = cachedRigidbody.Get();
    if (!game || !game->IsGameStart() || !d || !body)
        return;
    const InputComponent* input = GameEntry::Input.Get();
    // Without an input component the push is 0 and the hand runs straight on.
    const float push = (input ? input->TouchOffset().x : 0.0f) * d->controlParam;
    engine::Transform& t = CachedTransform();
    engine::Vector3 p = t.position();
    const float border = Constant::Length::RoadBorder;
    float vx = push;
    // Held inside the road: set back onto the border, and no further push outwards.
    if (p.x < -border) {
        // With a border of 3, a hand at -3.2 is put back at -3. A push of -1 then becomes 0, while
        // a push of 1 is kept so the player can steer back in.
        p.x = -border;
        t.set_position(p);
        vx = push < 0 ? 0 : push;
    } else if (p.x > border) {
        p.x = border;
        t.set_position(p);
        vx = push > 0 ? 0 : push;
    }
    // moveParam scales the upward and forward speeds but not the sideways push, so steering still
    // works in a recoil. With forwardSpeed 10, a moveParam of -0.5 moves the hand backwards at 5.
    body->set_velocity({vx, d->moveParam * d->upSpeed, d->moveParam * d->forwardSpeed});
}

void Hand::Play() {
    if (HandData* d = data.Get()) {
        d->moveParam = 1;
        d->controlParam = kRunningControlParam;
    }
}

void Hand::StopControl() {
    // moveParam is left alone, so the hand keeps running forward but no longer follows the touch.
    if (HandData* d = data.Get())
        d->controlParam = 0;
}

void Hand::Stop() {
    if (HandData* d = data.Get()) {
        // With both factors at 0, OnUpdate writes a zero velocity.
        d->moveParam = 0;
        d->controlParam = 0;
    }
}

void Hand::Back() {
    // The recoil under way must end first: two loops would each add their step per frame and
    // moveParam would climb twice as fast. A cancelled source stays cancelled, so the new recoil
    // needs a fresh one.
    cts.Cancel();
    cts = engine::CancellationTokenSource();
    RecoilAsync(this, cts.Token()).Forget();
}

engine::Task<void> Hand::RecoilAsync(engine::WeakRef<Hand> self, engine::CancellationToken token) {
    // From -1, 100 steps of 0.02 add up to 2 and end at 1. After 50 steps the factor is about 0
    // and the hand turns from moving back to moving forward.
    if (HandData* d = data.Get())
        d->moveParam = -1;
    for (int i = 0; i < kRecoilSteps; ++i) {
        // The hand may be destroyed during a wait, so the weak reference is tested before each
        // step.
        if (!self)
            co_return;
        if (HandData* d = self->data.Get())
            d->moveParam += kRecoilStep;
        co_await engine::Delay(1, token);
    }
    // Adding 0.02 a hundred times in floats can miss 1 by a little, so the full speed is set
    // exactly.
    if (self)
        if (HandData* d = self->data.Get())
            d->moveParam = 1;
}

void Hand::RefreshTempCoin(int coin) {
    if (HandData* d = data.Get())
        if (engine::WorldText* text = d->coinTagText.Get())
            text->text = "$" + std::to_string(coin);
}

void Hand::PlayAddCoinEffect(int addCoinValue) {
    if (HandData* d = data.Get())
        if (GetRewardCoinTriggerAutoClear* source = d->getRewardCoinTriggerAutoClear.Get())
            source->AddCoin(addCoinValue);
}

void Hand::ShowCoinTag() {
    if (HandData* d = data.Get())
        if (engine::Transform* tag = d->coinTag.Get())
            tag->gameObject().SetActive(true);
}

void Hand::HideCoinTag() {
    if (HandData* d = data.Get())
        if (engine::Transform* tag = d->coinTag.Get())
            tag->gameObject().SetActive(false);
}

void Hand::PlayClip(int index) {
    HandData* d = data.Get();
    PlayClipWithId(d ? d->clipPlayer.Get() : nullptr, d ? d->clipTransitionCollection.Get() : nullptr, index);
}

void Hand::PlayIdleAnimation() {
    PlayClip(kIdleClip);
}

void Hand::PlayEndAnimation() {
    PlayClip(kEndClip);
}

void Hand::PlaySuccessAnimation() {
    PlayClip(kSuccessClip);
}

void Hand::OnTriggerEnter(engine::Collider& other) {
    const EntityOutput* output = other.gameObject().GetComponent<EntityOutput>();
    // Colliders without an EntityOutput are ignored, and so is every touch before the hand has
    // valid data.
    if (!output || !data.Get())
        return;
    engine::Transform* owner = output->Owner();
    switch (output->OutputType()) {
        case EntityOutputType::FreeFrimble: {
            Frimble* part = owner ? owner->gameObject().GetComponent<Frimble>() : nullptr;
            if (!part || !part->Info())
                return;
            // Read before Get() so the effect shows the worth at the moment of touch, whatever
            // Get() does to the part.
            const int value = part->GetCoinValue();
            part->Get();
            PlayAddCoinEffect(value);
            PlayContactFeedback(FrimbleTrigger::kPickupSound);
            return;
        }
        case EntityOutputType::Prop:
            // Only a prop with output id 1 and an owner makes a frimble and pays 1 coin; other
            // props give just the contact feedback.
            if (output->Id() == 1 && owner) {
                if (GameComponent* game = GameEntry::Game.Get())
                    game->CreateFrimbleWithProp(owner->position());
                // Switched off at once so the same pickup is not collected twice; its position has
                // been read by then.
                owner->gameObject().SetActive(false);
                PlayAddCoinEffect(1);
            }
            PlayContactFeedback(FrimbleTrigger::kPickupSound);
            return;
        default:
            return;
    }
}

}  // namespace frimble
