/*
 * Carries one asset from request to result event. The loader's callback first checks that the
 * requester still exists, then parses, then fires success or failure, so the parsed data is in
 * place before the success event is handed on. The event factories are passed in as function
 * pointers, which keeps this code free of the concrete event types.
 */
#include "framework/data/ReadDataAsset.h"

#include "engine/loop/World.h"
#include "framework/base/BaseComponent.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/core/Log.h"
#include "framework/core/TypeName.h"
#include "framework/event/EventComponent.h"

namespace framework {

// Takes over the event: it goes to the hub, or back to the reference pool when there is no hub.
// Callers must not use it afterwards.
void FireFrameworkEvent(const ObjectRef& sender, EventArgs* e) {
    if (auto* events = FrameworkRegistry::GetComponent<EventComponent>()) {
        events->Fire(sender, e);
        return;
    }
    Log::Error("There is no event component; event '{0}' is dropped.", TypeName(typeid(*e)));
    ReferencePool::Release(e);
}

namespace detail {

void ReadDataAsset(FrameworkComponent& requester, const std::string& assetName, int priority,
                   ObjectRef userData, DataParser parse, MakeSuccess success, MakeFailure failure) {
    ObjectRef sender(&requester);
    auto* base = FrameworkRegistry::GetComponent<BaseComponent>();
    if (!base) {
        FireFrameworkEvent(sender,
                           failure(assetName, "There is no framework base to load assets with.", userData));
        return;
    }
    AssetLoader loader = base->GetAssetLoader();
    const double started = requester.world().time().unscaledTime;
    // The callback checks this weak reference before it calls the parser. That matters because a
    // parser may hold a raw pointer to its store, as the data table one does.
    engine::WeakRef<FrameworkComponent> alive(&requester);
    loader(assetName, priority,
           [alive, assetName, userData, started, parse = std::move(parse), success, failure](
               bool ok, std::string bytes, std::string error) {
               FrameworkComponent* owner = alive.Get();
               if (!owner)
                   return;
               ObjectRef sender(owner);
               if (!ok) {
                   FireFrameworkEvent(sender, failure(assetName, std::move(error), userData));
                   return;
               }
               std::string parseError;
               if (!parse(bytes, parseError)) {
                   FireFrameworkEvent(sender, failure(assetName, std::move(parseError), userData));
                   return;
               }
               // Unscaled time ignores the game's time scale: a request at 12.0 answered at 12.5
               // gives 0.5, even in slow motion.
               auto duration = static_cast<float>(owner->world().time().unscaledTime - started);
               FireFrameworkEvent(sender, success(assetName, duration, userData));
           });
}

}  // namespace detail
}  // namespace framework
