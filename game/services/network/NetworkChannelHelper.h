// The game's helper of a framework network channel: frames each outgoing packet as a 4-byte
// header (PacketHeaderBase.h), a 4-byte little-endian body length and the body's protocol-buffers
// encoding; parses received headers and packets the same way into the server packet types of its
// catalogue; registers the catalogue's handlers; sends a heartbeat when the channel asks; and
// closes the channel on its second missed heartbeat in a row and on any channel error.
//
// What does not fit the framing closes the channel with a warning that says why: a header of id
// 0, a header announcing more than kMaxPacketLength bytes, or a packet whose body length or body
// does not match what the header announced. A packet of an unknown id is dropped.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/event/EventComponent.h"
#include "framework/network/INetworkChannelHelper.h"
#include "framework/network/MemoryStream.h"
#include "game/services/network/PacketCatalogue.h"
#include "game/services/network/PacketHeaderBase.h"

namespace frimble {

class NetworkChannelHelper final : public framework::INetworkChannelHelper {
public:
    // Bytes a packet may have after its header (body length and body).
    static constexpr int kMaxPacketLength = 64 * 1024;
    static constexpr int kSocketBufferBytes = 64 * 1024;
    static constexpr size_t kCachedStreamCapacity = 8192;

    explicit NetworkChannelHelper(PacketCatalogue catalogue = PacketCatalogue::Game());
    ~NetworkChannelHelper() override;

    int PacketHeaderLength() const override { return PacketHeaderBase::kLength; }
    void Initialize(framework::NetworkChannel& channel) override;
    void Shutdown() override;
    void PrepareForConnecting() override;
    bool SendHeartBeat() override;
    bool Serialize(framework::Packet& packet, framework::MemoryStream& destination) override;
    framework::IPacketHeader* DeserializePacketHeader(framework::MemoryStream& source,
                                                      framework::ObjectRef& customErrorData) override;
    framework::Packet* DeserializePacket(framework::IPacketHeader& header, framework::MemoryStream& source,
                                         framework::ObjectRef& customErrorData) override;

    // The registered type of a server packet id, or null.
    const ServerPacketType* GetServerToClientPacketType(int id) const;

private:
    void OnNetworkConnected(const framework::ObjectRef& sender, const framework::EventArgs& e);
    void OnNetworkClosed(const framework::ObjectRef& sender, const framework::EventArgs& e);
    void OnNetworkMissHeartBeat(const framework::ObjectRef& sender, const framework::EventArgs& e);
    void OnNetworkError(const framework::ObjectRef& sender, const framework::EventArgs& e);
    void OnNetworkCustomError(const framework::ObjectRef& sender, const framework::EventArgs& e);
    bool IsMine(const framework::EventArgs& e) const;
    void Unsubscribe();
    // Logs why a received packet is refused and closes the channel.
    void Refuse(const std::string& why);

    PacketCatalogue catalogue_;
    std::unordered_map<int, size_t> m_ServerToClientPacketTypes;  // id to its catalogue entry
    framework::MemoryStream m_CachedStream{kCachedStreamCapacity};
    std::string body_;  // reused for every send
    framework::NetworkChannel* m_NetworkChannel = nullptr;
    std::vector<std::pair<int, framework::SubscriptionId>> subscriptions_;
};

}  // namespace frimble
