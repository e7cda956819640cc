// The game's packet channel helper on a real socket: a server on 127.0.0.1 that answers heartbeats
// and sends whatever a test needs, split or joined as it likes.
#include <gtest/gtest.h>

#include <google/protobuf/unknown_field_set.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/core/ReferencePool.h"
#include "framework/network/MemoryStream.h"
#include "framework/network/NetworkChannel.h"
#include "framework/network/NetworkComponent.h"
#include "game/services/network/HeartBeatPackets.h"
#include "game/services/network/NetworkChannelHelper.h"
#include "game/services/network/PacketHeaderBase.h"
#include "testing/framework/StepUntil.h"
#include "testing/game/GameFrameworkWorld.h"
#include "testing/game/PacketServer.h"

namespace frimble {
namespace {

using framework::ReferencePool;
using framework::testing::StepUntil;
using harness::PacketServer;

// Writes the value least significant byte first, so 0x01000004 becomes the bytes 04 00 00 01. Read
// as a packet header, the low 24 bits are the number of bytes that follow and the top byte is the
// packet id.
std::string Word(uint32_t word) {
    std::string out;
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(word >> (8 * i)));
    return out;
}

// The member initializers read the pools, so constructing one takes a snapshot. Tests keep one
// from before the channel opens and compare it with a fresh one at the end; a packet or header not
// given back makes the two differ.
struct PoolsInUse {
    size_t packets = ReferencePool::GetInfo<SCHeartBeat>().usingCount;
    size_t headers = ReferencePool::GetInfo<SCPacketHeader>().usingCount;
    size_t sent = ReferencePool::GetInfo<CSHeartBeat>().usingCount;
    bool operator==(const PoolsInUse&) const = default;
};

class NetworkChannelHelperTest : public ::testing::Test {
protected:
    NetworkChannelHelperTest() {
        fw.Wake();
        fw.Step();  // the entry object fills its slots
    }

    // May be called again within one test: the channel of the previous round is destroyed first,
    // because the name is reused, and `channel` then points to the new one.
    void Open(PacketServer& server, PacketCatalogue catalogue = PacketCatalogue::Game()) {
        if (network.HasNetworkChannel("Game"))
            network.DestroyNetworkChannel("Game");
        channel = network.CreateNetworkChannel("Game", framework::ServiceType::Tcp,
                                               std::make_unique<NetworkChannelHelper>(std::move(catalogue)));
        ASSERT_NE(channel, nullptr);
        // Set before connecting, so that heartbeats and their answers do not mix into the exact
        // packet counts; a test that wants them sets an interval afterwards.
        channel->SetHeartBeatInterval(0);
        channel->Connect("127.0.0.1", server.port());
        ASSERT_TRUE(StepUntil(fw, [&] { return channel->Connected(); }));
    }
    bool Logged(const std::string& text) const { return log.Contains(text); }
    bool WaitLogged(const std::string& text) {
        return StepUntil(fw, [&] { return Logged(text); });
    }

