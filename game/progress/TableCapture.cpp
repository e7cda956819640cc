/*
 * Connects an owner to the hub's table-loaded event and disconnects it again. The weak hub
 * reference and a non-zero subscription id together mean listening. The handler hears of every
 * table, so the owner picks its own with Matches.
 */
#include "game/progress/TableCapture.h"

#include "framework/base/FrameworkRegistry.h"
#include "framework/core/Log.h"
#include "framework/data/LoadDataEvents.h"
#include "game/shell/GameEntry.h"

namespace frimble {

void TableCapture::Listen(Handler handler) {
    if (IsListening())
        return;
    // A component that starts before the entry object has filled its slots still finds the hub.
    framework::EventComponent* events = GameEntry::Event.Get();
    if (!events)
        events = framework::FrameworkRegistry::GetComponent<framework::EventComponent>();
    if (!events) {
        framework::Log::Error("Can not listen for loaded data tables: there is no event hub.");
        return;
    }
    events_ = events;
    subscription_ =
        events->Subscribe(framework::LoadDataTableSuccessEventArgs::EventId(), std::move(handler));
}

void TableCapture::Stop() {
    // A hub destroyed first leaves the weak reference empty, and a second call finds id 0; neither
    // unsubscribes anything.
    if (framework::EventComponent* events = events_.Get(); events && subscription_ != 0)
        events->Unsubscribe(framework::LoadDataTableSuccessEventArgs::EventId(), subscription_);
    events_.Reset();
    subscription_ = 0;
}

bool TableCapture::Matches(const framework::EventArgs& e, std::string_view filter) {
    if (e.Id() != framework::LoadDataTableSuccessEventArgs::EventId())
        return false;
    // The id check above is what makes this static cast valid.
    const auto& loaded = static_cast<const framework::LoadDataTableSuccessEventArgs&>(e);
    // An empty filter matches every table.
    return loaded.AssetName().find(filter) != std::string::npos;
}

}  // namespace frimble
