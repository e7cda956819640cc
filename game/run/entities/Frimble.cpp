/*
 * Runs one part of the chain behind the hand: it shows a cone and a top as child entities, trails
 * the part ahead, and can be lost, broken, dropped or sold. These paths share the FrimbleInfo
 * behind data, whose isFree and isDeath flags tell one path that another has taken over. Cones and
 * tops arrive through OnAttached, in either order, and are put together there. OnHide gives the
 * info back to a pool, so code that runs after a wait has to check again before it touches the
 * part.
 */
#include "game/run/entities/Frimble.h"

#include <memory>

#include "engine/async/Async.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"
#include "framework/core/Log.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/progress/CoinComponent.h"
#include "game/progress/SkinComponent.h"
#include "game/run/CameraRigComponent.h"
#include "game/run/GameComponent.h"
#include "game/run/entities/EffectData.h"
#include "game/run/entities/FrimbleLower.h"
#include "game/run/entities/FrimbleToppingPool.h"
#include "game/run/entities/FrimbleUpper.h"
#include "game/run/entities/Hand.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/events/CustomEventArgs.h"
#include "game/shell/extensions/StringExtension.h"
#include "game/shell/extensions/VectorUIExtension.h"
#include "game/shell/ui/CoinFly.h"

namespace frimble {

namespace {

constexpr int kIdleClip = 0;
constexpr int kFlowClip = 1;
constexpr int kChangeClip = 2;
constexpr int kLowerPointEntry = 0;
// Used when no cone skin can be read: the first cone.
constexpr int kFallbackLowerEntityId = 20301;

constexpr float kLoseSeconds = 0.5f;
constexpr float kLoseRiseSeconds = 0.15f;
// The rise time in milliseconds, so that the fall starts when the rise ends; 0.15 s up and 0.35 s
// down fill the 0.5 s of sideways and forward movement.
constexpr int kLoseFallDelayMilliseconds = 150;
constexpr float kLoseFallSeconds = 0.35f;
constexpr float kLoseMinForward = 3.0f;
constexpr float kLoseMaxForward = 7.0f;
constexpr float kLoseMinHeight = 1.0f;
constexpr float kLoseMaxHeight = 2.0f;
constexpr float kDropSeconds = 2.0f;
constexpr int kDropHideMilliseconds = 2000;
constexpr float kSellFlyDistance = 20.0f;
constexpr float kSellFlySeconds = 3.0f;
constexpr int kSellPayMilliseconds = 500;
// Counted from the payment: 500 + 2500 ms make up the 3 s of the flight.
constexpr int kSellHideMilliseconds = 2500;
constexpr int kSellCoinFlyCount = 3;

using SkinChangedArgs = CustomEventArgs<int>;

void FireRefreshTempCoin(const framework::ObjectRef& sender) {
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Fire(sender, CustomEventArgs<>::Create(CustomEventId::RefreshTempCoin));
}

}  // namespace

// The gate for the other methods: null without data, without info or while the part is not
// available, so one null check covers all three.
FrimbleInfo* Frimble::Info() const {
    const FrimbleData* d = data.Get();
    return d && Available() ? d->Info() : nullptr;
}

// Finds a part again from an id and an info pointer remembered earlier. The pointer is compared
// and not read, so it may be stale; a part that is hidden or carries another info by now gives
// null.
Frimble* Frimble::ShownPart(int entityId, const FrimbleInfo* info) {
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    framework::Entity* entity = entities && info ? entities->GetEntity(entityId) : nullptr;
    auto* part = entity ? dynamic_cast<Frimble*>(entity->Logic()) : nullptr;
    return part && part->Info() == info ? part : nullptr;
}

int Frimble::GetCoinValue() const {
    const FrimbleInfo* info = Info();
    return info ? info->coinValue : 0;
}

bool Frimble::IsHaveCream() const {
    const FrimbleInfo* info = Info();
    return info && info->isHaveCream;
}

void Frimble::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    data = userData.As<FrimbleData>();
    FrimbleData* d = data.Get();
    if (!d || !d->Info()) {
        framework::Log::Error("Frimble data is invalid.");
        return;
    }
    // OnHide cancels the source, so a part shown again needs a new one, or its next sale would end
    // at the first wait.
    cts = engine::CancellationTokenSource();
    // Read now, the candies and fruits are there when this part's top first shows one.
    FrimbleToppingPool::Of(world()).Preload();
    FrimbleInfo& info = *d->Info();
    d->SetModelClipPlayer(gameObject().GetComponentInChildren<engine::ClipPlayer>(true));
    d->SetOutput(gameObject().GetComponentInChildren<EntityOutput>(true));
    // Both collections must be in place before PlayIdleAnimation, which takes its clip from the
    // first, and ShowLower, whose attach point is named in the second.
    info.baseClipCollection = gameObject().GetComponentInChildren<ClipCollection>(true);
    info.stringCollection = gameObject().GetComponentInChildren<StringCollection>(true);
    // Links to the children of an earlier show must go, or ShowLower would take an old cone for
    // this part's and hide it.
    d->SetLower(nullptr);
    d->SetUpper(nullptr);

