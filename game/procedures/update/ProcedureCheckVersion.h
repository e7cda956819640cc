// Waits for the version record: the reply to the web request made with this procedure as its user
// data (the splash sends it, from the build's check-version address). A record that asks for a
// new game version stops here (the request to update confirms itself, and there is no store to
// open); otherwise the update prefix address is set and the local version list is compared with
// the record's resource version, and the start-up goes on to update the list or straight to the
// resource check. A reply that is not a record, or a failed request, is logged and waited past.
#pragma once

#include <optional>
#include <string>

#include "game/procedures/update/VersionInfo.h"
#include "game/shell/BuildPlatform.h"
#include "game/shell/procedure/EventSubscriptions.h"
#include "game/shell/procedure/ProcedureBase.h"

namespace frimble {

class ProcedureCheckVersion final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

    void OnWebRequestSuccess(const framework::ObjectRef& sender, const framework::EventArgs& e);
    void OnWebRequestFailure(const framework::ObjectRef& sender, const framework::EventArgs& e);
    // The store page of a forced update: there is none to open in this build.
    void GotoUpdateApp(const std::string& userData);
    // The folder of this build's platform on the update server: "Windows", "MacOS", "IOS" or
    // "Android". Any other platform (this desktop build on Linux among them) raises
    // NotSupportedException("Platform '{0}' is not supported.") with the platform's name.
    std::string GetPlatformPath() const { return GetPlatformPath(CurrentBuildPlatform()); }
    static std::string GetPlatformPath(BuildPlatform platform);

    const std::optional<VersionInfo>& Info() const { return m_VersionInfo; }

protected:
    void OnEnter(framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    bool m_CheckVersionComplete = false;
    bool m_NeedUpdateVersion = false;
    std::optional<VersionInfo> m_VersionInfo;
    EventSubscriptions subscriptions_;
};

}  // namespace frimble