    // Declaration order matters here: the capture is in place before the world is built, and
    // `network` is initialised from `fw`, so it has to come after it.
    engine::Log::Capture log;
    harness::GameFrameworkWorld fw;
    framework::NetworkComponent& network = fw.Add<framework::NetworkComponent>();
    framework::NetworkChannel* channel = nullptr;
};

TEST_F(NetworkChannelHelperTest, HeartBeatsGoOutFramedAndTheirAnswersAreHandled) {
    PacketServer server;
    const PoolsInUse before;
    Open(server);
    EXPECT_TRUE(WaitLogged("Network channel 'Game' connected, local address '127.0.0.1:"));
    channel->SetHeartBeatInterval(0.05f);
    // Waits for both directions, since a heartbeat that reached the server may not have been
    // answered and handled yet.
    ASSERT_TRUE(
        StepUntil(fw, [&] { return server.heartBeats() >= 3 && channel->ReceivedPacketCount() >= 2; }));
    EXPECT_TRUE(Logged("Receive packet '2'."));
    // Exactly the packet: header (id 1, 4 bytes follow), body length 0, an empty body.
    EXPECT_EQ(server.received().front().frame, Word(0x01000004u) + Word(0));
    EXPECT_TRUE(channel->Connected());
    // Heartbeats are stopped and a few frames run, so that the snapshot is not taken while a
    // packet is still on its way through the channel.
    channel->SetHeartBeatInterval(0);
    fw.Step(3);
    EXPECT_EQ(PoolsInUse(), before);
}

// What the reads cut up is put back together, and packets that arrive together all go out.
TEST_F(NetworkChannelHelperTest, SplitAndJoinedPacketsAreAllDelivered) {
    PacketServer server;
    Open(server);
    const std::string beat = PacketServer::Frame(SCHeartBeat::kId, "");
    server.Send({beat + beat});
    server.Send({beat.substr(0, 3), beat.substr(3)});  // the header across two reads
    server.Send({beat.substr(0, 6), beat.substr(6)});  // the body length across two reads
    server.Send({PacketServer::Frame(9, ""), beat});   // an id nobody knows, then a known one
    // Two joined, two split and one known packet after the unknown one make five; the packet with
    // id 9 is skipped without being counted and without closing the channel.
    ASSERT_TRUE(StepUntil(fw, [&] { return channel->ReceivedPacketCount() == 5; }));
    EXPECT_TRUE(Logged("Can not deserialize packet for packet id '9'."));
    EXPECT_TRUE(channel->Connected());
}

// Bytes that do not fit the framing close the channel with a warning that says why; nothing is
// left taken from the pools.
TEST_F(NetworkChannelHelperTest, WhatDoesNotFitTheFramingClosesTheChannel) {
    // `pieces` are handed to the server as separate parts, `hangUp` makes the server end the
    // connection after them, and `why` is a part of the expected log text rather than the whole
    // line.
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        bool hangUp;
        const char* why;
    };
    // The numbers follow from the framing. 0x02ffffff is id 2 with 0xffffff = 16777215 bytes to
    // follow. A header announcing 8 bytes leaves 4 once the body length is read, which contradicts
    // a body length of 10. The cut packet is 4 + 4 + 2 = 10 bytes long; sending 9 delivers 5 of
    // the 6 bytes after the header.
    const Case cases[] = {
        {"header of id 0", {Word(0x00000004u) + Word(0)}, false, "Packet header is invalid: packet id '0'."},
        {"oversized length", {Word(0x02ffffffu)}, false, "announces 16777215 bytes of packet '2'"},
        {"length shorter than a body length", {Word(0x02000002u) + "ab"}, false, "announces 2 bytes"},
        {"body length against the header",
         {Word(0x02000008u) + Word(10) + "abcd"},
         false,
         "its body length says 10 bytes, the header left 4"},
        {"body that does not decode",
         {PacketServer::Frame(2, "\xff\xff")},
         false,
         "its body does not decode"},
        {"packet cut off by the other end",
         {PacketServer::Frame(2, "\x08\x01").substr(0, 9)},
         true,
         "the connection closed in the middle of a packet (5 of 6 bytes of its body)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture for each case, because the closing line is the same every time and one left
        // from an earlier case would satisfy the wait.
        engine::Log::Capture caseLog;
        auto waitLogged = [&](const std::string& text) {
            return StepUntil(fw, [&] { return caseLog.Contains(text); });
        };
        PacketServer server;
        const PoolsInUse before;
        Open(server);
        server.Send(c.pieces);
        if (c.hangUp)
            server.HangUp();
        EXPECT_TRUE(waitLogged(c.why));
        EXPECT_TRUE(waitLogged("Network channel 'Game' closed."));
        EXPECT_FALSE(channel->Connected());
        // A packet that fails part way through is not counted as received.
        EXPECT_EQ(channel->ReceivedPacketCount(), 0);
        EXPECT_EQ(PoolsInUse(), before);
    }
}

TEST_F(NetworkChannelHelperTest, TheSecondMissedHeartBeatInARowClosesTheChannel) {
    PacketServer server;
    // The server still counts the heartbeats but stays silent, so each interval ends in a miss.
    server.SetAnswerHeartBeats(false);
    Open(server);
    channel->SetHeartBeatInterval(0.05f);
    ASSERT_TRUE(WaitLogged("Network channel 'Game' closed."));
    EXPECT_TRUE(Logged("Network channel 'Game' miss heart beat '1' times."));
    EXPECT_TRUE(Logged("Network channel 'Game' miss heart beat '2' times."));
    // The channel closes on the second miss, so a third is never reported.
    EXPECT_FALSE(Logged("miss heart beat '3' times"));
    EXPECT_GE(server.heartBeats(), 2);
}

// A field this build does not know comes with the packet and goes back out with it, but never
// into the next packet taken from the pool; and a send writes only its own packet's bytes.
TEST_F(NetworkChannelHelperTest, UnknownFieldsStayWithTheirPacketOnly) {
    // Notes how many unknown fields each handled packet carries, in order of arrival. It writes to
    // the test's own vector because the handler itself is made by the catalogue's factory and
    // handed over.
    struct Recorder final : PacketHandlerBase {
        int Id() const override { return SCHeartBeat::kId; }
        void Handle(const framework::ObjectRef&, framework::Packet& packet) override {
            // With false the set is only looked up, and null means the packet has none; line by
            // line the test relies on this not creating an empty one.
            auto* unknown = static_cast<SCHeartBeat&>(packet).GetExtensionObject(false);
            fields.push_back(unknown ? unknown->field_count() : 0);
        }
        std::vector<int>& fields;
        explicit Recorder(std::vector<int>& f) : fields(f) {}
    };
    std::vector<int> fields;
    PacketCatalogue catalogue;
    catalogue.serverPackets.push_back(ServerPacketType::Of<SCHeartBeat>("SCHeartBeat"));
    catalogue.handlers.push_back([&fields] { return std::make_unique<Recorder>(fields); });
    PacketServer server;
    Open(server, std::move(catalogue));
    // On the protobuf wire 08 01 is field 1 with value 1 and 10 02 is field 2 with value 2, hence
    // a count of 2. The empty packet right behind it must read 0.
    server.Send({PacketServer::Frame(SCHeartBeat::kId, "\x08\x01\x10\x02") +
                 PacketServer::Frame(SCHeartBeat::kId, "")});
    ASSERT_TRUE(StepUntil(fw, [&] { return fields.size() == 2; }));
    EXPECT_EQ(fields, (std::vector<int>{2, 0}));

    NetworkChannelHelper& helper = static_cast<NetworkChannelHelper&>(channel->Helper());
    auto* big = ReferencePool::Acquire<CSHeartBeat>();
    // 300 bytes of payload make this packet far longer than the next, so bytes left over from it
    // would show in the second stream.
    big->GetExtensionObject(true)->AddLengthDelimited(15, std::string(300, 'x'));
    framework::MemoryStream first;
    ASSERT_TRUE(helper.Serialize(*big, first));
    EXPECT_GT(first.Length(), 300u);
    // Serialize gives the packet back to the pool, so the caller must not use it after the call;
    // here only the pointer is checked.
    EXPECT_FALSE(ReferencePool::IsInUse(big));
    auto* small = ReferencePool::Acquire<CSHeartBeat>();
    // The pool may hand out the object just returned, so its unknown fields must be gone by now.
    EXPECT_EQ(small->GetExtensionObject(false), nullptr);
    framework::MemoryStream second;
    ASSERT_TRUE(helper.Serialize(*small, second));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(second.Data()), second.Length()),
              Word(0x01000004u) + Word(0));
}

