/*
 * Turns one trigger contact into a change of the part's shared state plus the matching call on the
 * part or the game. A contact comes in through TriggerEnter, which looks for a tag on the other
 * collider, and Dispatch switches on the kind of that tag. A case first checks whether the part
 * may react, then writes FrimbleInfo, then asks for new visuals or chain changes, and ends with
 * the pulse and sound. State is written before the visuals because a top or cone may still be
 * loading and has to find the current values when it arrives. Refused contacts return silently,
 * without feedback.
 */
#include "game/run/chain/FrimbleTrigger.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/run/FrimbleComponent.h"
#include "game/run/GameComponent.h"
#include "game/run/ITrapHide.h"
#include "game/run/entities/Frimble.h"
#include "game/run/entities/FrimbleLower.h"
#include "game/run/entities/FrimbleUpper.h"
#include "game/run/reward/IRewardCoin.h"
#include "game/shell/GameEntry.h"
#include "game/shell/VibrationComponent.h"
#include "game/shell/entity/EntityOutput.h"
#include "game/shell/sound/SoundExtension.h"

namespace frimble {

namespace {

// Entity type ids are a base plus a small number: cream layers 1 to 3 give tops 20501 to 20503,
// and a gate with id 2 gives top 20402 or cone 20302.
constexpr int kCreamTopBase = 20500;
constexpr int kUpgradedTopBase = 20400;
constexpr int kUpgradedConeBase = 20300;
// Only this kind of pickup adds a frimble; the others just sound.
constexpr int kAddingPickup = 1;
// This kind of trap goes away once it has broken a frimble.
constexpr int kVanishingTrap = 2;

// Pays one coin through the dispenser or gate that was touched. A tag without an owner, or an
// owner without IRewardCoin, pays nothing.
void RewardAt(engine::Transform* owner) {
    if (IRewardCoin* reward = owner ? owner->gameObject().GetComponent<IRewardCoin>() : nullptr)
        reward->AddCoin(1);
}

// A candy or fruit taken while the top is still loading: the top shows it when it arrives, and the
// frimble is worth it at once.
void AddWhileTopLoads(Frimble& part, FrimbleInfo& info) {
    // With a top present, AddCandy or AddFruit is called instead, so this path must not run in
    // addition to them.
    info.coinValue += 1;
    part.RefreshTempCoin();
}

}  // namespace

// Vibration and sound are independent: if one component is absent the other still plays. It
// touches no part, so it can be called after the part has been hidden.
void PlayContactFeedback(int soundId) {
    if (VibrationComponent* vibration = GameEntry::Vibration.Get())
        vibration->PlayVibration(sdk::HapticType::LightImpact);
    if (framework::SoundComponent* sound = GameEntry::Sound.Get())
        SoundExtension::PlaySound(*sound, soundId);
}

// Both references are weak, so a contact that comes in after the part or its data has gone ends at
// the null check in Dispatch.
void FrimbleTrigger::Init(Frimble* tEntity, FrimbleData* tData) {
    entity = tEntity;
    data = tData;
}

// Colliders without an EntityOutput are ignored.
void FrimbleTrigger::TriggerEnter(engine::Collider& other) {
    if (const EntityOutput* output = other.gameObject().GetComponent<EntityOutput>())
        Dispatch(*output);
}

void FrimbleTrigger::Dispatch(const EntityOutput& output) {
    Frimble* part = entity.Get();
    FrimbleData* d = data.Get();
    FrimbleInfo* info = part ? part->Info() : nullptr;
    GameComponent* game = GameEntry::Game.Get();
    if (!part || !d || !info || !game)
        return;
    // A live part is neither dead nor loose. The cases other than Hole demand it; a loose part can
    // still fall into a hole.
    const bool live = !info->isDeath && !info->isFree;
    const int id = output.Id();
    engine::Transform* owner = output.Owner();

    switch (output.OutputType()) {
        case EntityOutputType::Prop:
            if (!live)
                return;
            // Other prop ids skip this block but still give feedback. The pickup is deactivated
            // after its position has been read, so it can't be collected again.
            if (id == kAddingPickup && owner) {
                game->CreateFrimbleWithProp(owner->position());
                owner->gameObject().SetActive(false);
                part->PlayAddCoinEffect(1);
            }
            PlayContactFeedback(kPickupSound);
            return;

        case EntityOutputType::Damage: {
            if (!live)
                return;
            // The part hides in the cascade: nothing of it is read after this.
            game->DestroyFrimbleAndDoNext(info->partId);
            // This uses only the tag's id and owner, which belong to the trap and not to the part
            // that was just destroyed.
            if (id == kVanishingTrap)
                if (ITrapHide* trap = owner ? owner->gameObject().GetComponent<ITrapHide>() : nullptr)
                    trap->Hide();
            game->BackFrimble();
            PlayContactFeedback(kTrapSound);
            return;
        }

        case EntityOutputType::FreeFrimble: {
            Frimble* loose = owner ? owner->gameObject().GetComponent<Frimble>() : nullptr;
            if (!live || !loose || !loose->Info())
                return;
            // The value is read before Get, since taking the loose frimble may change or hide it.
            const int value = loose->GetCoinValue();
            loose->Get();
            part->PlayAddCoinEffect(value);
            PlayContactFeedback(kPickupSound);
            return;
        }

        case EntityOutputType::Cream: {
            // Layers are accepted only on a plain cream top. UpgradeUpper clears isBaseCream, so
            // an upgraded top takes no more cream.
            if (!live || !info->isBaseCream || info->creamCount >= FrimbleInfo::kMaxCreamCount)
                return;
            FrimbleComponent* frimbles = GameEntry::Frimble.Get();
            const std::vector<int>* colors = frimbles ? &frimbles->GetCreamColor(id) : nullptr;
            info->isHaveCream = true;
            // The count goes up first and then serves as both index and type. With two layers
            // present it becomes 3, the colour goes into slot 2 and top 20503 is shown; a fourth
            // contact is refused above.
            info->creamCount += 1;
            info->creamIdGroup[static_cast<size_t>(info->creamCount - 1)] =
                colors && !colors->empty() ? colors->front() : 0;
            part->ShowUpper(kCreamTopBase + info->creamCount);
            part->PlayChangeAnimation();
            RewardAt(owner);
            PlayContactFeedback(kCreamSound);
            return;
        }

        case EntityOutputType::Candy: {
            // Candy needs cream beneath it. The same candy again is refused, while a different id
            // replaces the one held and counts as a new contact.
            if (!live || !info->isHaveCream || info->candyIdGroup[0] == id)
                return;
            // Stored before the top is asked for, so both paths below work from the new id.
            info->candyIdGroup[0] = id;
            if (FrimbleUpper* upper = d->Upper())
                upper->AddCandy();
            else
                AddWhileTopLoads(*part, *info);
            part->PlayChangeAnimation();
            RewardAt(owner);
            PlayContactFeedback(kCandySound);
            return;
        }

        case EntityOutputType::Fruit: {
            // The double modulo keeps the slot at 0 or 1 for negative ids too: 4 gives 0, 5 gives
            // 1, and -3 gives -1, then 1.
            const int slot = ((id % 2) + 2) % 2;
            // Unlike candy, fruit never replaces: a filled slot refuses a further fruit of the
            // same parity, so a frimble holds at most one odd and one even fruit.
            if (!live || !info->isHaveCream || info->fruitIdGroup[static_cast<size_t>(slot)] > 0)
                return;
            info->fruitIdGroup[static_cast<size_t>(slot)] = id;
            if (FrimbleUpper* upper = d->Upper())
                upper->AddFruit(slot);
            else
                AddWhileTopLoads(*part, *info);
            part->PlayChangeAnimation();
            RewardAt(owner);
            PlayContactFeedback(kFruitSound);
            return;
        }

        case EntityOutputType::UpgradeUpper: {
            const FrimbleUpper* upper = d->Upper();
            // A top already of the requested type makes the gate a no-op, so no second coin is
            // paid. With no top loaded there is nothing to compare, and the upgrade goes ahead.
            if (!live || (upper && upper->TypeId() == kUpgradedTopBase + id))
                return;
            // An upgraded top counts as full cream, which lets candy and fruit land on a frimble
            // that never had a cream layer.
            info->isHaveCream = true;
            info->creamCount = FrimbleInfo::kMaxCreamCount;
            info->isBaseCream = false;
            part->ShowUpper(kUpgradedTopBase + id);
            part->PlayChangeAnimation();
            RewardAt(owner);
            PlayContactFeedback(kUpgradeUpperSound);
            return;
        }

        case EntityOutputType::Sell: {
            if (!live)
                return;
            // The direction follows the side of the road the seller stands on: x above 0 sends the
            // frimble to +1, while x of 0 or less, or no owner, sends it to -1.
            const bool right = owner && owner->position().x > 0;
            game->SellFrimbleAndDoNext(info->partId, engine::Vector3{right ? 1.0f : -1.0f, 0, 0});
            PlayContactFeedback(kSellSound);
            return;
        }

        case EntityOutputType::UpgradeLower: {
            const FrimbleLower* lower = d->Lower();
            // Same rule as for the top: the cone already worn is refused. The cream state is left
            // alone, since only the lower half changes.
            if (!live || (lower && lower->TypeId() == kUpgradedConeBase + id))
                return;
            part->ShowLower(kUpgradedConeBase + id);
            part->PlayChangeAnimation();
            RewardAt(owner);
            PlayContactFeedback(kUpgradeLowerSound);
            return;
        }

        case EntityOutputType::Hole:
            if (info->isDeath)
                return;
            // A loose frimble belongs to no chain and drops alone. One in the chain goes through
            // the game, by its part id, so that the parts after it are dealt with too.
            if (info->isFree)
                part->Drop();
            else
                game->DropFrimbleAndDoNext(info->partId);
            PlayContactFeedback(kHoleSound);
            return;

        default:
            return;
    }
}

}  // namespace frimble