    d->Trigger().Init(this, d);
    if (EntityOutput* output = d->Output())
        output->SetOutputType(EntityOutputType::Frimble);

    info.baseEntityId = Id();
    info.followLerp = FrimbleInfo::kFollowLerp;
    info.isDeath = false;

    PlayIdleAnimation();
    if (GameComponent* game = GameEntry::Game.Get())
        game->SetFrimble(this, info.partId);
    if (Available())
        ShowLower();
}

void Frimble::OnHide(bool isShutdown, const framework::ObjectRef& userData) {
    // Reads the info straight from the data, because Info() also depends on the part being
    // available. ForgetInfo follows the release, so the data keeps no pointer to an object the
    // pool may hand out again.
    if (FrimbleData* d = data.Get(); d && d->Info()) {
        framework::ReferencePool::Release(d->Info());
        d->ForgetInfo();
    }
    // Ends a sale that is still waiting; Lose and Drop take no token and compare the shown id
    // instead.
    cts.Cancel();
    Entity::OnHide(isShutdown, userData);
}

void Frimble::SubscribeEvent() {
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Subscribe(SkinChangedArgs::EventId(), this, &Frimble::OnChangeSkin);
}

void Frimble::UnsubscribeEvent() {
    if (framework::EventComponent* events = GameEntry::Event.Get();
        events && events->Check(SkinChangedArgs::EventId(), this, &Frimble::OnChangeSkin))
        events->Unsubscribe(SkinChangedArgs::EventId(), this, &Frimble::OnChangeSkin);
}

void Frimble::OnChangeSkin(const framework::ObjectRef&, const framework::EventArgs& e) {
    const auto* args = dynamic_cast<const SkinChangedArgs*>(&e);
    // Other custom events that carry an int share this type, so the id has to be tested as well.
    if (!args || args->CustomId != CustomEventId::ChangeSkinFrimbleLower || !Info())
        return;
    // A new look, not a new cone: the frimble keeps its worth.
    const SkinComponent* skin = GameEntry::Skin.Get();
    const int entityId = skin ? skin->GetFrimbleLowerCurrentEntityId() : 0;
    ShowLower(entityId > 0 ? entityId : kFallbackLowerEntityId, false);
}

void Frimble::OnTriggerEnter(engine::Collider& other) {
    if (FrimbleData* d = data.Get(); d && Info())
        d->Trigger().TriggerEnter(other);
}

void Frimble::OnAttached(framework::EntityLogic& childEntity, engine::Transform& parentTransform,
                         const framework::ObjectRef& userData) {
    Entity::OnAttached(childEntity, parentTransform, userData);
    FrimbleData* d = data.Get();
    if (!d)
        return;
    if (auto* lower = dynamic_cast<FrimbleLower*>(&childEntity)) {
        // Set before UpperPoint is called below, which reads it to find the new cone's attach
        // point.
        d->SetLower(lower);
        // A replaced cone carries the top that is already there.
        FrimbleUpper* upper = d->Upper();
        framework::EntityComponent* entities = GameEntry::Entity.Get();
        if (upper && entities && upper->Available()) {
            if (engine::Transform* point = UpperPoint())
                EntityExtension::AttachEntity(*entities, *upper, Id(), *point);
        }
    } else if (auto* upper = dynamic_cast<FrimbleUpper*>(&childEntity)) {
        d->SetUpper(upper);
    }
}

