/*
 * Dresses a cream top when it shows and keeps the frimble's worth in step with it. OnShow finds
 * the materials, renderers and topping slots on the model and writes them into the FrimbleInfo it
 * shares with the frimble's part; attaching, colouring and toppings then work from that. AddCandy
 * and AddFruit come later and read the topping id from the same info, so the id must be set there
 * before the call. Every change of coinValue here is followed by RefreshCoinValue.
 */
#include "game/run/entities/FrimbleUpper.h"

#include "engine/async/Async.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Log.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "game/run/entities/Frimble.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/events/CustomEventArgs.h"
#include "game/shell/extensions/TransformExtension.h"

namespace frimble {

namespace {

// The growth starts one unit below the attach point.
constexpr engine::Vector3 kGrowFrom{0, -1, 0};

// The material of cream colour `colorId` (1-based) for a layer renderer.
engine::MaterialPtr CreamMaterial(const FrimbleInfo& info, int colorId) {
    const MaterialCollection* materials = info.upperMaterialCollection.Get();
    // Colour ids count from 1 and the collection from 0, so id 3 reads entry 2. An id of 0 or less
    // gives null, and SetColor then leaves that layer's material alone.
    if (!materials || colorId <= 0)
        return nullptr;
    return materials->GetWithId(colorId - 1);
}

}  // namespace

void FrimbleUpper::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    data = userData.As<FrimbleUpperData>();
    FrimbleUpperData* d = data.Get();
    if (!d || !d->Info()) {
        framework::Log::Error("Frimble upper data is invalid.");
        return;
    }
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    Frimble* part = Frimble::ShownPart(d->PartEntityId(), d->Info());
    // The cone may have changed while the top loaded: it goes where a top goes now.
    engine::Transform* point = part ? part->CurrentUpperAttachPoint() : nullptr;
    if (!entities || !point) {
        // Its part went while it loaded.
        HideSelf();
        return;
    }
    FrimbleInfo& info = *d->Info();
    // Must be filled before SetColor runs below, since it reads both collections from the info.
    info.upperMaterialCollection = gameObject().GetComponentInChildren<MaterialCollection>(true);
    info.upperRendererCollection = gameObject().GetComponentInChildren<RendererCollection>(true);
    // The first group of slots holds the candies, the second the fruits; each lists what it shows.
    const std::vector<FrimbleToppingSlots*> groups =
        gameObject().GetComponentsInChildren<FrimbleToppingSlots>(true);
    // The order of the groups on the model decides their role. A model with one group has candies
    // only, and the fruit steps are skipped.
    candies = groups.size() > 0 ? groups[0] : nullptr;
    fruits = groups.size() > 1 ? groups[1] : nullptr;
    info.upperCandyCollection = ShownList(candies.Get());
    info.upperFruitCollection = ShownList(fruits.Get());
    // The top itself is worth 2, added at every show that gets this far.
    info.coinValue += 2;
    RefreshCoinValue();

    // OnAttachTo resets the local pose, so the start pose of the growth further down has to come
    // after this call.
    EntityExtension::AttachEntity(*entities, *this, info.baseEntityId, *point);

    if (info.isBaseCream) {
        // The arguments are positions in creamIdGroup, not colour ids. With two creams, 0, 1, 1
        // paints the first layer in the first cream and both others in the second.
        if (info.creamCount <= 1)
            SetColor(0, 0, 0);
        else if (info.creamCount == 2)
            SetColor(0, 1, 1);
        else
            SetColor(0, 1, 2);
    }
    // Topping ids count from 1 and slots from 0. Id 3 shows slot 2, while id 0 becomes -1, which
    // lies outside the slots and shows nothing.
    if (FrimbleToppingSlots* slots = candies.Get())
        slots->ShowOnly(info.candyIdGroup[0] - 1);
    if (FrimbleToppingSlots* slots = fruits.Get())
        slots->ShowOnly(info.fruitIdGroup[0] - 1, info.fruitIdGroup[1] - 1);

