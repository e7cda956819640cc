// Network packets: a channel connected to a server on 127.0.0.1 that sends the input and closes.
// The channel frames what it receives with a helper of the game's kind: a 4-byte little-endian
// header holding the body's length (any int, so the channel's own checks of it are reached), a body
// of a 4-byte id and the payload. Every packet and header goes back to the pool.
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

namespace {

using namespace framework;

class BytesPacket final : public Packet {
public:
    int Id() const override { return id; }
    void Clear() override {
        id = 0;
        payload.clear();
    }
    int id = 0;
    std::string payload;
};

class LengthHeader final : public IPacketHeader {
public:
    int PacketLength() const override { return length; }
    void Clear() override { length = 0; }
    int length = 0;
};

class CountingHandler final : public IPacketHandler {
public:
    explicit CountingHandler(int id) : id_(id) {}
    int Id() const override { return id_; }
    void Handle(const ObjectRef&, Packet& packet) override {
        if (packet.Id() != id_)
            __builtin_trap();
    }

private:
    int id_;
};

int unknownId = 0;  // what a packet of an unknown id hands out as its custom error

class FramingHelper final : public INetworkChannelHelper {
public:
    int PacketHeaderLength() const override { return 4; }
    void Initialize(NetworkChannel& channel) override {
        channel.RegisterHandler(std::make_unique<CountingHandler>(1));
        channel.RegisterHandler(std::make_unique<CountingHandler>(2));
        channel.SetDefaultHandler([](const ObjectRef&, Packet&) {});
    }
    void Shutdown() override {}
    void PrepareForConnecting() override {}
    bool SendHeartBeat() override { return false; }
    bool Serialize(Packet&, MemoryStream&) override { return false; }
    IPacketHeader* DeserializePacketHeader(MemoryStream& source, ObjectRef&) override {
        auto* header = ReferencePool::Acquire<LengthHeader>();
        if (!source.ReadInt32(header->length))
            __builtin_trap();  // the channel hands over exactly the header's four bytes
        return header;
    }
    Packet* DeserializePacket(IPacketHeader& header, MemoryStream& source,
                              ObjectRef& customErrorData) override {
        if (source.Remaining() != static_cast<size_t>(header.PacketLength()))
            __builtin_trap();
        int32_t id = 0;
        if (!source.ReadInt32(id))
            return nullptr;
        if (id < 0 || id > 3) {
            customErrorData = &unknownId;
            return nullptr;
        }
        auto* packet = ReferencePool::Acquire<BytesPacket>();
        packet->id = id;
        packet->payload.resize(source.Remaining());
        source.Read(packet->payload.data(), packet->payload.size());
        return packet;
    }
};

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
    const size_t packetsInUse = ReferencePool::GetInfo<BytesPacket>().usingCount;
    const size_t headersInUse = ReferencePool::GetInfo<LengthHeader>().usingCount;

    NetworkChannel* channel =
        fixture->network.CreateNetworkChannel("Fuzz", ServiceType::Tcp, std::make_unique<FramingHelper>());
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
    if (ReferencePool::GetInfo<BytesPacket>().usingCount != packetsInUse ||
        ReferencePool::GetInfo<LengthHeader>().usingCount != headersInUse)
        __builtin_trap();
    return 0;
}