// Entry 0 of the string collection names the child that holds the cone. Without a collection or
// such a child the part's own transform serves, so the result is not null.
engine::Transform* Frimble::LowerPoint() const {
    const FrimbleInfo* info = Info();
    const StringCollection* names = info ? info->stringCollection.Get() : nullptr;
    if (!names)
        return &CachedTransform();
    engine::Transform* point =
        StringExtension::ToChildTransform(names->GetWithId(kLowerPointEntry), &CachedTransform());
    return point ? point : &CachedTransform();
}

engine::Transform* Frimble::UpperPoint() const {
    const FrimbleData* d = data.Get();
    const FrimbleLower* lower = d && Info() ? d->Lower() : nullptr;
    return lower ? lower->UpperPoint() : nullptr;
}

engine::Transform* Frimble::CurrentUpperAttachPoint() const {
    engine::Transform* point = UpperPoint();
    return point ? point : LowerPoint();
}

void Frimble::ShowLower() {
    const SkinComponent* skin = GameEntry::Skin.Get();
    const int entityId = skin ? skin->GetFrimbleLowerCurrentEntityId() : 0;
    ShowLower(entityId > 0 ? entityId : kFallbackLowerEntityId);
}

void Frimble::ShowLower(int resId) {
    ShowLower(resId, true);
}

// Order matters here: the top is moved to the part, the link to the old cone is cleared, and then
// the cone is hidden. Hidden first, the cone would still carry the top, and UpperPoint would still
// lead to it. The new cone is asked for here and linked in OnAttached once it arrives.
void Frimble::ShowLower(int resId, bool addsCoin) {
    FrimbleData* d = data.Get();
    FrimbleInfo* info = Info();
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    if (!d || !info || !entities)
        return;
    engine::Transform* lowerPoint = LowerPoint();
    if (FrimbleLower* old = d->Lower()) {
        // The top rides on the cone: it waits on the part until the new cone is there.
        if (FrimbleUpper* upper = d->Upper(); upper && upper->Available())
            EntityExtension::AttachEntity(*entities, *upper, Id(), *lowerPoint);
        d->SetLower(nullptr);
        old->HideSelf();
    }
    auto lowerData = std::make_shared<FrimbleLowerData>(EntityExtension::GenerateSerialId(*entities), resId,
                                                        info, lowerPoint);
    // False for a change of skin, true through the other two overloads.
    lowerData->SetAddsCoin(addsCoin);
    EntityExtension::ShowFrimbleLower(*entities, std::move(lowerData));
}

void Frimble::ShowUpper(int resId) {
    FrimbleData* d = data.Get();
    FrimbleInfo* info = Info();
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    if (!d || !info || !entities)
        return;
    if (FrimbleUpper* old = d->Upper()) {
        d->SetUpper(nullptr);
        old->HideSelf();
    }
    // Before the cone has arrived the top waits on the part; the cone takes it up when it attaches.
    auto upperData = std::make_shared<FrimbleUpperData>(EntityExtension::GenerateSerialId(*entities), resId,
                                                        info, CurrentUpperAttachPoint());
    EntityExtension::ShowFrimbleUpper(*entities, std::move(upperData));
}

void Frimble::PlayClip(int index) {
    const FrimbleData* d = data.Get();
    const FrimbleInfo* info = Info();
    PlayClipWithId(d ? d->ModelClipPlayer() : nullptr, info ? info->baseClipCollection.Get() : nullptr,
                   index);
}

void Frimble::PlayIdleAnimation() {
    PlayClip(kIdleClip);
}

void Frimble::PlayFlowAnimation() {
    PlayClip(kFlowClip);
}

void Frimble::PlayChangeAnimation() {
    PlayClip(kChangeClip);
}

engine::Transform* Frimble::GetTarget() const {
    const FrimbleInfo* info = Info();
    GameComponent* game = GameEntry::Game.Get();
    return info && game ? TargetOf(*info, *game) : nullptr;
}

// Part 0 follows the hand and part 3 follows part 2. The result is null when the hand or the part
// ahead is missing, and MoveIn then leaves the part where it is.
engine::Transform* Frimble::TargetOf(const FrimbleInfo& info, GameComponent& game) {
    if (info.partId == 0) {
        Hand* hand = game.GetHand();
        return hand ? &hand->CachedTransform() : nullptr;
    }
    Frimble* ahead = game.GetFrimbleControl().PartAt(info.partId - 1);
    return ahead ? &ahead->CachedTransform() : nullptr;
}

