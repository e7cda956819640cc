/*
 * Turns packets into framed bytes and back for one channel, and reacts to that channel's events.
 * Initialize comes first: it builds the lookup from packet id to catalogue entry, registers the
 * handlers and subscribes to the event hub; Shutdown and the destructor end the subscriptions.
 * Sending goes through Serialize, which gives the packet back to the pool on success. Receiving
 * goes through DeserializePacketHeader and then DeserializePacket, which releases the header the
 * first one acquired. Packets and headers are pooled, so a path that acquires one must release it
 * or hand it on.
 */
#include "game/services/network/NetworkChannelHelper.h"

#include "framework/core/Log.h"
#include "framework/core/ReferencePool.h"
#include "framework/network/NetworkChannel.h"
#include "framework/network/NetworkEvents.h"
#include "game/services/network/HeartBeatPackets.h"
#include "game/shell/GameEntry.h"

namespace frimble {

namespace Log = framework::Log;
using framework::ReferencePool;

namespace {
// Size of the body length field. It counts towards the packet length in the header: a body of 10
// bytes is announced as 14.
constexpr int kBodyLengthBytes = 4;

// Leaves alone null and anything the pool does not report as in use, so a packet that did not come
// from the pool can also be sent.
void ReleaseIfPooled(framework::IReference* reference) {
    if (reference && ReferencePool::IsInUse(reference))
        ReferencePool::Release(reference);
}
}  // namespace

NetworkChannelHelper::NetworkChannelHelper(PacketCatalogue catalogue) : catalogue_(std::move(catalogue)) {}

NetworkChannelHelper::~NetworkChannelHelper() {
    Unsubscribe();
}

void NetworkChannelHelper::Initialize(framework::NetworkChannel& channel) {
    m_NetworkChannel = &channel;
    for (size_t i = 0; i < catalogue_.serverPackets.size(); ++i) {
        const ServerPacketType& type = catalogue_.serverPackets[i];
        // The id is a virtual member, so an instance is needed to read it; it goes straight back
        // to the pool.
        PacketBase* instance = type.acquire();
        const int id = instance->Id();
        ReferencePool::Release(instance);
        // On a duplicate id emplace keeps the first entry, and the later type is never used for
        // parsing. The value is an index into the catalogue's server packets.
        auto [it, added] = m_ServerToClientPacketTypes.emplace(id, i);
        if (!added)
            Log::Warning("Already exist packet type '{0}', check '{1}' or '{2}'?.", id,
                         catalogue_.serverPackets[it->second].name, type.name);
    }
    for (const auto& makeHandler : catalogue_.handlers)
        channel.RegisterHandler(makeHandler());

    // The lookup and the handlers are already set up here, so without a hub packets can still be
    // framed and parsed; what is lost is the reaction to events, including closing on missed
    // heartbeats.
    framework::EventComponent* events = GameEntry::Event.Get();
    if (!events) {
        Log::Error("Network channel '{0}': there is no event hub, so its events go unheard.", channel.Name());
        return;
    }
    using namespace framework;
    // Each subscription is stored with its event id because Unsubscribe needs both. The assignment
    // replaces the old list, so Shutdown has to come before another Initialize, or the earlier
    // subscriptions could no longer be ended.
    subscriptions_ = {
        {NetworkConnectedEventArgs::EventId(), events->Subscribe(NetworkConnectedEventArgs::EventId(), this,
                                                                 &NetworkChannelHelper::OnNetworkConnected)},
        {NetworkClosedEventArgs::EventId(),
         events->Subscribe(NetworkClosedEventArgs::EventId(), this, &NetworkChannelHelper::OnNetworkClosed)},
        {NetworkMissHeartBeatEventArgs::EventId(),
         events->Subscribe(NetworkMissHeartBeatEventArgs::EventId(), this,
                           &NetworkChannelHelper::OnNetworkMissHeartBeat)},
        {NetworkErrorEventArgs::EventId(),
         events->Subscribe(NetworkErrorEventArgs::EventId(), this, &NetworkChannelHelper::OnNetworkError)},
        {NetworkCustomErrorEventArgs::EventId(),
         events->Subscribe(NetworkCustomErrorEventArgs::EventId(), this,
                           &NetworkChannelHelper::OnNetworkCustomError)},
    };
}

// Clearing the list makes a second run harmless, as when the destructor follows Shutdown. If the
// hub is already gone, the entries are simply dropped.
void NetworkChannelHelper::Unsubscribe() {
    if (framework::EventComponent* events = GameEntry::Event.Get())
        for (const auto& [eventId, subscription] : subscriptions_)
            events->Unsubscribe(eventId, subscription);
    subscriptions_.clear();
}

void NetworkChannelHelper::Shutdown() {
    Unsubscribe();
    // With no channel, IsMine rejects every event and SendHeartBeat returns false.
    m_NetworkChannel = nullptr;
}

void NetworkChannelHelper::PrepareForConnecting() {
    if (!m_NetworkChannel)
        return;
    m_NetworkChannel->SetReceiveBufferSize(kSocketBufferBytes);
    m_NetworkChannel->SetSendBufferSize(kSocketBufferBytes);
}

bool NetworkChannelHelper::SendHeartBeat() {
    if (!m_NetworkChannel)
        return false;
    // The acquired packet is not released here; Serialize does that once it has framed it.
    m_NetworkChannel->Send(ReferencePool::Acquire<CSHeartBeat>());
    return true;
}

// All checks come before the write, so a false return leaves the destination untouched and the
// packet unreleased. After true, a pooled packet has gone back and the caller must not use it
// again.
bool NetworkChannelHelper::Serialize(framework::Packet& packet, framework::MemoryStream& destination) {
    auto* packetBase = dynamic_cast<PacketBase*>(&packet);
    if (!packetBase) {
        Log::Warning("Packet is invalid.");
        return false;
    }
    if (packetBase->PacketType() != PacketType::ClientToServer) {
        Log::Warning("Send packet invalid.");
        return false;
    }
    body_.clear();
    if (!packetBase->Message().SerializeToString(&body_)) {
        Log::Warning("Packet '{0}' can not be encoded.", packet.Id());
        return false;
    }
    // The limit covers the length field too, so the largest body is 65536 - 4 = 65532 bytes. A
    // heartbeat has an empty body and a packet length of 4, which makes 8 bytes on the wire with
    // its header.
    const size_t packetLength = kBodyLengthBytes + body_.size();
    if (packetLength > static_cast<size_t>(kMaxPacketLength)) {
        Log::Warning("Packet '{0}' is {1} bytes long; a packet may have {2}.", packet.Id(), packetLength,
                     kMaxPacketLength);
        return false;
    }
    auto* header = ReferencePool::Acquire<CSPacketHeader>();
    header->SetId(packet.Id());
    header->SetPacketLength(static_cast<int>(packetLength));
    uint8_t headerBytes[PacketHeaderBase::kLength];
    // The result is kept so that the header can be released before the check, on success and
    // failure alike.
    const bool encoded = header->Encode(headerBytes);
    ReferencePool::Release(header);
    if (!encoded) {
        Log::Warning("Packet id '{0}' does not fit a packet header (1 to {1}).", packet.Id(),
                     PacketHeaderBase::kMaxId);
        return false;
    }
    // Only what this packet wrote goes out: the stream is reused and may hold a longer one.
    m_CachedStream.Clear();
    m_CachedStream.Write(headerBytes, sizeof(headerBytes));
    m_CachedStream.WriteUInt32(static_cast<uint32_t>(body_.size()));
    m_CachedStream.Write(body_.data(), body_.size());
    destination.Write(m_CachedStream.Data(), m_CachedStream.Length());
    // Must stay after the last use of the packet, whose id and message are read above.
    ReleaseIfPooled(&packet);
    return true;
}

framework::IPacketHeader* NetworkChannelHelper::DeserializePacketHeader(
    framework::MemoryStream& source, framework::ObjectRef& customErrorData) {
    customErrorData.Reset();
    uint8_t bytes[PacketHeaderBase::kLength];
    if (source.Read(bytes, sizeof(bytes)) != sizeof(bytes)) {
        Log::Warning("Packet header is invalid: it is shorter than {0} bytes.", PacketHeaderBase::kLength);
        return nullptr;
    }
    auto* header = ReferencePool::Acquire<SCPacketHeader>();
    header->Decode(bytes);
    if (!header->IsValid()) {
        Log::Warning("Packet header is invalid: packet id '{0}'.", header->Id());
        ReferencePool::Release(header);
        return nullptr;
    }
    // Both bounds are allowed: 4 is a packet with an empty body, while 3 could not even hold the
    // length field.
    if (header->PacketLength() < kBodyLengthBytes || header->PacketLength() > kMaxPacketLength) {
        Log::Warning(
            "Packet header is invalid: it announces {0} bytes of packet '{1}'; a packet has {2} to {3}.",
            header->PacketLength(), header->Id(), kBodyLengthBytes, kMaxPacketLength);
        ReferencePool::Release(header);
        return nullptr;
    }
    // The header now belongs to the caller until DeserializePacket releases it.
    return header;
}

framework::Packet* NetworkChannelHelper::DeserializePacket(framework::IPacketHeader& header,
                                                           framework::MemoryStream& source,
                                                           framework::ObjectRef& customErrorData) {
    customErrorData.Reset();
    auto* scHeader = dynamic_cast<SCPacketHeader*>(&header);
    if (!scHeader) {
        Log::Warning("Packet header is invalid.");
        return nullptr;
    }
    PacketBase* packet = nullptr;
    if (!scHeader->IsValid()) {
        Log::Warning("Packet header is invalid.");
    } else if (const ServerPacketType* type = GetServerToClientPacketType(scHeader->Id()); !type) {
        Log::Warning("Can not deserialize packet for packet id '{0}'.", scHeader->Id());
    } else {
        uint32_t bodyLength = 0;
        // Taken before the read below moves the position, and used for the warning text.
        const size_t remaining = source.Remaining();
        // The body must fill exactly what is left after its length field. With 14 bytes in the
        // source, reading the length leaves 10, so it must say 10. A source too short for the
        // field fails at the read.
        if (!source.ReadUInt32(bodyLength) || bodyLength != source.Remaining()) {
            Refuse("packet '" + std::to_string(scHeader->Id()) + "' is malformed: its body length says " +
                   std::to_string(bodyLength) + " bytes, the header left " +
                   std::to_string(remaining < 4 ? 0 : remaining - 4));
        } else {
            packet = type->acquire();
            // Parses straight from the stream's buffer, without advancing its read position.
            if (!packet->Message().ParseFromArray(source.Data() + source.Position(),
                                                  static_cast<int>(bodyLength))) {
                // A packet that failed to parse goes back to the pool, and null keeps the caller
                // from seeing it.
                ReferencePool::Release(packet);
                packet = nullptr;
                Refuse("packet '" + std::to_string(scHeader->Id()) +
                       "' is malformed: its body does not decode");
            }
        }
    }
    // One release serves every branch above, parsed or not, and comes after the last read of the
    // header's id.
    ReleaseIfPooled(scHeader);
    return packet;
}

// Closes the channel in addition to the null result, whereas an unknown id gives null and leaves
// it open. Without a channel it just logs, with an empty name.
void NetworkChannelHelper::Refuse(const std::string& why) {
    Log::Warning("Network channel '{0}': {1}; the channel closes.",
                 m_NetworkChannel ? m_NetworkChannel->Name() : std::string(), why);
    if (m_NetworkChannel)
        m_NetworkChannel->Close();
}

const ServerPacketType* NetworkChannelHelper::GetServerToClientPacketType(int id) const {
    auto it = m_ServerToClientPacketTypes.find(id);
    // The pointer leads into this helper's own catalogue, so it must not outlive the helper.
    return it == m_ServerToClientPacketTypes.end() ? nullptr : &catalogue_.serverPackets[it->second];
}

// The hub's events can concern other channels, so handlers compare the channel pointer first. The
// unchecked cast holds because the callers are subscribed to network events.
bool NetworkChannelHelper::IsMine(const framework::EventArgs& e) const {
    const auto& network = static_cast<const framework::NetworkEventArgsBase&>(e);
    return m_NetworkChannel && network.GetNetworkChannel() == m_NetworkChannel;
}

void NetworkChannelHelper::OnNetworkConnected(const framework::ObjectRef&, const framework::EventArgs& e) {
    if (!IsMine(e))
        return;
    Log::Info("Network channel '{0}' connected, local address '{1}', remote address '{2}'.",
              m_NetworkChannel->Name(), m_NetworkChannel->LocalAddress(), m_NetworkChannel->RemoteAddress());
}

void NetworkChannelHelper::OnNetworkClosed(const framework::ObjectRef&, const framework::EventArgs& e) {
    if (!IsMine(e))
        return;
    Log::Info("Network channel '{0}' closed.", m_NetworkChannel->Name());
}

void NetworkChannelHelper::OnNetworkMissHeartBeat(const framework::ObjectRef&,
                                                  const framework::EventArgs& e) {
    if (!IsMine(e))
        return;
    // The cast relies on this handler being subscribed to the missed-heartbeat event id alone.
    const int missCount = static_cast<const framework::NetworkMissHeartBeatEventArgs&>(e).MissCount();
    Log::Info("Network channel '{0}' miss heart beat '{1}' times.", m_NetworkChannel->Name(), missCount);
    if (missCount > 1)
        m_NetworkChannel->Close();
}

void NetworkChannelHelper::OnNetworkError(const framework::ObjectRef&, const framework::EventArgs& e) {
    if (!IsMine(e))
        return;
    const auto& error = static_cast<const framework::NetworkErrorEventArgs&>(e);
    Log::Info("Network channel '{0}' error, error code is '{1}', error message is '{2}'.",
              m_NetworkChannel->Name(), framework::NetworkErrorCodeName(error.ErrorCode()),
              error.ErrorMessage());
    // Closes whatever the error code is, after the channel's name and addresses of the error text
    // have been read for the log.
    m_NetworkChannel->Close();
}

// Custom errors are received but neither logged nor answered by closing the channel.
void NetworkChannelHelper::OnNetworkCustomError(const framework::ObjectRef&, const framework::EventArgs&) {}

}  // namespace frimble
