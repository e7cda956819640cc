/*
 * Drives an enemy from the trigger callbacks, the physics step and LateUpdate, which meet in hp
 * and forwardSpeed. Slowing, death and attack set forwardSpeed, and LateUpdate turns it into a
 * velocity or a standstill. Zones are tracked twice: zonesInside decides which ones take health in
 * a physics step, beElectrifiedCount decides whether the enemy is slowed. Start has to run before
 * Play, because it caches the body and transform the chase needs and fills hp.
 */
#include "game/run/scene/SceneEnemy.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/util/Random.h"
#include "framework/data/DataNodeComponent.h"
#include "game/run/character/Player.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityOutput.h"

namespace frimble {

namespace {

const engine::Vector3 kOutOfReach{-10000, -10000, -10000};

// The damage zone `other` stands for, or null when it is not one.
const EntityOutput* DamageZone(engine::Collider& other) {
    const auto* output = other.gameObject().GetComponent<EntityOutput>();
    return output && output->OutputType() == EntityOutputType::Damage ? output : nullptr;
}

}  // namespace

// Zone 5 falls under the default and takes nothing here, because OnTriggerEnter already charged
// for it.
int SceneEnemy::StayDamage(int zoneId) {
    switch (zoneId) {
        case 1:
        case 4:
            return 1;
        case 2:
            return 2;
        case 3:
            return 5;
        default:
            return 0;
    }
}

// Until this has run hp is 0, so IsDeath() is true and zones take nothing. Called after Play, its
// Idle would replace the run clip.
void SceneEnemy::Init() {
    Idle();
    controlTrans = &transform();
    controlRigid = gameObject().GetComponent<engine::Rigidbody>();
    hp = maxHp;
}

void SceneEnemy::Play() {
    isPlay = true;
    forwardSpeed = normalForwardSpeed;
    Run();
}

void SceneEnemy::LateUpdate() {
    if (!isPlay)
        return;
    engine::Rigidbody* body = controlRigid.Get();
    engine::Transform* self = controlTrans.Get();
    if (!body || !self)
        return;
    // Both running speeds, 0.7 and 0.3, pass this test; the 0 set by Death or TriggerEnterPlayer
    // does not.
    Player* target = forwardSpeed >= kMinChaseSpeed ? GetPlayer() : nullptr;
    if (!target) {
        // A stopped or dead enemy, or one with nobody to chase, stands still rather than gliding
        // on at its last speed.
        body->set_velocity(engine::Vector3::Zero());
        return;
    }
    // LookAt comes first because forward is read from the rotation it sets.
    self->LookAt(target->transform().position());
    body->set_velocity(self->forward() * forwardSpeed);
}

// The reference is weak, so a destroyed player is looked up again. While none is found the lookup
// repeats on each call, which picks up a character registered later.
Player* SceneEnemy::GetPlayer() {
    if (Player* cached = player.Get())
        return cached;
    framework::DataNodeComponent* nodes = GameEntry::DataNode.Get();
    if (!nodes)
        return nullptr;
    auto* node = nodes->GetData<framework::VarObject>(Constant::DataNode::PlayerEntityLogic);
    player = node ? node->Value().As<Player>() : nullptr;
    return player.Get();
}

void SceneEnemy::OnTriggerEnter(engine::Collider& other) {
    const EntityOutput* zone = DamageZone(other);
    if (!zone)
        return;
    // Recorded even before the run or during the attack, so that FixedUpdate can charge for the
    // zone once isPlay is true.
    zonesInside.emplace_back(&other);
    if (!isPlay || isOver || hp <= 0)
        return;
    // Counting comes before the damage: if zone 5 takes hp from 100 to -900, Death then has the
    // last word on speed and clips instead of the slowdown.
    SetBeElectrifiedCount(beElectrifiedCount + 1);
    if (zone->Id() == kDeadlyZoneId) {
        hp -= kDeadlyZoneDamage;
        CheckHp();
    }
}

void SceneEnemy::OnTriggerExit(engine::Collider& other) {
    if (!DamageZone(other))
        return;
    auto inside = std::find_if(zonesInside.begin(), zonesInside.end(),
                               [&](const engine::WeakRef<engine::Collider>& z) { return z.Get() == &other; });
    // Taken off before the state check below, so the list stays right while the enemy is idle or
    // dead.
    if (inside != zonesInside.end())
        zonesInside.erase(inside);
    if (!isPlay || hp <= 0)
        return;
    // A zone entered before the run or during the attack was never counted; leaving it must not
    // take the count below zero, or the next zone would not slow the enemy.
    SetBeElectrifiedCount(std::max(beElectrifiedCount - 1, 0));
}

void SceneEnemy::FixedUpdate() {
    // A destroyed collider leaves an empty reference that OnTriggerExit could never match, so it
    // is dropped here.
    std::erase_if(zonesInside, [](const engine::WeakRef<engine::Collider>& z) { return !z.Get(); });
    // Zones left in this step's physics are taken off the list by their exit, after this.
    for (size_t i = 0; i < zonesInside.size(); ++i) {
        engine::Collider* zone = zonesInside[i].Get();
        const EntityOutput* output = zone ? DamageZone(*zone) : nullptr;
        if (output)
            OnZoneStay(output->Id());
    }
}

// Overlapping zones add up: ids 1 and 3 together take 6 in a step. Once one of them brings hp to
// 0, the rest return here and Death does not run again.
void SceneEnemy::OnZoneStay(int zoneId) {
    if (!isPlay || hp <= 0)
        return;
    const int damage = StayDamage(zoneId);
    if (damage == 0)
        return;
    hp -= damage;
    CheckHp();
}

// Writing 0 twice plays the death once, since the second write equals hp and returns.
void SceneEnemy::SetHp(int value) {
    if (value == hp)
        return;
    hp = value;
    CheckHp();
}

// Going from 1 to 2 zones or back leaves the flag true, so the electrified clips do not restart;
// only the steps between 0 and 1 change speed and clips.
void SceneEnemy::SetBeElectrifiedCount(int value) {
    if (value == beElectrifiedCount)
        return;
    beElectrifiedCount = value;
    SetIsBeElectrified(beElectrifiedCount > 0);
}

void SceneEnemy::SetIsBeElectrified(bool value) {
    if (value == isBeElectrified)
        return;
    isBeElectrified = value;
    if (isBeElectrified) {
        forwardSpeed = slowForwardSpeed;
        PlayOnParts(kBodyElectrifiedClip, kPartElectrifiedClip);
    } else {
        forwardSpeed = normalForwardSpeed;
        PlayOnParts(kBodyNormalClip, kPartNormalClip);
    }
}

// Zone damage and SetHp both come through here, so an override changes what running out of health
// does for both.
void SceneEnemy::CheckHp() {
    if (hp <= 0)
        Death();
}

void SceneEnemy::Death() {
    if (engine::Transform* t = trigger.Get())
        t->set_localPosition(kOutOfReach);
    PlayClip(0, engine::Random::value() > 0.5f ? kBodyDeathClip : kBodyOtherDeathClip);
    PlayClip(1, kPartDeathClip);
    PlayClip(2, kPartDeathClip);
    // isPlay stays true, so the next LateUpdate still runs, finds speed 0 and clears the velocity.
    forwardSpeed = 0;
}

void SceneEnemy::TriggerEnterPlayer(const EntityOutput& output) {
    (void)output;
    forwardSpeed = 0;
    if (engine::Rigidbody* body = controlRigid.Get())
        body->set_isKinematic(true);
    Attack();
}

void SceneEnemy::Attack() {
    // From here on newly entered zones neither slow the enemy nor charge on entry, but OnZoneStay
    // does not look at this flag and goes on taking health.
    isOver = true;
    PlayClip(0, kAttackClip);
}

// Attack only starts the clip; the player dies when this separate call arrives.
void SceneEnemy::OnAttackCauseDamage() {
    if (Player* target = GetPlayer())
        target->Death();
}

void SceneEnemy::ActiveRagdoll() {
    // The body's clip player goes off first, as it would otherwise keep posing the parts that
    // physics is about to move.
    if (!clipPlayerGroup.empty())
        if (engine::ClipPlayer* body = clipPlayerGroup[0].Get())
            body->set_enabled(false);
    engine::Transform* root = ragdoll.Get();
    if (!root)
        return;
    for (engine::Rigidbody* body : root->gameObject().GetComponentsInChildren<engine::Rigidbody>(true))
        body->set_isKinematic(false);
}

float SceneEnemy::HpPercent() const {
    // An enemy set up without health has none left to show.
    return maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f;
}

// Goes round PlayClip to pass its own fade time and mode, and so has to check the clip number
// against the collection itself.
void SceneEnemy::Run() {
    if (clipPlayerGroup.empty() || clipCollectionGroup.empty())
        return;
    engine::ClipPlayer* body = clipPlayerGroup[0].Get();
    const ClipCollection* clips = clipCollectionGroup[0].Get();
    if (!body || !clips || kRunClip >= clips->AllCount())
        return;
    if (const engine::ClipTransition& run = clips->GetWithId(kRunClip); run.HasClip())
        body->Play(run, kRunFadeSeconds, engine::FadeMode::FixedSpeed);
}

void SceneEnemy::Idle() {
    PlayOnParts(kIdleClip, kIdleClip);
}

// Player and collection are paired by index. An index of -1 turns into a huge size_t and fails the
// bounds check, and a scene that wires only the body simply skips parts 1 and 2.
void SceneEnemy::PlayClip(int playerIndex, int clipId) {
    const auto index = static_cast<size_t>(playerIndex);
    if (index >= clipPlayerGroup.size() || index >= clipCollectionGroup.size())
        return;
    PlayClipWithId(clipPlayerGroup[index].Get(), clipCollectionGroup[index].Get(), clipId);
}

void SceneEnemy::PlayOnParts(int bodyClip, int partClip) {
    PlayClip(0, bodyClip);
    PlayClip(1, partClip);
    PlayClip(2, partClip);
}

}  // namespace frimble
