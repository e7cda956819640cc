// Network packets: a channel connected to a server on 127.0.0.1 that sends the input and closes.
// The channel frames what it receives with the game's channel helper: a 4-byte header (packet id
// and length), a 4-byte body length and a protocol-buffers body. Whatever arrives, every packet
// and header goes back to the pool and the channel ends closed or failed, never stuck.
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "framework/core/ReferencePool.h"
#include "framework/event/EventComponent.h"
#include "framework/network/NetworkChannel.h"
#include "framework/network/NetworkComponent.h"
#include "framework/network/NetworkEvents.h"
#include "fuzz/FrameworkObject.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/Loopback.h"
#include "game/services/network/HeartBeatPackets.h"
#include "game/services/network/NetworkChannelHelper.h"
#include "game/services/network/PacketHeaderBase.h"

namespace {

using namespace framework;

struct Channel {
    fuzz::FrameworkObject framework;
    fuzz::LoopbackListener listener;
    NetworkComponent& network;
    bool ended = false;

    Channel() : network(framework.root.AddComponent<NetworkComponent>()) {
        auto& events = *framework.root.GetComponent<EventComponent>();
        auto end = [this](const ObjectRef&, const EventArgs&) { ended = true; };
        events.Subscribe(NetworkClosedEventArgs::EventId(), end);
        events.Subscribe(NetworkErrorEventArgs::EventId(), end);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Channel* fixture = [] {
        fuzz::QuietLogs();
        return new Channel();
    }();
    const size_t packetsInUse = ReferencePool::GetInfo<frimble::SCHeartBeat>().usingCount;
    const size_t headersInUse = ReferencePool::GetInfo<frimble::SCPacketHeader>().usingCount;

    NetworkChannel* channel = fixture->network.CreateNetworkChannel(
        "Fuzz", ServiceType::Tcp, std::make_unique<frimble::NetworkChannelHelper>());
    channel->SetHeartBeatInterval(0);
    fixture->ended = false;
    channel->Connect("127.0.0.1", fixture->listener.port());
    const int server = fixture->listener.Accept(5000);
    if (server < 0)
        __builtin_trap();
    // The channel reads only in the framework update: the bytes go out as it takes them.
    std::string_view rest = fuzz::AsText(data, size);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!rest.empty() && !fixture->ended) {
        ssize_t sent = ::send(server, rest.data(), rest.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0)
            rest.remove_prefix(static_cast<size_t>(sent));
        else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            break;
        fixture->framework.Step();
        if (std::chrono::steady_clock::now() > deadline)
            __builtin_trap();  // the channel stopped reading
    }
    ::shutdown(server, SHUT_WR);
    while (!fixture->ended) {
        fixture->framework.Step();
        if (std::chrono::steady_clock::now() > deadline)
            __builtin_trap();  // the channel never saw the end of the stream
    }
    ::close(server);
    fixture->network.DestroyNetworkChannel("Fuzz");
    if (ReferencePool::GetInfo<frimble::SCHeartBeat>().usingCount != packetsInUse ||
        ReferencePool::GetInfo<frimble::SCPacketHeader>().usingCount != headersInUse)
        __builtin_trap();
    return 0;
}