void Frimble::Move() {
    if (GameComponent* game = GameEntry::Game.Get(); game && game->IsGameStart())
        MoveIn(*game);
}

void Frimble::MoveIn(GameComponent& game) {
    const FrimbleInfo* info = Info();
    if (!info || info->isDeath)
        return;
    const engine::Transform* target = TargetOf(*info, game);
    if (!target)
        return;
    engine::Transform& self = CachedTransform();
    engine::Vector3 offset = engine::Vector3::Zero();
    if (info->partId != 0) {
        // The sideways gap is measured in the target's own space and scaled by followLerp: a gap
        // of 0.5 with a lerp of 0.8 becomes 0.4. With a lerp between 0 and 1, repeated calls draw
        // the part into line, so the chain bends behind a turn and then straightens. Height and
        // distance are set outright.
        const float lx = target->InverseTransformPoint(self.position()).x;
        offset = {lx * info->followLerp, 0, Constant::Length::FrimbleDistance};
    }
    self.SetPositionAndRotation(target->TransformPoint(offset), target->rotation());
}

void Frimble::RefreshTempCoin() {
    FireRefreshTempCoin(this);
}

void Frimble::PlayAddCoinEffect(int addCoinValue) {
    if (GameComponent* game = GameEntry::Game.Get())
        game->PlayFrimbleAddCoinEffect(addCoinValue);
}

void Frimble::Get() {
    FrimbleData* d = data.Get();
    FrimbleInfo* info = Info();
    GameComponent* game = GameEntry::Game.Get();
    if (!d || !info || !game)
        return;
    // Also stops a Lose in progress: LoseAsync tests isFree after each wait.
    info->isFree = false;
    if (EntityOutput* output = d->Output())
        output->SetOutputType(EntityOutputType::Frimble);
    // The hop onto the road stops here: from now on the chain places the part.
    engine::DoKill(CachedTransform());
    // Taken before AddFrimble, so the count is the index after the last part: a chain of parts 0
    // to 3 gives 4.
    info->partId = game->GetFrimbleControl().Count();
    game->AddFrimble(this);
    // Its worth is the chain's again: the coin tag must show it.
    RefreshTempCoin();
}

void Frimble::Lose() {
    LoseAsync(this, Id()).Forget();
}

// self and shownId catch two different losses during a wait: the object can be destroyed, or it
// can be hidden and shown again under a new id. Members are used directly up to the first wait and
// through self after it.
engine::Task<void> Frimble::LoseAsync(engine::WeakRef<Frimble> self, int shownId) {
    FrimbleInfo* info = Info();
    if (!info)
        co_return;
    info->isFree = true;
    if (EntityOutput* output = data->Output())
        output->SetOutputType(EntityOutputType::FreeFrimble);
    RefreshTempCoin();
    co_await engine::NextFrame();
    if (!self || !self->StillShows(shownId) || !self->Info() || !self->Info()->isFree)
        co_return;
    engine::Transform& t = self->CachedTransform();
    const engine::Vector3 p = t.position();
    const float border = Constant::Length::RoadBorder;
    // The landing point is anywhere across the road and 3 to 7 units further on: from z 50 it lies
    // between 53 and 57. The height of 1 to 2 is absolute and not added to the part's own.
    const float targetX = engine::Random::Range(-border, border);
    const float targetZ = p.z + engine::Random::Range(kLoseMinForward, kLoseMaxForward);
    const float height = engine::Random::Range(kLoseMinHeight, kLoseMaxHeight);
    engine::DoMoveX(t, targetX, kLoseSeconds, engine::Ease::Linear);
    engine::DoMoveZ(t, targetZ, kLoseSeconds, engine::Ease::Linear);
    engine::DoMoveY(t, height, kLoseRiseSeconds, engine::Ease::Linear);
    co_await engine::Delay(kLoseFallDelayMilliseconds);
    // Picked up again in mid-air: the chain has it now. Fallen into a hole meanwhile: it is gone.
    if (!self || !self->StillShows(shownId) || !self->Info() || !self->Info()->isFree ||
        self->Info()->isDeath)
        co_return;
    engine::DoMoveY(self->CachedTransform(), 0.0f, kLoseFallSeconds, engine::Ease::Linear);
}

