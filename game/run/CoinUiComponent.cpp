/*
 * Listens for custom events that carry a coin reward payload and shows one text popup entity for
 * each. Start subscribes, the handler picks out the coin events, and the show step builds the
 * popup from the payload and then releases that payload to the reference pool.
 */
#include "game/run/CoinUiComponent.h"

#include <memory>
#include <string>

#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "game/run/entities/RewardCoinEffectData.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/events/CustomEventArgs.h"

namespace frimble {

namespace {
constexpr int kRewardCoinEffectType = 50005;
using RewardCoinArgs = CustomEventArgs<GetRewardCoinEffectData>;
}  // namespace

void CoinUiComponent::Start() {
    if (auto* events = GameEntry::Event.Get()) {
        events->Subscribe(RewardCoinArgs::EventId(), this, &CoinUiComponent::OnGetRewardCoin);
        subscribed_ = true;
    }
}

void CoinUiComponent::OnDestroy() {
    if (auto* events = GameEntry::Event.Get(); events && subscribed_)
        events->Unsubscribe(RewardCoinArgs::EventId(), this, &CoinUiComponent::OnGetRewardCoin);
    subscribed_ = false;
}

void CoinUiComponent::OnGetRewardCoin(const framework::ObjectRef&, const framework::EventArgs& e) {
    const auto* args = dynamic_cast<const RewardCoinArgs*>(&e);
    // Args of this type with another CustomId are left alone, and their payload is not released
    // here.
    if (!args || args->CustomId != CustomEventId::GetRewardCoin)
        return;
    ShowGetRewardCoinEffect(args->Value);
}

void CoinUiComponent::ShowGetRewardCoinEffect(GetRewardCoinEffectData* data) {
    if (!data)
        return;
    if (auto* entities = GameEntry::Entity.Get()) {
        auto popup = std::make_shared<RewardCoinEffectData>(EntityExtension::GenerateSerialId(*entities),
                                                            kRewardCoinEffectType, data->duration,
                                                            "$" + std::to_string(data->value));
        popup->SetPosition(data->pos);
        EntityExtension::ShowRewardCoinEffect(*entities, std::move(popup));
    }
    // Released even when there is no entity component, so the payload goes back either way.
    // Nothing may read data after this, which is why the popup takes its fields first.
    framework::ReferencePool::Release(data);
}

}  // namespace frimble