TEST_F(NetworkChannelHelperTest, RefusesPacketsAndHeadersOfTheWrongKind) {
    // Shares id 1 with the outgoing heartbeat, so it is the type and not the id that gets it
    // refused.
    struct Foreign final : framework::Packet {
        int Id() const override { return 1; }
        void Clear() override {}
    };
    PacketServer server;
    Open(server);
    NetworkChannelHelper& helper = static_cast<NetworkChannelHelper&>(channel->Helper());
    framework::MemoryStream stream;
    Foreign foreign;
    EXPECT_FALSE(helper.Serialize(foreign, stream));
    EXPECT_TRUE(Logged("Packet is invalid."));
    // One of the game's own packets but of the incoming direction, which is a separate check with
    // its own message.
    SCHeartBeat incoming;
    EXPECT_FALSE(helper.Serialize(incoming, stream));
    EXPECT_TRUE(Logged("Send packet invalid."));
    EXPECT_EQ(stream.Length(), 0u);

    framework::ObjectRef customError;
    framework::MemoryStream body;
    // Four zero bytes are a valid body length of 0, so the refusals below come from the header
    // alone. The stream is rewound before each read.
    body.WriteUInt32(0);
    auto* invalid = ReferencePool::Acquire<SCPacketHeader>();  // id 0
    body.SetPosition(0);
    EXPECT_EQ(helper.DeserializePacket(*invalid, body, customError), nullptr);
    EXPECT_FALSE(ReferencePool::IsInUse(invalid));
    // The id is a known one, so only the header's type is wrong. The helper leaves such a header
    // with the caller, who releases it below.
    auto* wrongKind = ReferencePool::Acquire<CSPacketHeader>();
    wrongKind->SetId(SCHeartBeat::kId);
    body.SetPosition(0);
    EXPECT_EQ(helper.DeserializePacket(*wrongKind, body, customError), nullptr);
    EXPECT_TRUE(ReferencePool::IsInUse(wrongKind));  // not this helper's to give back
    ReferencePool::Release(wrongKind);
    EXPECT_EQ(helper.GetServerToClientPacketType(SCHeartBeat::kId)->name, "SCHeartBeat");
    // Only incoming packet types are registered for lookup, so the id of an outgoing one finds
    // nothing.
    EXPECT_EQ(helper.GetServerToClientPacketType(CSHeartBeat::kId), nullptr);
}

TEST_F(NetworkChannelHelperTest, TheFirstOfTwoPacketTypesWithOneIdKeepsIt) {
    PacketCatalogue catalogue;
    catalogue.serverPackets.push_back(ServerPacketType::Of<SCHeartBeat>("SCHeartBeat"));
    // The same class under a second name gives the same id 2. The duplicate is reported while the
    // channel opens, and the lookup keeps returning the first entry.
    catalogue.serverPackets.push_back(ServerPacketType::Of<SCHeartBeat>("SCHeartBeatAgain"));
    PacketServer server;
    Open(server, std::move(catalogue));
    EXPECT_TRUE(Logged("Already exist packet type '2', check 'SCHeartBeat' or 'SCHeartBeatAgain'?."));
    auto& helper = static_cast<NetworkChannelHelper&>(channel->Helper());
    EXPECT_EQ(helper.GetServerToClientPacketType(2)->name, "SCHeartBeat");
}

}  // namespace
}  // namespace frimble
