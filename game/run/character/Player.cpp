/*
 * Ties the character's parts together around one PlayerData, which holds the parts, the hit points
 * and the states. OnShow takes the data, SetUpFields builds or finds the parts and stores them
 * there, and from then on updates and trigger contacts are passed to them. State changes are
 * requests: SetTargetState only records what is wanted, and the current state is kept as a
 * separate value. Because the data is held weakly, the methods look it up anew and fall back to a
 * harmless result when it is gone.
 */
#include "game/run/character/Player.h"

#include <memory>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Log.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/entity/EntityComponent.h"
#include "game/run/SettleComponent.h"
#include "game/run/character/CharacterClipPlayer.h"
#include "game/run/character/CharacterRagdoll.h"
#include "game/run/character/PlayerCamera.h"
#include "game/run/character/PlayerEvent.h"
#include "game/run/entities/CameraPointData.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/collections/EffectSequenceCollection.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/extensions/StringExtension.h"

namespace frimble {

namespace {

// The name must match the child in the asset, since the weapon point is looked up by it.
constexpr const char* kBulletPointName = "wuqi";
constexpr int kCameraPointTypeId = 40001;

}  // namespace

// Only stores the wish; no clip is played and the current state stays as it was.
void Player::SetTargetState(ActorState state) {
    if (PlayerData* d = data.Get())
        d->SetTargetState(state);
}

// Without data no state matches, not even None.
bool Player::IsTargetState(ActorState state) const {
    const PlayerData* d = data.Get();
    return d && d->TargetState() == state;
}

void Player::SetCurrentFsmState(ActorState state) {
    if (PlayerData* d = data.Get())
        d->SetCurrentFsmState(state);
}

bool Player::IsCurrentFsmState(ActorState state) const {
    const PlayerData* d = data.Get();
    return d && d->CurrentFsmState() == state;
}

void Player::SetMoveParam(float value) {
    if (PlayerData* d = data.Get())
        d->SetMoveParam(value);
}

float Player::GetMoveParam() const {
    const PlayerData* d = data.Get();
    return d ? d->MoveParam() : 0.0f;
}

void Player::SetRotateParam(float value) {
    if (PlayerData* d = data.Get())
        d->SetRotateParam(value);
}

float Player::GetRotateParam() const {
    const PlayerData* d = data.Get();
    return d ? d->RotateParam() : 0.0f;
}

// False while data, clip part or clip player is absent, so a caller can poll it from the start of
// the show.
bool Player::IsResReady() const {
    const PlayerData* d = data.Get();
    const CharacterClipPlayer* clips = d ? d->ClipPlayer() : nullptr;
    return clips && clips->IsReady();
}

void Player::Idle() {
    if (PlayerData* d = data.Get(); d && d->ClipPlayer())
        d->ClipPlayer()->PlayIdle();
}

void Player::Run() {
    if (PlayerData* d = data.Get(); d && d->ClipPlayer())
        d->ClipPlayer()->PlayRun();
}

void Player::ShowWeapon() {
    if (PlayerData* d = data.Get(); d && d->BulletPoint())
        d->BulletPoint()->gameObject().SetActive(true);
}

void Player::HideWeapon() {
    if (PlayerData* d = data.Get(); d && d->BulletPoint())
        d->BulletPoint()->gameObject().SetActive(false);
}

// The target is stored before the clip starts and even without a clip part, so FireTargetPos gives
// the new point as soon as the fire clip runs.
void Player::Fire(const engine::Vector3& targetPoint) {
    fireTargetPos = targetPoint;
    if (PlayerData* d = data.Get(); d && d->ClipPlayer())
        d->ClipPlayer()->PlayFire();
}

void Player::Success() {
    if (PlayerData* d = data.Get(); d && d->ClipPlayer())
        d->ClipPlayer()->PlaySuccess();
    // The win is marked before the settle step starts, because the same step also ends a lost run
    // and only the mark tells them apart.
    if (SettleComponent* settle = GameEntry::Settle.Get()) {
        settle->SetIsSuccess();
        settle->PlaySettle();
    }
}

// A character without data counts as dead, so callers that ask first leave it alone.
bool Player::IsDeath() const {
    const PlayerData* d = data.Get();
    return !d || d->Hp() <= 0;
}

void Player::Death() {
    PlayerData* d = data.Get();
    if (!d || d->Hp() <= 0 || d->CurrentFsmState() == ActorState::Success)
        return;
    // Hit points drop to 0 before anything else happens, which makes a second call return at the
    // check above and keeps the settle step from being started twice.
    d->SetHp(0);
    d->SetTargetState(ActorState::Death);
    StartRoutine(DeathRoutine());
}

void Player::TakeDamage(int damageHP) {
    PlayerData* d = data.Get();
    if (!d || damageHP <= 0 || IsDeath() || d->CurrentFsmState() == ActorState::Success)
        return;
    // Death is called with the hit points still above 0, since it ignores a character that has
    // none. With 3 left, damage of 3 or more goes this way; with 5 left, damage of 2 falls through
    // and leaves 3.
    if (damageHP >= d->Hp()) {
        Death();
        return;
    }
    d->SetHp(d->Hp() - damageHP);
}

engine::Routine Player::DeathRoutine() {
    if (PlayerData* d = data.Get(); d && d->ClipPlayer())
        d->ClipPlayer()->PlayDeath();
    // The wait of zero seconds puts the settle step after the current frame's work. The step
    // doesn't depend on the data, so it follows even if that has gone meanwhile.
    co_yield engine::WaitForSeconds{0.0f};
    if (SettleComponent* settle = GameEntry::Settle.Get())
        settle->PlaySettle();
}

// Without data or a movement part the answer is no rotation.
engine::Quaternion Player::GetRotateTargetQua() const {
    const PlayerData* d = data.Get();
    return d && d->Move() ? d->Move()->GetTargetQua() : engine::Quaternion::Identity();
}

void Player::ShowCameraPoint() {
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    if (!entities)
        return;
    // The point gets a fresh serial id and this character's transform to follow. Calling again
    // asks for another point and doesn't replace the first.
    EntityExtension::ShowCameraPoint(
        *entities, std::make_shared<CameraPointData>(EntityExtension::GenerateSerialId(*entities),
                                                     kCameraPointTypeId, &CachedTransform()));
}

void Player::InitFeed() {
    PlayerData* d = data.Get();
    EffectSequenceCollection* feed = d ? d->Feed() : nullptr;
    if (!feed)
        return;
    // Sequences still running from before are stopped first, so that the first one doesn't play on
    // top of them.
    feed->StopAllFeed();
    feed->PlayFeedWithId(0);
}

engine::Routine Player::InitFeedLater() {
    // InitFeed looks the data up after the wait, so a character whose data went away in the
    // meantime plays nothing.
    co_yield engine::WaitForSeconds{kInitFeedDelaySeconds};
    InitFeed();
}

void Player::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    data = userData.As<PlayerData>();
    PlayerData* shown = data.Get();
    // With unusable data the show ends here: no parts are built, the data node isn't set, and the
    // other methods meet a null reference.
    if (!shown) {
        framework::Log::Error("Player data is invalid.");
        return;
    }
    // The parts are built before the character is published in the data node, so whoever finds it
    // there finds it complete.
    SetUpFields(*shown);
    if (framework::DataNodeComponent* nodes = GameEntry::DataNode.Get())
        nodes->SetData<framework::VarObject>(Constant::DataNode::PlayerEntityLogic,
                                             framework::ObjectRef(this));
    StartRoutine(InitFeedLater());
}

