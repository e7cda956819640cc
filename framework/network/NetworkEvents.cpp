/*
 * Fills the channel events and resets them for reuse. Each Create takes an object from the
 * reference pool, stores its arguments and returns a raw pointer; Clear later empties the fields
 * so that the next use starts from nothing. The channel is held weakly throughout, so an event
 * waiting in a queue does not keep a destroyed channel alive.
 */
#include "framework/network/NetworkEvents.h"

namespace framework {

// The views point at string literals, so they stay valid for the whole run. With no default case,
// a compiler can warn when an enumerator is missing here; a value outside the enumeration falls
// through to the last return.
std::string_view NetworkErrorCodeName(NetworkErrorCode code) {
    switch (code) {
        case NetworkErrorCode::Unknown:
            return "Unknown";
        case NetworkErrorCode::AddressFamilyError:
            return "AddressFamilyError";
        case NetworkErrorCode::SocketError:
            return "SocketError";
        case NetworkErrorCode::ConnectError:
            return "ConnectError";
        case NetworkErrorCode::SendError:
            return "SendError";
        case NetworkErrorCode::ReceiveError:
            return "ReceiveError";
        case NetworkErrorCode::SerializeError:
            return "SerializeError";
        case NetworkErrorCode::DeserializePacketHeaderError:
            return "DeserializePacketHeaderError";
        case NetworkErrorCode::DeserializePacketError:
            return "DeserializePacketError";
    }
    return "Unknown";
}

NetworkConnectedEventArgs* NetworkConnectedEventArgs::Create(std::weak_ptr<NetworkChannel> channel,
                                                             ObjectRef userData) {
    auto* e = ReferencePool::Acquire<NetworkConnectedEventArgs>();
    e->channel_ = std::move(channel);
    e->userData_ = std::move(userData);
    return e;
}

// The base call drops the channel. Resetting the user data keeps an idle event from holding on to
// the caller's object.
void NetworkConnectedEventArgs::Clear() {
    NetworkEventArgsBase::Clear();
    userData_.Reset();
}

// The channel is this event's one field, so the base's Clear is enough and there is no override.
NetworkClosedEventArgs* NetworkClosedEventArgs::Create(std::weak_ptr<NetworkChannel> channel) {
    auto* e = ReferencePool::Acquire<NetworkClosedEventArgs>();
    e->channel_ = std::move(channel);
    return e;
}

NetworkMissHeartBeatEventArgs* NetworkMissHeartBeatEventArgs::Create(std::weak_ptr<NetworkChannel> channel,
                                                                     int missCount) {
    auto* e = ReferencePool::Acquire<NetworkMissHeartBeatEventArgs>();
    e->channel_ = std::move(channel);
    e->missCount_ = missCount;
    return e;
}

// A reused object does not run its member initializers again, so the count must go back to 0 here.
void NetworkMissHeartBeatEventArgs::Clear() {
    NetworkEventArgsBase::Clear();
    missCount_ = 0;
}

NetworkErrorEventArgs* NetworkErrorEventArgs::Create(std::weak_ptr<NetworkChannel> channel,
                                                     NetworkErrorCode errorCode, int socketErrorCode,
                                                     std::string errorMessage) {
    auto* e = ReferencePool::Acquire<NetworkErrorEventArgs>();
    e->channel_ = std::move(channel);
    e->errorCode_ = errorCode;
    e->socketErrorCode_ = socketErrorCode;
    e->errorMessage_ = std::move(errorMessage);
    return e;
}

// Puts back the same values the member initializers give: Unknown, 0 and an empty message. A field
// added to this event needs its reset here too.
void NetworkErrorEventArgs::Clear() {
    NetworkEventArgsBase::Clear();
    errorCode_ = NetworkErrorCode::Unknown;
    socketErrorCode_ = 0;
    errorMessage_.clear();
}

NetworkCustomErrorEventArgs* NetworkCustomErrorEventArgs::Create(std::weak_ptr<NetworkChannel> channel,
                                                                 ObjectRef customErrorData) {
    auto* e = ReferencePool::Acquire<NetworkCustomErrorEventArgs>();
    e->channel_ = std::move(channel);
    e->customErrorData_ = std::move(customErrorData);
    return e;
}

// Same order as the connected event: the base drops the channel, then the helper's data is let go.
void NetworkCustomErrorEventArgs::Clear() {
    NetworkEventArgsBase::Clear();
    customErrorData_.Reset();
}

}  // namespace framework
