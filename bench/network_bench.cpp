// Packet channel figures: framing one heartbeat (header, body length, protocol-buffers body),
// parsing one received header and packet, and heartbeats answered per second over a real socket
// on 127.0.0.1 (the channel sends a batch, a server answers each, the channel handles every answer).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "framework/core/ReferencePool.h"
#include "framework/network/MemoryStream.h"
#include "framework/network/NetworkChannel.h"
#include "framework/network/NetworkComponent.h"
#include "game/services/network/HeartBeatPackets.h"
#include "game/services/network/NetworkChannelHelper.h"
#include "game/services/network/PacketHeaderBase.h"
#include "testing/game/GameFrameworkWorld.h"
#include "testing/game/PacketServer.h"

using namespace frimble;
using framework::ReferencePool;

namespace {

void BM_FrameHeartBeat(benchmark::State& state) {
    NetworkChannelHelper helper;
    framework::MemoryStream stream(64);
    for (auto _ : state) {
        stream.Clear();
        helper.Serialize(*ReferencePool::Acquire<CSHeartBeat>(), stream);
        benchmark::DoNotOptimize(stream.Data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameHeartBeat);

void BM_ParseHeartBeat(benchmark::State& state) {
    // A helper with its packet types registered needs a channel: one that never connects.
    harness::GameFrameworkWorld fw;
    auto& network = fw.Add<framework::NetworkComponent>();
    fw.Wake();
    fw.Step();
    framework::NetworkChannel* channel = network.CreateNetworkChannel(
        "Bench", framework::ServiceType::Tcp, std::make_unique<NetworkChannelHelper>());
    auto& helper = static_cast<NetworkChannelHelper&>(channel->Helper());
    const std::string frame = harness::PacketServer::Frame(SCHeartBeat::kId, "");
    framework::MemoryStream header;
    framework::MemoryStream body;
    framework::ObjectRef customError;
    for (auto _ : state) {
        header.Assign(reinterpret_cast<const uint8_t*>(frame.data()), PacketHeaderBase::kLength);
        framework::IPacketHeader* parsed = helper.DeserializePacketHeader(header, customError);
        body.Assign(reinterpret_cast<const uint8_t*>(frame.data()) + PacketHeaderBase::kLength,
                    frame.size() - PacketHeaderBase::kLength);
        framework::Packet* packet = helper.DeserializePacket(*parsed, body, customError);
        benchmark::DoNotOptimize(packet);
        ReferencePool::Release(packet);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseHeartBeat);

// Each iteration: `batch` heartbeats out, every answer back and handled.
void BM_HeartBeatsAnsweredOverLoopback(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    // The handler logs each answer at information level: the figure is the channel's, not the log's.
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    harness::GameFrameworkWorld fw;
    auto& network = fw.Add<framework::NetworkComponent>();
    fw.Wake();
    fw.Step();
    harness::PacketServer server;
    framework::NetworkChannel* channel = network.CreateNetworkChannel(
        "Bench", framework::ServiceType::Tcp, std::make_unique<NetworkChannelHelper>());
    channel->SetHeartBeatInterval(0);
    channel->Connect("127.0.0.1", server.port());
    while (!channel->Connected())
        fw.Step();
    for (auto _ : state) {
        const int target = channel->ReceivedPacketCount() + batch;
        for (int i = 0; i < batch; ++i)
            channel->Helper().SendHeartBeat();
        while (channel->ReceivedPacketCount() < target && channel->Connected())
            fw.Step();
    }
    state.SetItemsProcessed(state.iterations() * batch);
    engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
}
BENCHMARK(BM_HeartBeatsAnsweredOverLoopback)->Arg(1)->Arg(100)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