void Frimble::Broken() {
    FrimbleInfo* info = Info();
    if (!info || info->isDeath)
        return;
    // Set first, so that a second hit finds the part dead and returns. The info is not used after
    // HideSelf, because OnHide releases it to the pool.
    info->isDeath = true;
    if (framework::EntityComponent* entities = GameEntry::Entity.Get()) {
        auto effect = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(*entities),
                                                   kBrokenEffectId, kBrokenEffectSeconds);
        effect->SetPosition(CachedTransform().position() + engine::Vector3{0, 1, 0});
        EntityExtension::ShowEffect(*entities, std::move(effect));
    }
    HideSelf();
    RefreshTempCoin();
}

void Frimble::Drop() {
    FrimbleInfo* info = Info();
    if (!info || info->isDeath)
        return;
    DropAsync(this, Id()).Forget();
}

engine::Task<void> Frimble::DropAsync(engine::WeakRef<Frimble> self, int shownId) {
    // Drop has checked the info, so it is read here without a test. The flag makes MoveIn skip the
    // part, so the chain does not pull it back while it falls, and it keeps Broken or a second
    // Drop from starting.
    Info()->isDeath = true;
    if (EntityOutput* output = data->Output())
        output->SetOutputType(EntityOutputType::Frimble);
    RefreshTempCoin();
    // A tween left from Lose would pull at the same axes as the fall below.
    engine::DoKill(CachedTransform());
    co_await engine::NextFrame();
    if (!self || !self->StillShows(shownId))
        co_return;
    engine::Transform& t = self->CachedTransform();
    const engine::Vector3 p = t.position();
    engine::DoMoveZ(t, p.z + 2, kDropSeconds);
    engine::DoMoveY(t, p.y - 5, kDropSeconds);
    co_await engine::Delay(kDropHideMilliseconds);
    if (self && self->StillShows(shownId))
        self->HideSelf();
}

void Frimble::Sell(const engine::Vector3& moveDirection) {
    if (!Info())
        return;
    SellAsync(this, moveDirection, cts.Token()).Forget();
}

engine::Task<void> Frimble::SellAsync(engine::WeakRef<Frimble> self, engine::Vector3 moveDirection,
                                      engine::CancellationToken token) {
    // From here MoveIn leaves the part alone, so the chain does not overwrite the flight.
    Info()->isDeath = true;
    RefreshTempCoin();
    FlySoldCoins(CachedTransform().position());
    // The token stops the sale when the part is hidden; the test of self covers an object that has
    // been destroyed.
    co_await engine::NextFrame(token);
    if (!self)
        co_return;
    engine::Transform& t = self->CachedTransform();
    engine::DoMove(t, t.position() + moveDirection * kSellFlyDistance, kSellFlySeconds, engine::Ease::Linear);
    co_await engine::Delay(kSellPayMilliseconds, token);
    if (!self)
        co_return;
    // The worth is read at payment time through Info(), so a part hidden before this point earns
    // nothing.
    if (CoinComponent* coins = GameEntry::Coin.Get())
        coins->AddCoin(self->GetCoinValue());
    co_await engine::Delay(kSellHideMilliseconds, token);
    if (self)
        self->HideSelf();
}

// Opens a fixed number of flying coins, whatever the part is worth; SellAsync makes the payment on
// its own. The position is converted for the canvas rectangle, so without one no coins fly, and
// the sale goes on.
void Frimble::FlySoldCoins(const engine::Vector3& worldPosition) {
    framework::UIComponent* ui = GameEntry::UI.Get();
    engine::GameObject* canvas = ui ? ui->InstanceRoot() : nullptr;
    engine::RectTransform* canvasRect = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
    if (!canvasRect)
        return;
    CameraRigComponent* rig = GameEntry::CameraRig.Get();
    OpenCoinFly(*ui,
                VectorExtension::World2UI(worldPosition, rig ? rig->MainCamera() : nullptr, *canvasRect,
                                          rig ? rig->UiCamera() : nullptr),
                kSellCoinFlyCount);
}

// Marks the part dead and does no more: MoveIn skips it from then on, while hiding it and
// refreshing the coins are left to the caller.
void Frimble::Remove() {
    if (FrimbleInfo* info = Info())
        info->isDeath = true;
}

}  // namespace frimble
