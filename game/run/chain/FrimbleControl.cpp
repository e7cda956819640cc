/*
 * Runs the chain as a list of slots whose index serves as the part id. ShowNewPart appends an
 * empty slot and requests the entity, SetFrimble fills the slot once the part has shown, and the
 * cascades erase slots from the far end down to the part hit. An unfilled slot is responsible for
 * the FrimbleInfo of its load: filling it hands the info over to the part, while AbandonLoad or
 * the destructor returns it to the pool. Hand commands and coin sums are passed on to the hand
 * when there is one.
 */
#include "game/run/chain/FrimbleControl.h"

#include <memory>

#include "engine/async/Async.h"
#include "engine/loop/Time.h"
#include "framework/entity/EntityComponent.h"
#include "game/run/FrimbleComponent.h"
#include "game/run/GameComponent.h"
#include "game/run/LevelComponent.h"
#include "game/run/entities/Frimble.h"
#include "game/run/entities/Hand.h"
#include "game/services/SDKComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/events/CustomEventArgs.h"

namespace frimble {

namespace {

// The flow wave that greets a new part: from the front of the chain back to the hand, one part
// every 100 ms. It re-reads the chain on every step, since cascades and pickups change it meanwhile.
engine::Task<void> FlowWaveAsync(engine::WeakRef<GameComponent> game, int entityId) {
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    if (!entities)
        co_return;
    const bool loaded = co_await EntityExtension::IsLoadEntitySuccessAsync(*entities, entityId);
    // The wait can outlast the game component, so the weak reference is tested after it, and again
    // in each round of the loop.
    if (!loaded || !game)
        co_return;
    // With five parts the wave plays 4, 3, 2, 1, 0, the last one about 400 ms after the first.
    for (int i = game->GetFrimbleControl().Count() - 1; i >= 0; --i) {
        if (!game)
            co_return;
        Frimble* part = game->GetFrimbleControl().PartAt(i);
        // Null when a cascade has cut the chain below `i` or the slot is still loading; the wave
        // ends there rather than skipping ahead.
        if (!part)
            co_return;
        part->PlayFlowAnimation();
        co_await engine::Delay(FrimbleControl::kFlowWaveStepMilliseconds);
    }
}

}  // namespace

FrimbleControl::~FrimbleControl() {
    // Parts still loading never got to own their state.
    for (Slot& slot : frimbleGroup_)
        if (!slot.part && slot.loadingInfo)
            framework::ReferencePool::Release(slot.loadingInfo);
}

void FrimbleControl::SetHand(Hand* part) {
    hand_ = part;
}

void FrimbleControl::SetFrimble(Frimble* part, int id) {
    if (!part)
        return;
    // The index alone proves nothing, since a later pickup can take a freed slot. If entity 101
    // was loading for slot 3, a cascade cut that slot and entity 105 now loads in it, then 101
    // fails the id test and is hidden instead of taking 105's place.
    if (id < 0 || id >= Count() || frimbleGroup_[static_cast<size_t>(id)].loadingEntityId != part->Id()) {
        // Its slot was taken out while it loaded: it belongs to no chain.
        engine::Log::Warning("Frimble '{0}' has no slot {1} in the chain any more; it is hidden.", part->Id(),
                             id);
        part->HideSelf();
        return;
    }
    Slot& slot = frimbleGroup_[static_cast<size_t>(id)];
    slot.part = part;
    // The part answers for the info from here on. Its weak reference can go null later, and an
    // info pointer left in the slot would then be released a second time.
    slot.loadingEntityId = 0;
    slot.loadingInfo = nullptr;
}

void FrimbleControl::AddFrimble(Frimble* part) {
    if (!part)
        return;
    Slot slot;
    slot.part = part;
    frimbleGroup_.push_back(slot);
}

void FrimbleControl::Init() {
    hand_.Reset();
    // Loads are called off before the list is cleared, because the slots hold the pointers needed
    // to release their infos.
    for (Slot& slot : frimbleGroup_)
        if (!slot.part && slot.loadingInfo)
            AbandonLoad(slot);
    frimbleGroup_.clear();
}

void FrimbleControl::Awake() {
    // A non-zero id means the handler is registered; subscribing again would run it twice per
    // event and lose the first id.
    if (refreshSubscription_)
        return;
    if (framework::EventComponent* events = GameEntry::Event.Get())
        refreshSubscription_ =
            events->Subscribe(CustomEventArgs<>::EventId(),
                              [this](const framework::ObjectRef& sender, const framework::EventArgs& e) {
                                  OnRefreshTempCoin(sender, e);
                              });
}

// Has to run before this object is destroyed, because the handler captured `this`.
void FrimbleControl::UnsubscribeEvent() {
    if (!refreshSubscription_)
        return;
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Unsubscribe(CustomEventArgs<>::EventId(), refreshSubscription_);
    refreshSubscription_ = 0;
}

void FrimbleControl::OnRefreshTempCoin(const framework::ObjectRef&, const framework::EventArgs& e) {
    const auto* args = dynamic_cast<const CustomEventArgs<>*>(&e);
    // Other custom events share this EventId, so CustomId picks out the coin refresh.
    if (args && args->CustomId == CustomEventId::RefreshTempCoin)
        RefreshTempCoin();
}

int FrimbleControl::ShowNewPart(const engine::Vector3& position) {
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    if (!entities)
        return 0;
    const int entityId = EntityExtension::GenerateSerialId(*entities);
    FrimbleInfo* info = FrimbleInfo::Create();
    // Count() before the append is the index the new slot will get: with three slots the new part
    // gets id 3.
    info->partId = Count();
    Slot slot;
    slot.loadingEntityId = entityId;
    slot.loadingInfo = info;
    // The slot goes in before the entity is requested, so a part that shows at once would already
    // find its place.
    frimbleGroup_.push_back(slot);
    auto data = std::make_shared<FrimbleData>(entityId, Constant::EntityId::FrimbleBase, info);
    data->SetPosition(position);
    EntityExtension::ShowFrimble(*entities, std::move(data));
    return entityId;
}

void FrimbleControl::CreateFrimble(const engine::Vector3& basePoint) {
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    if (!entities)
        return;
    auto handData = std::make_shared<HandData>(EntityExtension::GenerateSerialId(*entities),
                                               Constant::EntityId::FrimbleHand, 0);
    handData->SetPosition(basePoint);
    EntityExtension::ShowFrimbleHand(*entities, std::move(handData));

    Init();
    const FrimbleComponent* frimbles = GameEntry::Frimble.Get();
    const int partCount = frimbles ? frimbles->GetAllPartCount() : 1;
    // Part 0 starts at the base point itself and part 2 two FrimbleDistance steps further along z.
    // Without the frimble component the chain starts with a single part.
    for (int i = 0; i < partCount; ++i)
        ShowNewPart(basePoint +
                    engine::Vector3{0, 0, static_cast<float>(i) * Constant::Length::FrimbleDistance});
}

void FrimbleControl::CreateFrimbleWithProp(const engine::Vector3& createPoint) {
    const int entityId = ShowNewPart(createPoint);
    if (!entityId)
        return;
    // Pickups less than half a second apart share one wave.
    const float now = engine::Time::time();
    // The gap is measured from the start of the last wave, not from the last pickup: pickups at
    // 10.0, 10.3 and 10.6 start waves at 10.0 and 10.6. The flag stays set once raised; it keeps
    // the first pickup from being compared with the initial time of 0.
    if (hasFlowWave_ && now - createWithPropTime_ < kFlowWaveGapSeconds)
        return;
    hasFlowWave_ = true;
    createWithPropTime_ = now;
    FlowWaveAsync(&owner_, entityId).Forget();
}

void FrimbleControl::Move() {
    // Placing parts changes neither the game nor whether it has started: look both up once.
    GameComponent* game = GameEntry::Game.Get();
    if (!game || !game->IsGameStart())
        return;
    // Each part follows the one before it, whose transform was just written; its own objects sit
    // apart on the heap and are asked for a part or a few ahead.
    const size_t count = frimbleGroup_.size();
    // Ascending order is required: run backwards, each part would follow the pose its neighbour
    // had before this call.
    for (size_t i = 0; i < count; ++i) {
        if (i + 3 < count)
            __builtin_prefetch(frimbleGroup_[i + 3].part.token().get());
        // Get() reads the token that was prefetched two rounds earlier, so the three-ahead hint
        // prepares this one-ahead step. Both are hints for speed and do not affect where a part
        // ends up.
        if (i + 1 < count)
            if (const Frimble* next = frimbleGroup_[i + 1].part.Get()) {
                next->CachedTransform().Prefetch();
                __builtin_prefetch(next->Info());
            }
        if (Frimble* part = frimbleGroup_[i].part.Get())
            part->MoveIn(*game);
    }
}

void FrimbleControl::AbandonLoad(Slot& slot) {
    // The load is called off before its info goes back to the pool, since the entity data being
    // loaded points to the same info.
    if (framework::EntityComponent* entities = GameEntry::Entity.Get();
        entities && entities->IsLoadingEntity(slot.loadingEntityId))
        entities->HideEntity(slot.loadingEntityId);
    // Null for a slot that was filled once and has since lost its part; there is nothing to
    // release then.
    if (slot.loadingInfo)
        framework::ReferencePool::Release(slot.loadingInfo);
    slot.loadingInfo = nullptr;
    slot.loadingEntityId = 0;
}

void FrimbleControl::RunCascade(int id, Cascade kind, const engine::Vector3& moveDirection) {
    if (id < 0 || id >= Count()) {
        engine::Log::Warning("The chain has no part {0} to take out; it holds {1}.", id, Count());
        return;
    }
    // Every part in front of the one hit is knocked loose, the front one first. A part still loading
    // there has its load called off: it would have no place to go.
    for (int i = Count() - 1; i > id; --i) {
        // Copied and erased before the part is told, so whatever Lose() sets off sees the chain
        // without it. The hit slot below is handled the same way.
        Slot slot = frimbleGroup_[static_cast<size_t>(i)];
        frimbleGroup_.erase(frimbleGroup_.begin() + i);
        if (Frimble* part = slot.part.Get())
            part->Lose();
        else
            AbandonLoad(slot);
    }
    Slot slot = frimbleGroup_[static_cast<size_t>(id)];
    frimbleGroup_.erase(frimbleGroup_.begin() + id);
    Frimble* part = slot.part.Get();
    // A hit slot without a part has nothing to break, drop or sell, yet the parts in front of it
    // are already gone.
    if (!part) {
        AbandonLoad(slot);
        return;
    }
    // The kind decides the fate of the hit part alone, and the direction matters just for a sale.
    switch (kind) {
        case Cascade::Break:
            part->Broken();
            break;
        case Cascade::Drop:
            part->Drop();
            break;
        case Cascade::Sell:
            part->Sell(moveDirection);
            break;
    }
}

void FrimbleControl::DestroyFrimbleAndDoNext(int id) {
    RunCascade(id, Cascade::Break, {});
}

void FrimbleControl::DropFrimbleAndDoNext(int id) {
    RunCascade(id, Cascade::Drop, {});
}

void FrimbleControl::SellFrimbleAndDoNext(int id, const engine::Vector3& moveDirection) {
    RunCascade(id, Cascade::Sell, moveDirection);
}

void FrimbleControl::RemoveFrimble(Frimble* frimble) {
    // Also protects the erase below: a null argument would match each slot that is still loading.
    if (!frimble)
        return;
    frimble->Remove();
    // Takes out this part alone, unlike a cascade; the slots ahead of it move down by one index.
    std::erase_if(frimbleGroup_, [frimble](const Slot& slot) { return slot.part.Get() == frimble; });
}

int FrimbleControl::GetCurrentCoinValue() const {
    int sum = 0;
    // Slots still loading add nothing, so a new part counts only from SetFrimble on.
    for (const Slot& slot : frimbleGroup_)
        if (const Frimble* part = slot.part.Get())
            sum += part->GetCoinValue();
    return sum;
}

void FrimbleControl::RefreshTempCoin() {
    if (Hand* hand = GetHand())
        hand->RefreshTempCoin(GetCurrentCoinValue());
}

void FrimbleControl::PlayFrimbleAddCoinEffect(int addCoinValue) {
    if (Hand* hand = GetHand())
        hand->PlayAddCoinEffect(addCoinValue);
}

void FrimbleControl::Play() {
    if (Hand* hand = GetHand())
        hand->Play();
}

void FrimbleControl::Stop() {
    if (Hand* hand = GetHand())
        hand->Stop();
}

void FrimbleControl::StopControl() {
    if (Hand* hand = GetHand())
        hand->StopControl();
}

void FrimbleControl::Back() {
    if (Hand* hand = GetHand())
        hand->Back();
}

void FrimbleControl::SendFrimbleMission() {
    const int shownLevel = LevelComponent::ShownLevel();
    SDKComponent* sdk = GameEntry::SDK.Get();
    // Level 3 is still reported, level 4 no longer.
    if (shownLevel > kLastReportedLevel || !sdk)
        return;
    const std::string name = "LevelContent" + SDKComponent::PadNumber(shownLevel);
    for (int i = 0; i < Count(); ++i) {
        // Reported numbers start at 1, so slot 0 goes out as part 1.
        const std::string lowerId = SDKComponent::PadNumber(i + 1, 2);
        const Frimble* part = PartAt(i);
        // UpperId repeats LowerId for a part with cream; a part without cream and an empty slot
        // both send "-1".
        sdk->MissionCustom(name,
                           {{"LowerId", lowerId}, {"UpperId", part && part->IsHaveCream() ? lowerId : "-1"}});
    }
}

}  // namespace frimble
