// The network channels' queued events: connected, closed, a missed heartbeat, an error, and a
// custom error from the helper. Each names its channel, which reads as null once destroyed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/ObjectRef.h"
#include "framework/event/EventArgs.h"

namespace framework {

class NetworkChannel;

enum class NetworkErrorCode {
    Unknown = 0,
    AddressFamilyError,  // the address is neither IPv4 nor IPv6
    SocketError,         // the socket could not be made or set up
    ConnectError,
    SendError,
    ReceiveError,
    SerializeError,
    DeserializePacketHeaderError,
    DeserializePacketError,
};

std::string_view NetworkErrorCodeName(NetworkErrorCode code);

class NetworkEventArgsBase : public EventArgs {
public:
    // Null once the channel is destroyed.
    NetworkChannel* GetNetworkChannel() const { return channel_.lock().get(); }
    void Clear() override { channel_.reset(); }

protected:
    std::weak_ptr<NetworkChannel> channel_;
};

class NetworkConnectedEventArgs final : public EventArgsOf<NetworkConnectedEventArgs, NetworkEventArgsBase> {
public:
    static NetworkConnectedEventArgs* Create(std::weak_ptr<NetworkChannel> channel, ObjectRef userData);
    // What Connect was given.
    const ObjectRef& UserData() const { return userData_; }
    void Clear() override;

private:
    ObjectRef userData_;
};

class NetworkClosedEventArgs final : public EventArgsOf<NetworkClosedEventArgs, NetworkEventArgsBase> {
public:
    static NetworkClosedEventArgs* Create(std::weak_ptr<NetworkChannel> channel);
};

class NetworkMissHeartBeatEventArgs final
    : public EventArgsOf<NetworkMissHeartBeatEventArgs, NetworkEventArgsBase> {
public:
    static NetworkMissHeartBeatEventArgs* Create(std::weak_ptr<NetworkChannel> channel, int missCount);
    // Heartbeat intervals in a row that passed without a packet from the other end.
    int MissCount() const { return missCount_; }
    void Clear() override;

private:
    int missCount_ = 0;
};

class NetworkErrorEventArgs final : public EventArgsOf<NetworkErrorEventArgs, NetworkEventArgsBase> {
public:
    static NetworkErrorEventArgs* Create(std::weak_ptr<NetworkChannel> channel, NetworkErrorCode errorCode,
                                         int socketErrorCode, std::string errorMessage);
    NetworkErrorCode ErrorCode() const { return errorCode_; }
    // The socket's errno, or 0.
    int SocketErrorCode() const { return socketErrorCode_; }
    const std::string& ErrorMessage() const { return errorMessage_; }
    void Clear() override;

private:
    NetworkErrorCode errorCode_ = NetworkErrorCode::Unknown;
    int socketErrorCode_ = 0;
    std::string errorMessage_;
};

class NetworkCustomErrorEventArgs final
    : public EventArgsOf<NetworkCustomErrorEventArgs, NetworkEventArgsBase> {
public:
    static NetworkCustomErrorEventArgs* Create(std::weak_ptr<NetworkChannel> channel,
                                               ObjectRef customErrorData);
    const ObjectRef& CustomErrorData() const { return customErrorData_; }
    void Clear() override;

private:
    ObjectRef customErrorData_;
};

}  // namespace framework