// Fills the data in a fixed order. The movement, trigger and input parts receive it while it is
// still being filled, so their Init can't count on fields set further down, such as the clip
// player or the rigid body.
void Player::SetUpFields(PlayerData& shown) {
    engine::GameObject& self = gameObject();
    shown.SetFeed(self.GetComponentInChildren<EffectSequenceCollection>(true));
    auto move = std::make_unique<PlayerMove>();
    move->Init(*this, shown);
    shown.SetMove(std::move(move));
    auto skill = std::make_unique<PlayerSkill>();
    skill->Init(*this);
    shown.SetSkill(std::move(skill));
    auto trigger = std::make_unique<PlayerTrigger>();
    trigger->Init(*this, shown);
    shown.SetTrigger(std::move(trigger));
    // Components found on the object may be absent; the data then holds null and their Init is
    // skipped.
    shown.SetEvents(self.GetComponent<PlayerEvent>());
    if (PlayerEvent* events = shown.Events())
        events->Init(*this);
    shown.SetCamera(self.GetComponent<PlayerCamera>());
    if (PlayerCamera* camera = shown.Camera())
        camera->Init(*this);
    auto input = std::make_unique<PlayerInput>();
    input->Init(*this, shown);
    shown.SetInput(std::move(input));
    shown.SetClipPlayer(self.GetComponentInChildren<CharacterClipPlayer>(true));
    shown.SetRagdoll(self.GetComponent<CharacterRagdoll>());
    shown.SetControlTransform(&CachedTransform());
    // The body stays dynamic: the movement drives it by its velocity, which a kinematic body ignores.
    shown.SetControlRigidbody(self.GetComponent<engine::Rigidbody>());
    if (engine::Rigidbody* body = shown.ControlRigidbody()) {
        // Speed left over from earlier use is cleared, so that the character starts at rest.
        body->set_velocity(engine::Vector3::Zero());
        body->set_isKinematic(false);
    }
    // The state machine is created after the movement, clip player and body are in place, so its
    // states can reach them from the start.
    auto fsm = std::make_unique<PlayerFsm>();
    fsm->Create(*this, Id());
    shown.SetFsm(std::move(fsm));
    shown.SetIsIgnoreHurt(false);
    shown.SetBulletPoint(StringExtension::ToChildTransform(kBulletPointName, &CachedTransform()));
    // Set at each show, so a character that died earlier starts alive again.
    shown.SetHp(PlayerData::kStartHp);
}

void Player::OnHide(bool isShutdown, const framework::ObjectRef& userData) {
    // The parts are shut down before the base class hides the entity, while data and object are
    // still there to work with.
    if (PlayerData* d = data.Get()) {
        if (d->Fsm())
            d->Fsm()->Destroy();
        // A hidden character hears no more swipes: its data, and the skill part with it, may be
        // gone before the next one.
        if (d->Skill())
            d->Skill()->Clear();
    }
    Entity::OnHide(isShutdown, userData);
}

void Player::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    // Input runs before movement, so a touch read in this frame already steers this frame's step.
    if (PlayerData* d = data.Get(); d && d->Input())
        d->Input()->OnUpdate(elapseSeconds);
    // The data is fetched again because the input step may have led to its loss.
    if (PlayerData* d = data.Get(); d && d->Move())
        d->Move()->OnUpdate();
}

// Contacts that arrive before the trigger part is set are dropped.
void Player::OnTriggerEnter(engine::Collider& other) {
    if (PlayerData* d = data.Get(); d && d->Trigger())
        d->Trigger()->TriggerEnter(other);
}

}  // namespace frimble