    // Only the first layer grows out of the cone; later layers and upgrades appear at once.
    if (info.creamCount <= 1 && info.isBaseCream) {
        engine::Transform& t = CachedTransform();
        t.set_localPosition(kGrowFrom);
        t.set_localScale(engine::Vector3::Zero());
        GrowAsync(this, Id()).Forget();
    }
}

engine::Task<void> FrimbleUpper::GrowAsync(engine::WeakRef<FrimbleUpper> self, int shownId) {
    co_await engine::NextFrame();
    // During the wait the top may have been destroyed, hidden or shown again under another id; the
    // tweens must not move it then.
    if (!self || !self->Available() || self->Id() != shownId)
        co_return;
    engine::Transform& t = self->CachedTransform();
    // Both tweens end at the pose OnAttachTo gives: position zero, scale one.
    engine::DoLocalMove(t, engine::Vector3::Zero(), kGrowSeconds);
    engine::DoScale(t, engine::Vector3::One(), kGrowSeconds);
}

void FrimbleUpper::OnAttachTo(framework::EntityLogic& parentEntity, engine::Transform& parentTransform,
                              const framework::ObjectRef& userData) {
    Entity::OnAttachTo(parentEntity, parentTransform, userData);
    TransformExtension::ResetToLocal(CachedTransform());
}

void FrimbleUpper::OnHide(bool isShutdown, const framework::ObjectRef& userData) {
    // The candy and fruits wait in the pool for the next top; at shutdown they go with the world.
    if (!isShutdown) {
        if (FrimbleToppingSlots* slots = candies.Get())
            slots->HideAll();
        if (FrimbleToppingSlots* slots = fruits.Get())
            slots->HideAll();
    }
    Entity::OnHide(isShutdown, userData);
}

TransformCollection* FrimbleUpper::ShownList(FrimbleToppingSlots* slots) {
    return slots ? slots->gameObject().GetComponent<TransformCollection>() : nullptr;
}

void FrimbleUpper::AddCandy() {
    FrimbleUpperData* d = data.Get();
    if (!d || !d->Info() || !Available())
        return;
    FrimbleInfo& info = *d->Info();
    // ShowOnly replaces whatever candy was shown before.
    if (FrimbleToppingSlots* slots = candies.Get())
        slots->ShowOnly(info.candyIdGroup[0] - 1);
    info.coinValue += 1;
    RefreshCoinValue();
}

void FrimbleUpper::AddFruit(int kind) {
    FrimbleUpperData* d = data.Get();
    // `kind` indexes the two entries of fruitIdGroup, so the range is checked before the cast to
    // an unsigned size.
    if (!d || !d->Info() || !Available() || kind < 0 || kind > 1)
        return;
    FrimbleInfo& info = *d->Info();
    // Show adds to what is visible, so the fruit of kind 0 stays when kind 1 arrives.
    if (FrimbleToppingSlots* slots = fruits.Get())
        slots->Show(info.fruitIdGroup[static_cast<size_t>(kind)] - 1);
    info.coinValue += 1;
    RefreshCoinValue();
}

void FrimbleUpper::RefreshCoinValue() {
    // The event carries no amount; a listener has to read the worth itself.
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Fire(this, CustomEventArgs<>::Create(CustomEventId::RefreshTempCoin));
}

void FrimbleUpper::SetColor(int creamId1, int creamId2, int creamId3) {
    FrimbleUpperData* d = data.Get();
    if (!d || !d->Info())
        return;
    const FrimbleInfo& info = *d->Info();
    const RendererCollection* renderers = info.upperRendererCollection.Get();
    if (!renderers)
        return;
    const int layers[3] = {creamId1, creamId2, creamId3};
    // Stops at the model's own number of renderers: with two of them, creamId3 is not used.
    for (int i = 0; i < 3 && i < renderers->AllCount(); ++i) {
        engine::Renderer* renderer = renderers->GetWithId(i).Get();
        engine::MaterialPtr material = CreamMaterial(info, info.creamIdGroup[static_cast<size_t>(layers[i])]);
        if (renderer && material)
            renderer->set_sharedMaterial(std::move(material));
    }
}

}  // namespace frimble
