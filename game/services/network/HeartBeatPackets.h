// The heartbeat each way: the client's (id 1) and the server's answer (id 2). Neither has fields.
#pragma once

#include "game/services/network/PacketBase.h"
#include "game/services/network/Packets.pb.h"

namespace frimble {

class CSHeartBeat final : public CSPacketBase {
public:
    static constexpr int kId = 1;
    int Id() const override { return kId; }
    google::protobuf::Message& Message() override { return message_; }

private:
    wire::CSHeartBeat message_;
};

class SCHeartBeat final : public SCPacketBase {
public:
    static constexpr int kId = 2;
    int Id() const override { return kId; }
    google::protobuf::Message& Message() override { return message_; }

private:
    wire::SCHeartBeat message_;
};

}  // namespace frimble
