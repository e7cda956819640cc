// The network manager: named channels, each with the game's channel helper, all updated in the
// framework update (ModuleOrder::Network). Destroying a channel closes it and shuts its helper down.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/base/FrameworkComponent.h"
#include "framework/base/FrameworkModule.h"
#include "framework/network/INetworkChannelHelper.h"
#include "framework/network/NetworkChannel.h"

namespace framework {

class NetworkComponent final : public FrameworkComponent, public IFrameworkModule {
public:
    ~NetworkComponent() override;

    // Makes the channel and initializes its helper. Null (reported) for a name already used or a
    // missing helper.
    NetworkChannel* CreateNetworkChannel(const std::string& name, ServiceType serviceType,
                                         std::unique_ptr<INetworkChannelHelper> networkChannelHelper);
    bool HasNetworkChannel(const std::string& name) const { return GetNetworkChannel(name) != nullptr; }
    NetworkChannel* GetNetworkChannel(const std::string& name) const;
    std::vector<NetworkChannel*> GetAllNetworkChannels() const;
    size_t NetworkChannelCount() const { return channels_.size(); }
    bool DestroyNetworkChannel(const std::string& name);

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    void OnAwake() override;

private:
    void Shutdown(NetworkChannel& channel);

    std::vector<std::shared_ptr<NetworkChannel>> channels_;
    // The channels of the running update, kept alive even if a handler destroys one.
    std::vector<std::shared_ptr<NetworkChannel>> updating_;
};

}  // namespace framework
