// A subscription to the data table store's table-loaded event, held by a component that takes its
// table when it has loaded. It ends when the owner stops it (once the table is taken) or when it is
// destroyed, so the hub never calls into an owner that is gone.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Object.h"
#include "framework/event/EventComponent.h"

namespace frimble {

class TableCapture {
public:
    // Receives every table-loaded event (LoadDataTableSuccessEventArgs) while listening.
    using Handler = std::function<void(const framework::ObjectRef& sender, const framework::EventArgs& e)>;

    TableCapture() = default;
    TableCapture(const TableCapture&) = delete;
    TableCapture& operator=(const TableCapture&) = delete;
    ~TableCapture() { Stop(); }

    // Starts listening on the game's event hub; a second call while listening changes nothing.
    // Without a hub it reports why and does not listen.
    void Listen(Handler handler);
    void Stop();
    bool IsListening() const { return subscription_ != 0 && events_; }

    // Whether a loaded table's asset name contains the owner's filter ("/SkinFrimbleLower.txt").
    static bool Matches(const framework::EventArgs& e, std::string_view filter);

private:
    engine::WeakRef<framework::EventComponent> events_;
    framework::SubscriptionId subscription_ = 0;
};

}  // namespace frimble
