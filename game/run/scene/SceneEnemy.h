// An enemy standing in a scene that, once started, runs at the player character. Damage zones (trigger
// colliders whose EntityOutput is of type Damage) slow it while it stands in any of them and wear its
// health down: id 5 costs 1000 on entry; while inside, ids 1 and 4 cost 1 a physics step, id 2 costs
// 2 and id 3 costs 5. At 0 health it dies on a random death clip and its trigger is put out of reach.
//
// Set in the scene: three clip players (0 the body, 1 and 2 two further parts) with their clip
// collections, the ragdoll root, the trigger object and the health. Nothing in the game starts it;
// without a player character it stays where it is.
#pragma once

#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "game/shell/collections/ClipCollection.h"
#include "game/shell/collections/EffectSequenceCollection.h"

namespace frimble {

class EntityOutput;
class Player;

class SceneEnemy : public engine::Behaviour {
public:
    static constexpr float normalForwardSpeed = 0.7f;
    static constexpr float slowForwardSpeed = 0.3f;
    // Below this speed the enemy does not chase.
    static constexpr float kMinChaseSpeed = 0.01f;
    // The id of the damage zone that kills on entry, and what it takes.
    static constexpr int kDeadlyZoneId = 5;
    static constexpr int kDeadlyZoneDamage = 1000;

    // Clip numbers, by clip player.
    static constexpr int kIdleClip = 0;
    static constexpr int kRunClip = 1;  // body only
    static constexpr float kRunFadeSeconds = 0.2f;
    static constexpr int kAttackClip = 4;  // body only
    static constexpr int kBodyElectrifiedClip = 5;
    static constexpr int kPartElectrifiedClip = 1;
    static constexpr int kBodyNormalClip = 1;
    static constexpr int kPartNormalClip = 2;
    static constexpr int kBodyDeathClip = 2;
    static constexpr int kBodyOtherDeathClip = 6;
    static constexpr int kPartDeathClip = 3;

    SceneEnemy() { SetFrameMessages(kFixedUpdate | kLateUpdate); }

    // Health lost by one physics step inside a damage zone of `zoneId`.
    static int StayDamage(int zoneId);

    // Starts the run at the player character.
    void Play();
    // Stops at the player character and attacks it.
    void TriggerEnterPlayer(const EntityOutput& output);
    void Attack();
    // The attack's hit: the player character dies.
    void OnAttackCauseDamage();
    // Lets the model fall: the body's clips stop and every body under `ragdoll` turns dynamic.
    void ActiveRagdoll();
    // hp / maxHp; 0 when maxHp is not above 0.
    float HpPercent() const;
    bool IsDeath() const { return hp <= 0; }
    void Run();
    void Idle();

    // The cached player character, else the one the data node "Player.EntityLogic" holds.
    Player* GetPlayer();

    int Hp() const { return hp; }
    // A different value checks for death.
    void SetHp(int value);
    int BeElectrifiedCount() const { return beElectrifiedCount; }
    // A different value sets IsBeElectrified to value > 0.
    void SetBeElectrifiedCount(int value);
    bool IsBeElectrified() const { return isBeElectrified; }
    // Becoming true slows the enemy and plays the electrified clips; becoming false gives back the
    // normal speed and clips.
    void SetIsBeElectrified(bool value);
    float ForwardSpeed() const { return forwardSpeed; }
    bool IsPlay() const { return isPlay; }
    bool IsOver() const { return isOver; }

    // Set in the scene.
    std::vector<engine::WeakRef<engine::ClipPlayer>> clipPlayerGroup;
    std::vector<engine::WeakRef<ClipCollection>> clipCollectionGroup;
    engine::WeakRef<engine::Transform> ragdoll;
    engine::WeakRef<EffectSequenceCollection> effectSequences;
    engine::WeakRef<engine::Transform> effectPoint;
    int maxHp = 100;
    engine::WeakRef<engine::Transform> trigger;

protected:
    void Start() override { Init(); }
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    virtual void CheckHp();

private:
    void Init();
    void Death();
    void PlayClip(int playerIndex, int clipId);
    void PlayOnParts(int bodyClip, int partClip);
    void OnZoneStay(int zoneId);

    int hp = 0;
    int beElectrifiedCount = 0;
    bool isBeElectrified = false;
    engine::WeakRef<Player> player;
    float forwardSpeed = 0;
    engine::WeakRef<engine::Transform> controlTrans;
    engine::WeakRef<engine::Rigidbody> controlRigid;
    bool isPlay = false;
    bool isOver = false;
    // The damage zones the enemy stands in, for the health they take every physics step.
    std::vector<engine::WeakRef<engine::Collider>> zonesInside;
};

}  // namespace frimble
