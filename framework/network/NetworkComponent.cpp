/*
 * Owns the channels through shared pointers in creation order and finds them by comparing names
 * one after another. Creation lists a channel before its helper is initialized; destruction takes
 * it off the list before closing it and shutting its helper down. The update walks a copy of the
 * list, so handlers may create or destroy channels while it runs.
 */
#include "framework/network/NetworkComponent.h"

#include <algorithm>

#include "framework/base/FrameworkRegistry.h"
#include "framework/core/Log.h"

namespace framework {

NetworkComponent::~NetworkComponent() {
    FrameworkRegistry::UnregisterModule(*this);
    // No closed events now: nobody is left to hear them. Each channel closes its socket as it goes.
    for (const auto& channel : channels_)
        channel->Helper().Shutdown();
    channels_.clear();
}

void NetworkComponent::OnAwake() {
    FrameworkRegistry::RegisterModule(*this, ModuleOrder::Network);
}

NetworkChannel* NetworkComponent::CreateNetworkChannel(
    const std::string& name, ServiceType serviceType,
    std::unique_ptr<INetworkChannelHelper> networkChannelHelper) {
    if (!networkChannelHelper) {
        Log::Error("Network channel helper is invalid.");
        return nullptr;
    }
    if (HasNetworkChannel(name)) {
        Log::Error("Already exist network channel '{0}'.", name);
        return nullptr;
    }
    auto channel =
        std::make_shared<NetworkChannel>(*this, name, serviceType, std::move(networkChannelHelper));
    // Listed before the helper is initialized, so the helper can already find the channel by name.
    // The pointer returned below does not own it and is good only while the channel exists.
    channels_.push_back(channel);
    channel->Helper().Initialize(*channel);
    return channel.get();
}

NetworkChannel* NetworkComponent::GetNetworkChannel(const std::string& name) const {
    for (const auto& channel : channels_)
        if (channel->Name() == name)
            return channel.get();
    return nullptr;
}

std::vector<NetworkChannel*> NetworkComponent::GetAllNetworkChannels() const {
    std::vector<NetworkChannel*> all;
    for (const auto& channel : channels_)
        all.push_back(channel.get());
    return all;
}

void NetworkComponent::Shutdown(NetworkChannel& channel) {
    // Closed first, while the helper is still up.
    channel.Close();
    channel.Helper().Shutdown();
}

bool NetworkComponent::DestroyNetworkChannel(const std::string& name) {
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&name](const auto& channel) { return channel->Name() == name; });
    if (it == channels_.end())
        return false;
    // This reference keeps the channel alive past the erase. Lookups made while it closes no
    // longer find it.
    std::shared_ptr<NetworkChannel> channel = *it;
    channels_.erase(it);
    Shutdown(*channel);
    return true;
}

void NetworkComponent::FrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
    // A channel created during the pass waits for the next update. If A's handler destroys B, B is
    // still in this copy but no longer in channels_, so the check below skips it.
    updating_ = channels_;
    for (const auto& channel : updating_)
        if (std::find(channels_.begin(), channels_.end(), channel) != channels_.end())
            channel->Update(elapseSeconds, realElapseSeconds);
    updating_.clear();
}

}  // namespace framework
