/*
 * Runs a TCP channel against a loopback server and checks framing, heartbeats, closing, errors and
 * dispatch. TestHelper writes outgoing frames and decodes incoming ones in two steps, header then
 * body; the decoded packets go by id to handlers that note them in the shared Record. The fixture
 * turns network events into short strings in `events`, which tests wait for and compare. Socket
 * traffic takes real time, so most waits step frames until a condition holds. The MemoryStream
 * test needs no network and checks the byte order the framing relies on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FrameworkFixture.h"
#include "LoopbackEchoServer.h"
#include "framework/network/NetworkComponent.h"
#include "testing/framework/LoopbackHttpServer.h"
#include "testing/framework/StepUntil.h"

using namespace framework;
using framework::testing::LoopbackEchoServer;
using framework::testing::StepUntil;
using framework::testing::TestFramework;

namespace {

// The framing of these tests: a 4-byte little-endian body length, then the body: a 4-byte id and
// the packet's text.
class TextPacket final : public Packet {
public:
    // Written into the frame by Serialize and matched by both DeserializePacket and TextHandler,
    // so the three must agree.
    static constexpr int kId = 10;
    int Id() const override { return kId; }
    // Packets are pooled; the text must go, or the next user would start with it.
    void Clear() override { text.clear(); }
    std::string text;
};

class HeartBeatPacket final : public Packet {
public:
    static constexpr int kId = 1;
    int Id() const override { return kId; }
    void Clear() override {}
};

class LengthHeader final : public IPacketHeader {
public:
    // The length of the body alone: the id counts, the header's own four bytes do not.
    int PacketLength() const override { return length; }
    void Clear() override { length = 0; }
    int length = 0;
};

// Filled by the helper and the handlers through references, so it has to outlive the channel.
struct Record {
    std::vector<std::string> calls;
    std::vector<std::string> texts;
    int heartBeatsSent = 0;
    int heartBeatsReceived = 0;
    int unknownCustomError = 0;
};

class TextHandler final : public IPacketHandler {
public:
    explicit TextHandler(Record& record) : record_(record) {}
    int Id() const override { return TextPacket::kId; }
    void Handle(const ObjectRef& sender, Packet& packet) override {
        EXPECT_TRUE(sender.Is<NetworkChannel>());
        // Copies the text because the packet goes back to the pool after handling.
        record_.texts.push_back(static_cast<TextPacket&>(packet).text);
    }

private:
    Record& record_;
};

class HeartBeatHandler final : public IPacketHandler {
public:
    explicit HeartBeatHandler(Record& record) : record_(record) {}
    int Id() const override { return HeartBeatPacket::kId; }
    void Handle(const ObjectRef&, Packet&) override { ++record_.heartBeatsReceived; }

private:
    Record& record_;
};

class TestHelper final : public INetworkChannelHelper {
public:
    explicit TestHelper(Record& record) : record_(record) {}
    int PacketHeaderLength() const override { return 4; }
    // The handlers are registered here, as part of creating the channel, so they are in place
    // before a connection exists.
    void Initialize(NetworkChannel& channel) override {
        channel_ = &channel;
        record_.calls.push_back("Initialize");
        channel.RegisterHandler(std::make_unique<TextHandler>(record_));
        channel.RegisterHandler(std::make_unique<HeartBeatHandler>(record_));
    }
    void Shutdown() override {
        record_.calls.push_back("Shutdown");
        channel_ = nullptr;
    }
    void PrepareForConnecting() override {
        // Buffer sizes can be set only on an existing socket. Success therefore shows that the
        // callback comes after the socket is created.
        bool ok = channel_->SetReceiveBufferSize(65536) && channel_->SetSendBufferSize(65536);
        record_.calls.push_back(ok ? "PrepareForConnecting" : "PrepareForConnecting without socket");
    }
    bool SendHeartBeat() override {
        ++record_.heartBeatsSent;
        channel_->Send(ReferencePool::Acquire<HeartBeatPacket>());
        return true;
    }
    bool Serialize(Packet& packet, MemoryStream& destination) override {
        // A heartbeat has no text, so its frame is 8 bytes: the length 4 and the id.
        std::string text = packet.Id() == TextPacket::kId ? static_cast<TextPacket&>(packet).text : "";
        // A chosen text that makes serialising fail on demand, before anything is written to the
        // stream.
        if (text == "unserializable")
            return false;
        // The id belongs to the body. "bye" gives the length 4 + 3 = 7, and the whole frame takes
        // 11 bytes.
        destination.WriteInt32(static_cast<int32_t>(4 + text.size()));
        destination.WriteInt32(packet.Id());
        destination.Write(text.data(), text.size());
        return true;
    }
    IPacketHeader* DeserializePacketHeader(MemoryStream& source, ObjectRef&) override {
        auto* header = ReferencePool::Acquire<LengthHeader>();
        // A negative length is passed on as read; the channel is the one to reject it.
        source.ReadInt32(header->length);
        return header;
    }
    Packet* DeserializePacket(IPacketHeader&, MemoryStream& source, ObjectRef& customErrorData) override {
        int32_t id = 0;
        if (!source.ReadInt32(id))
            return nullptr;
        if (id == HeartBeatPacket::kId)
            return ReferencePool::Acquire<HeartBeatPacket>();
        if (id == TextPacket::kId) {
            auto* packet = ReferencePool::Acquire<TextPacket>();
            // What follows the id is the text, so no separate text length is sent. An empty text
            // leaves nothing to read.
            packet->text.resize(source.Remaining());
            source.Read(packet->text.data(), packet->text.size());
            return packet;
        }
        // Setting the data alongside the null result is what leads to a custom error event. The
        // fixture recognises it by its type, int.
        customErrorData = &record_.unknownCustomError;
        return nullptr;
    }

private:
    Record& record_;
    NetworkChannel* channel_ = nullptr;
};

struct NetworkTest : ::testing::Test {
    // Before the world: the helper still writes to the record as the world goes.
    Record record;
    std::vector<std::string> events;
    TestFramework fw;
    NetworkComponent& network = fw.Add<NetworkComponent>();
    NetworkChannel* channel = nullptr;
    bool closeOnSecondMiss = false;

    void SetUp() override {
        channel =
            network.CreateNetworkChannel("Battle", ServiceType::Tcp, std::make_unique<TestHelper>(record));
        ASSERT_NE(channel, nullptr);
        auto name = [](const NetworkEventArgsBase& e) {
            // The event can arrive after its channel was destroyed, and then there is no channel
            // to name.
            NetworkChannel* c = e.GetNetworkChannel();
            return c ? " " + c->Name() : std::string(" (gone)");
        };
        fw.events.Subscribe(NetworkConnectedEventArgs::EventId(), [this, name](const ObjectRef&,
                                                                               const EventArgs& e) {
            const auto& c = static_cast<const NetworkConnectedEventArgs&>(e);
            events.push_back("Connected" + name(c) + (c.UserData().Is<Record>() ? " with user data" : ""));
        });
        fw.events.Subscribe(
            NetworkClosedEventArgs::EventId(), [this, name](const ObjectRef&, const EventArgs& e) {
                events.push_back("Closed" + name(static_cast<const NetworkEventArgsBase&>(e)));
            });
        fw.events.Subscribe(NetworkMissHeartBeatEventArgs::EventId(),
                            [this](const ObjectRef&, const EventArgs& e) {
                                const auto& m = static_cast<const NetworkMissHeartBeatEventArgs&>(e);
                                events.push_back("MissHeartBeat " + std::to_string(m.MissCount()));
                                // Closes the channel from inside the event handler, so this path
                                // is tested too.
                                if (closeOnSecondMiss && m.MissCount() > 1)
                                    m.GetNetworkChannel()->Close();
                            });
        fw.events.Subscribe(NetworkErrorEventArgs::EventId(), [this](const ObjectRef&, const EventArgs& e) {
            const auto& f = static_cast<const NetworkErrorEventArgs&>(e);
            events.push_back("Error " + std::string(NetworkErrorCodeName(f.ErrorCode())));
        });
        fw.events.Subscribe(
            NetworkCustomErrorEventArgs::EventId(), [this](const ObjectRef&, const EventArgs& e) {
                const auto& c = static_cast<const NetworkCustomErrorEventArgs&>(e);
                events.push_back(c.CustomErrorData().Is<int>() ? "CustomError" : "CustomError without data");
            });
    }
    // Looks through everything since the list was last cleared, so an earlier event with the same
    // text counts as well.
    bool Has(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    bool WaitFor(const std::string& event) {
        return StepUntil(fw, [&] { return Has(event); });
    }
    void Connect(const LoopbackEchoServer& server) {
        // The record's address is the user data, which the Connected event must bring back for the
        // wait below to match.
        channel->Connect("127.0.0.1", server.port(), &record);
        ASSERT_TRUE(WaitFor("Connected Battle with user data"));
    }
    void SendText(const std::string& text) {
        auto* packet = ReferencePool::Acquire<TextPacket>();
        packet->text = text;
        // Send takes the packet over; it must not be touched afterwards.
        channel->Send(packet);
    }
};

TEST_F(NetworkTest, SendsFramedPacketsAndDispatchesWhatComesBack) {
    LoopbackEchoServer server;
    // Taken as a baseline because the pool is shared by the whole process. Equal counts at the end
    // mean that the packets and headers used here were returned.
    const size_t textsInUse = ReferencePool::GetInfo<TextPacket>().usingCount;
    const size_t headersInUse = ReferencePool::GetInfo<LengthHeader>().usingCount;
    Connect(server);
    EXPECT_TRUE(channel->Connected());
    EXPECT_EQ(channel->GetAddressFamily(), AddressFamily::IPv4);
    EXPECT_EQ(channel->RemoteAddress(), "127.0.0.1:" + std::to_string(server.port()));
    // rfind with position 0 tests for a prefix. The local port is picked by the system, so only
    // the address is known.
    EXPECT_EQ(channel->LocalAddress().rfind("127.0.0.1:", 0), 0u);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"Initialize", "PrepareForConnecting"}));

    const std::string large(200 * 1024, 'z');  // needs several reads and writes
    SendText("hello");
    SendText("");
    SendText(large);
    SendText("bye");
    // Counts packets waiting to go out. No frame has run since the sends, so all four are still
    // queued.
    EXPECT_EQ(channel->SendPacketCount(), 4);
    ASSERT_TRUE(StepUntil(fw, [&] { return record.texts.size() == 4; }));
    EXPECT_EQ(record.texts[0], "hello");
    EXPECT_EQ(record.texts[1], "");
    EXPECT_EQ(record.texts[2], large);
    EXPECT_EQ(record.texts[3], "bye");
    EXPECT_EQ(channel->SentPacketCount(), 4);
    EXPECT_EQ(channel->ReceivedPacketCount(), 4);
    // Four frames of 8 bytes for length and id, plus the texts: 32 + 5 + 0 + 204800 + 3 = 204840
    // bytes.
    EXPECT_EQ(server.receivedBytes(), 4 * 8 + 5 + large.size() + 3);
    EXPECT_EQ(ReferencePool::GetInfo<TextPacket>().usingCount, textsInUse);
    EXPECT_EQ(ReferencePool::GetInfo<LengthHeader>().usingCount, headersInUse);
}

TEST_F(NetworkTest, HeartBeatsCountMissesUntilThePeerAnswers) {
    LoopbackEchoServer server;
    server.SetEcho(false);
    closeOnSecondMiss = true;
    channel->SetHeartBeatInterval(0.1f);  // six frames of 1/60 s
    Connect(server);
    ASSERT_TRUE(WaitFor("Closed Battle"));
    // The first interval only sends; the next two report one and then two misses, and the second
    // closes the channel.
    EXPECT_EQ(std::count(events.begin(), events.end(), "MissHeartBeat 1"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "MissHeartBeat 2"), 1);
    // One heartbeat for each of the three intervals, including the one that reports the second
    // miss.
    EXPECT_EQ(record.heartBeatsSent, 3);
    EXPECT_FALSE(channel->Connected());
    // Two heartbeats of 8 bytes each. The third was sent just before the close, so its arrival is
    // not required.
    EXPECT_TRUE(StepUntil(fw, [&] { return server.receivedBytes() >= 8 * 2; }));

    // A peer that answers keeps the count at zero.
    events.clear();
    server.SetEcho(true);
    Connect(server);
    // Frames with time for the echo to come back, as a real frame would have.
    for (int i = 0; i < 40; ++i) {
        fw.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // 40 frames last about 0.67 s, enough for six intervals of 0.1 s. Asking for four leaves room
    // for a slow echo.
    EXPECT_GE(record.heartBeatsReceived, 4);
    EXPECT_LE(channel->MissHeartBeatCount(), 1);  // at most the heartbeat still on its way
    for (const std::string& event : events)
        EXPECT_EQ(event.rfind("MissHeartBeat", 0), std::string::npos) << event;
}

TEST_F(NetworkTest, ReportsClosingByEitherEndOnce) {
    LoopbackEchoServer server;
    Connect(server);
    server.HangUp();
    ASSERT_TRUE(WaitFor("Closed Battle"));
    EXPECT_FALSE(channel->Connected());
    channel->Close();  // already closed: nothing more

    Connect(server);
    channel->Close();
    channel->Close();
    // Events are delivered as frames run, so a surplus one would turn up in these steps.
    fw.Step(3);
    // Two connections give two events, although one hang-up and three Close() calls were made.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Closed Battle"), 2);
    // The server accepts on its own thread and may lag behind the client, so its count is waited
    // for.
    EXPECT_TRUE(StepUntil(fw, [&] { return server.connections() == 2; }));
}

TEST_F(NetworkTest, ReportsErrors) {
    // Sending without a connection and connecting to something that is no address are both
    // reported through events, not return values. They arrive with the next step, in the order of
    // the calls.
    channel->Send(ReferencePool::Acquire<TextPacket>());
    channel->Connect("not-an-address", 1000);
    fw.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Error SendError", "Error AddressFamilyError"}));
    events.clear();

    // Nothing listens on a port that was just closed.
    int freePort;
    {
        LoopbackEchoServer gone;
        freePort = gone.port();
    }
    channel->Connect("127.0.0.1", freePort);
    ASSERT_TRUE(WaitFor("Error ConnectError"));
    channel->Close();
    fw.Step();

    LoopbackEchoServer server;
    Connect(server);
    SendText("unserializable");
    ASSERT_TRUE(WaitFor("Error SerializeError"));
    // After the serialising error the channel takes no more packets: even a valid one is answered
    // with SendError.
    SendText("after the failure");
    ASSERT_TRUE(WaitFor("Error SendError"));

    // A header that announces a negative length, and a packet id the helper does not know.
    events.clear();
    // Connecting again gives the failed channel a fresh connection, with no Close() in between.
    Connect(server);
    server.SetEcho(false);
    // The body length is 4 and the id 0x63, or 99, which the helper does not know. The explicit
    // size keeps the zero bytes in the string.
    server.SendRaw(std::string("\x04\0\0\0\x63\0\0\0", 8));
    ASSERT_TRUE(WaitFor("CustomError"));
    // Four 0xff bytes read as -1. This comes second because the unknown id leaves the connection
    // open, and the same one is used here.
    server.SendRaw(std::string("\xff\xff\xff\xff", 4));
    ASSERT_TRUE(WaitFor("Error DeserializePacketHeaderError"));
    EXPECT_TRUE(record.texts.empty());
}

TEST_F(NetworkTest, UnknownIdsGoToTheDefaultHandler) {
    LoopbackEchoServer server;
    std::vector<int> unhandled;
    // Notes the ids that reach the default handler. The echoed heartbeat has a handler of its own,
    // so the list must stay empty.
    channel->SetDefaultHandler([&](const ObjectRef&, Packet& packet) { unhandled.push_back(packet.Id()); });
    // An id can have one handler; the helper registered its own for this id in Initialize, so a
    // second is refused.
    EXPECT_FALSE(channel->RegisterHandler(std::make_unique<TextHandler>(record)));
    Connect(server);
    channel->Send(ReferencePool::Acquire<HeartBeatPacket>());
    ASSERT_TRUE(StepUntil(fw, [&] { return record.heartBeatsReceived == 1; }));
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(NetworkTest, DestroyingAChannelClosesItAndShutsItsHelperDown) {
    LoopbackEchoServer server;
    Connect(server);
    // A name already taken and a missing helper both yield null, and the existing channel stays in
    // place.
    EXPECT_EQ(network.CreateNetworkChannel("Battle", ServiceType::Tcp, std::make_unique<TestHelper>(record)),
              nullptr);
    EXPECT_EQ(network.CreateNetworkChannel("Other", ServiceType::Tcp, nullptr), nullptr);
    EXPECT_TRUE(network.HasNetworkChannel("Battle"));
    EXPECT_TRUE(network.DestroyNetworkChannel("Battle"));
    EXPECT_FALSE(network.DestroyNetworkChannel("Battle"));
    EXPECT_EQ(network.NetworkChannelCount(), 0u);
    // No frame has run since the destroy call, so the helper was shut down inside it.
    EXPECT_EQ(record.calls.back(), "Shutdown");
    fw.Step();
    // The Closed event is delivered a step later, when the channel no longer exists, hence
    // "(gone)".
    EXPECT_EQ(events.back(), "Closed (gone)");
}

TEST(MemoryStream, WritesAndReadsLittleEndianNumbers) {
    MemoryStream stream(16);
    stream.WriteInt32(-2);
    stream.WriteUInt32(0x01020304u);
    ASSERT_EQ(stream.Length(), 8u);
    // -2 is 0xfffffffe, stored lowest byte first. The second number starts at offset 4 with its
    // lowest byte, 0x04.
    EXPECT_EQ(stream.Data()[0], 0xfe);
    EXPECT_EQ(stream.Data()[4], 0x04);
    // Reads and writes share one position, which the writes left at 8.
    stream.SetPosition(0);
    int32_t a = 0;
    uint32_t b = 0;
    EXPECT_TRUE(stream.ReadInt32(a));
    EXPECT_TRUE(stream.ReadUInt32(b));
    EXPECT_EQ(a, -2);
    EXPECT_EQ(b, 0x01020304u);
    // Both numbers have been read, so nothing is left and the read reports failure.
    EXPECT_FALSE(stream.ReadInt32(a));
    stream.SetLength(2);
    // Shortening the stream pulls the position back from 8 to the new end.
    EXPECT_EQ(stream.Position(), 2u);
    stream.SetPosition(0);
    stream.Write("xyz", 3);
    // Writing three bytes from the start runs past the length of 2 and extends it to 3.
    EXPECT_EQ(stream.Length(), 3u);
}

}  // namespace
