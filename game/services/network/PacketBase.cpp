/*
 * Hands out the fields protobuf kept as unknown in the message body, without creating a set for a
 * caller that only looks.
 */
#include "game/services/network/PacketBase.h"

namespace frimble {

google::protobuf::UnknownFieldSet* PacketBase::GetExtensionObject(bool createIfMissing) {
    google::protobuf::Message& message = Message();
    const google::protobuf::Reflection* reflection = message.GetReflection();
    if (!createIfMissing && reflection->GetUnknownFields(message).empty())
        return nullptr;
    return reflection->MutableUnknownFields(&message);
}

}  // namespace frimble
