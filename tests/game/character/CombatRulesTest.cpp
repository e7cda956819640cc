/*
 * Checks the rules of combat at two levels. The first tests call the lookup of camp relations and
 * the damage formula directly; the later ones put targets and damage areas into a scene, step it
 * and read the hit points back. A hit passes through both: the relation of the two camps decides
 * whether it hurts, and the formula how much. Areas and targets are spaced along z so that those
 * of one part of a test do not touch those of another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "framework/entity/EntityComponent.h"
#include "game/run/combat/AIUtility.h"
#include "game/run/combat/Damage.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"
#include "testing/game/PracticeTarget.h"
#include "tests/game/character/CharacterFixture.h"

namespace frimble {
namespace {

using C = CampType;
using R = RelationType;

// Each pair is asked in both orders and must give the same answer. Sharing a camp does not settle
// it: Enemy is hostile to itself, Enemy2 friendly to itself and Neutral2 neutral to itself.
TEST(CombatRulesTest, RelationsAreLookedUpEitherWayRound) {
    struct Case {
        C first, second;
        R relation;
    } cases[] = {
        {C::Enemy2, C::Player, R::Hostile},     {C::Neutral2, C::Neutral, R::Hostile},
        {C::Enemy, C::Enemy, R::Hostile},       {C::Enemy2, C::Enemy2, R::Friendly},
        {C::Player, C::Player, R::Friendly},    {C::Neutral, C::Player, R::Neutral},
        {C::Neutral2, C::Player2, R::Neutral},  {C::Player2, C::Player, R::Hostile},
        {C::Neutral2, C::Neutral2, R::Neutral}, {C::Enemy, C::Neutral2, R::Neutral},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AIUtility::GetRelation(c.first, c.second), c.relation)
            << CampName(c.first) << "/" << CampName(c.second);
        EXPECT_EQ(AIUtility::GetRelation(c.second, c.first), c.relation)
            << CampName(c.second) << "/" << CampName(c.first);
    }
}

TEST(CombatRulesTest, AnUnknownCampHasNoRelationAndSaysWhichPair) {
    engine::Log::Capture log;
    EXPECT_EQ(AIUtility::GetRelation(C::Unknown, C::Player), R::Unknown);
    EXPECT_TRUE(log.Contains("Unknown relation between 'Unknown' and 'Player'."));
    // A value outside the enumeration has no name, so the message shows its number instead; it
    // must yield Unknown like the named unknown camp.
    EXPECT_EQ(AIUtility::GetRelation(C::Enemy, static_cast<C>(9)), R::Unknown);
    EXPECT_TRUE(log.Contains("Unknown relation between 'Enemy' and '9'."));
}

TEST(CombatRulesTest, CampsOfARelationAreInEnumerationOrderAndKept) {
    // Held by reference across the later calls: the list is kept and handed out again, so asking
    // for other pairs must not move or change it.
    const std::vector<C>& friends = AIUtility::GetCamps(C::Player, R::Friendly);
    EXPECT_EQ(friends, std::vector<C>{C::Player});
    EXPECT_EQ(&AIUtility::GetCamps(C::Player, R::Friendly), &friends) << "the second answer is the kept one";
    // Follows the order of the enumeration, which callers see as the order of the list.
    EXPECT_EQ(AIUtility::GetCamps(C::Player, R::Hostile), (std::vector<C>{C::Enemy, C::Player2, C::Enemy2}));
    EXPECT_EQ(AIUtility::GetCamps(C::Neutral, R::Hostile), std::vector<C>{C::Neutral2});
}

// The results fit attack squared over attack plus defense with the fraction dropped: 10 and 10
// give 100 / 20 = 5, 3 and 4 give 9 / 7 = 1. A negative defense counts as zero, and an attack of
// zero or less does no damage. The last row squares to ten billion, more than a 32-bit integer
// holds, so the product needs a wider type.
TEST(CombatRulesTest, DamageFormula) {
    struct Case {
        int attack, defense, damage;
    } cases[] = {{10, 10, 5}, {10, -5, 10}, {3, 4, 1},          {0, 5, 0},
                 {-4, 0, 0},  {30, 0, 30},  {100000, 0, 100000}};
    for (const Case& c : cases)
        EXPECT_EQ(AIUtility::CalcDamageHP(c.attack, c.defense), c.damage) << c.attack << ", " << c.defense;
}

// Three targets of different camps stand in one damage area of the player's camp.
TEST(CombatRulesTest, ADamageAreaHurtsOnlyTargetsOfHostileCamps) {
    charactertest::SceneFixture f;
    // The last argument is the target's defense, so the expected loss below is worked out by the
    // formula and is not the plain 30.
    auto* enemy = f.scene.ShowTarget(C::Enemy, 100, {-2, 0, 20}, 10);
    auto* neutral = f.scene.ShowTarget(C::Neutral, 100, {0, 0, 20});
    auto* friendly = f.scene.ShowTarget(C::Player, 100, {2, 0, 20});
    ASSERT_TRUE(enemy && neutral && friendly);
    // Six wide around x = 0, it spans -3 to 3 and covers the targets at -2, 0 and 2; only the
    // camps can then make the difference.
    ASSERT_TRUE(f.scene.ShowDamageArea({.ownerCamp = C::Player,
                                        .combatDamage = 30,
                                        .position = {0, 0, 20},
                                        .scale = {6, 2, 1},
                                        .durationSeconds = 0.5f}));
    f.scene.Step(3);
    EXPECT_EQ(enemy->Data()->HP(), 100 - AIUtility::CalcDamageHP(30, 10));
    EXPECT_EQ(neutral->Data()->HP(), 100);
    EXPECT_EQ(friendly->Data()->HP(), 100);

    // An area of the enemy's own camp leaves it alone; Enemy against Enemy is hostile, though.
    auto* enemy2 = f.scene.ShowTarget(C::Enemy2, 100, {-2, 0, 40});
    ASSERT_TRUE(enemy2);
    ASSERT_TRUE(f.scene.ShowDamageArea({.ownerCamp = C::Enemy2,
                                        .combatDamage = 30,
                                        .position = {-2, 0, 40},
                                        .scale = {2, 2, 1},
                                        .durationSeconds = 0.5f}));
    f.scene.Step(3);
    EXPECT_EQ(enemy2->Data()->HP(), 100);
}

TEST(CombatRulesTest, HitPointsStopAtZeroAndDeathComesOnce) {
    charactertest::SceneFixture f;
    auto* target = f.scene.ShowTarget(C::Enemy, 30, {0, 0, 20});
    ASSERT_TRUE(target);
    // A null attacker is accepted throughout, so damage can come from nobody in particular.
    target->ApplyDamage(nullptr, 0);
    target->ApplyDamage(nullptr, -20);
    EXPECT_EQ(target->Data()->HP(), 30) << "no damage, and no healing through a negative damage";
    target->ApplyDamage(nullptr, 12);
    EXPECT_FALSE(target->IsDead());
    // More than the target ever had, so without the stop at zero the hit points would go negative.
    target->ApplyDamage(nullptr, 50);
    EXPECT_EQ(target->Data()->HP(), 0);
    EXPECT_TRUE(target->IsDead());
    target->ApplyDamage(nullptr, 10);
    // Neither more damage nor a direct call to die may run the death again; `deaths` counts how
    // often it happened.
    target->ToDeath(nullptr);
    EXPECT_EQ(target->Data()->HP(), 0);
    EXPECT_EQ(target->deaths, 1);

    auto* exact = f.scene.ShowTarget(C::Enemy, 30, {0, 0, 30});
    ASSERT_TRUE(exact);
    // Damage equal to the hit points kills: reaching zero is enough, it need not be passed.
    exact->ApplyDamage(nullptr, 30);
    EXPECT_TRUE(exact->IsDead());
    EXPECT_EQ(exact->deaths, 1);

    auto* struck = f.scene.ShowTarget(C::Enemy, 30, {0, 0, 40});
    ASSERT_TRUE(struck);
    // Death without any damage. The target counts as dead afterwards because its hit points are
    // taken as well.
    struck->ToDeath(nullptr);
    EXPECT_TRUE(struck->IsDead()) << "dying takes the hit points";
    EXPECT_EQ(struck->deaths, 1);
}

TEST(CombatRulesTest, ADamageAreaHidesAfterMoreThanItsDuration) {
    // Eighths of a second add up exactly: 0.5 s is four frames.
    charactertest::SceneFixture f(0.125f);
    Damage* area = f.scene.ShowDamageArea({.ownerCamp = C::Enemy,
                                           .combatDamage = 1,
                                           .position = {0, 0, 50},
                                           .scale = {2, 3, 4},
                                           .durationSeconds = 0.5f});
    ASSERT_TRUE(area);
    // Kept so that the loop can ask the entity component by id and need not touch the area once it
    // has been hidden.
    const int id = area->Id();
    EXPECT_EQ(area->CachedTransform().localScale(), (engine::Vector3{2, 3, 4}));
    EXPECT_TRUE(area->IsCombatDamage());
    EXPECT_FALSE(area->IsRepelStrength());
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    // Shown in the frame whose update counted the first eighth.
    int frames = 1;
    while (entities->HasEntity(id) && frames < 20) {
        f.scene.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 5) << "hidden at the update after exactly 0.5 s, not at it";
}

TEST(CombatRulesTest, AnAttachedDamageAreaHangsOnItsOwnerAndOtherDataIsRefused) {
    charactertest::CharacterFixture f;
    ASSERT_TRUE(f.player);
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    const int id = EntityExtension::GenerateSerialId(*entities);
    DamageDataChunk chunk;
    chunk.SetCombatDamage(20);
    // The data names the owner by id and the point by name, as with the other attached entities,
    // and the area is expected at that point with no offset.
    EntityExtension::ShowAccessoryDamage(
        *entities, std::make_shared<AccessoryDamageData>(id, harness::kDamageAreaTypeId, f.player->Id(),
                                                         C::Player, chunk, "Hand"));
    f.scene.Step(2);
    framework::Entity* shown = entities->GetEntity(id);
    ASSERT_NE(shown, nullptr);
    auto* area = dynamic_cast<Damage*>(shown->Logic());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->CachedTransform().parent()->gameObject().name(), "Hand");
    EXPECT_EQ(area->CachedTransform().localPosition(), engine::Vector3::Zero());
    EXPECT_EQ(area->GetOwnerCamp(), C::Player);

    engine::Log::Capture log;
    const int plain = EntityExtension::GenerateSerialId(*entities);
    // Data of a plain damage area lacks an owner's attach point, so the attached kind has to
    // refuse it.
    EntityExtension::ShowEntity<AccessoryDamage>(
        *entities, "Damage", 100,
        std::make_shared<DamageData>(plain, harness::kDamageAreaTypeId, f.player->Id(), C::Player, chunk));
    const int other = EntityExtension::GenerateSerialId(*entities);
    // This data belongs to a target and not to a damage area at all, so the plain kind refuses it
    // too.
    EntityExtension::ShowEntity<Damage>(
        *entities, "Damage", 100,
        std::make_shared<harness::PracticeTargetData>(other, harness::kDamageAreaTypeId, C::Enemy, 10));
    f.scene.Step(3);
    EXPECT_TRUE(log.Contains("AccessoryEffect Data is Invalid "));
    EXPECT_TRUE(log.Contains("AAA"));
    ASSERT_TRUE(entities->HasEntity(other));
    // Refusal leaves the entity shown but without damage data, so code that reads the chunk has to
    // be ready for null.
    EXPECT_EQ(dynamic_cast<Damage*>(entities->GetEntity(other)->Logic())->GetDamageDataChunk(), nullptr);
}

// A target hands a damage area's trigger contacts, 3D or 2D, to the damage rules; collisions with
// it only check that both sides are there and hurt nobody.
TEST(CombatRulesTest, TriggerContactsHurtAndCollisionsDoNot) {
    // Target and area are 40 apart, so the scene makes no contact between them and the calls made
    // by hand below are the sole cause of any damage.
    charactertest::SceneFixture f;
    auto* target = f.scene.ShowTarget(C::Enemy, 100, {0, 0, 60});
    Damage* area =
        f.scene.ShowDamageArea({.ownerCamp = C::Player, .combatDamage = 30, .position = {0, 0, 20}});
    ASSERT_TRUE(target && area);
    engine::Collider* collider = area->gameObject().GetComponentInChildren<engine::Collider>(true);
    ASSERT_NE(collider, nullptr);
    ASSERT_EQ(target->Data()->HP(), 100) << "the two stand apart";

    target->OnCollisionEnter(*collider);
    target->OnCollisionEnter2D(*collider);
    AIUtility::PerformCollision(target, area);
    // Either side may be null; the call must then return without doing anything.
    AIUtility::PerformCollision(nullptr, area);
    AIUtility::PerformCollision(target, nullptr);
    EXPECT_EQ(target->Data()->HP(), 100);

    // Each trigger call costs 30, from 100 to 70 to 40. The same area hurts again on a second
    // contact, since nothing remembers whom it has already hit.
    target->OnTriggerEnter2D(*collider);
    EXPECT_EQ(target->Data()->HP(), 70);
    target->OnTriggerEnter(*collider);
    EXPECT_EQ(target->Data()->HP(), 40);
}

}  // namespace
}  // namespace frimble
