/*
 * Waits for the reply to the version request that the splash sent, and decides how the start-up
 * goes on. The success handler parses the record, then either offers the forced-update dialog or
 * gives the resource manager its update prefix and compares version lists. OnUpdate changes the
 * procedure only once that comparison is done; after a failed request, a refused record or a
 * forced update the complete flag stays false and the procedure remains here. The subscriptions
 * last from OnEnter to OnLeave.
 */
#include "game/procedures/update/ProcedureCheckVersion.h"

#include <algorithm>

#include "framework/base/BaseComponent.h"
#include "framework/core/Log.h"
#include "framework/core/Variable.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/webrequest/WebRequestEvents.h"
#include "game/procedures/ProcedureSplash.h"
#include "game/procedures/update/ProcedureCheckResources.h"
#include "game/procedures/update/ProcedureUpdateVersion.h"
#include "game/shell/GameEntry.h"
#include "game/shell/data/GameJsonHelper.h"
#include "game/shell/ui/UIExtension.h"

namespace frimble {

namespace Log = framework::Log;

void ProcedureCheckVersion::OnEnter(framework::ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    // The procedure object is kept between runs, so a result left from an earlier one would let
    // OnUpdate move on before the new reply.
    m_CheckVersionComplete = false;
    m_NeedUpdateVersion = false;
    m_VersionInfo.reset();
    using namespace framework;
    subscriptions_.Add(
        WebRequestSuccessEventArgs::EventId(),
        [this](const ObjectRef& sender, const EventArgs& e) { OnWebRequestSuccess(sender, e); });
    subscriptions_.Add(
        WebRequestFailureEventArgs::EventId(),
        [this](const ObjectRef& sender, const EventArgs& e) { OnWebRequestFailure(sender, e); });
}

void ProcedureCheckVersion::OnLeave(framework::ProcedureOwner& procedureOwner, bool isShutdown) {
    subscriptions_.Clear();
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
}

void ProcedureCheckVersion::OnWebRequestSuccess(const framework::ObjectRef&, const framework::EventArgs& e) {
    // The cast relies on the subscription, which ties this handler to the success event's id.
    const auto& reply = static_cast<const framework::WebRequestSuccessEventArgs&>(e);
    // Every web request in the game raises this event, so replies to others are told apart by
    // their user data.
    if (reply.UserData().As<ProcedureCheckVersion>() != this)
        return;
    std::string error;
    m_VersionInfo = VersionInfo::Parse(reply.GetWebResponseBytes(), error);
    if (!m_VersionInfo) {
        Log::Error("Parse VersionInfo failure.");
        Log::Debug("The version record from '{0}' is refused: {1}.", reply.WebRequestUri(), error);
        return;
    }
    // The local version serves only the log line; without a splash procedure the struct's defaults
    // are printed.
    BuildInfo build;
    if (framework::ProcedureComponent* procedures = GameEntry::Procedure.Get())
        if (const ProcedureSplash* splash = procedures->GetProcedure<ProcedureSplash>())
            build = splash->GetBuildInfo();
    Log::Info("Latest game version is '{0} ({1})', local game version is '{2} ({3})'.",
              m_VersionInfo->LatestGameVersion, m_VersionInfo->InternalGameVersion, build.GameVersion,
              build.InternalGameVersion);

    if (m_VersionInfo->ForceUpdateGame) {
        framework::LocalizationComponent* localization = GameEntry::Localization.Get();
        // Without a localization manager the key itself is shown, so the dialog still has some
        // text.
        auto text = [localization](const char* key) {
            return localization ? localization->GetString(key) : key;
        };
        DialogParams dialog;
        dialog.Mode = 2;
        dialog.Title = text("ForceUpdate.Title");
        dialog.Message = text("ForceUpdate.Message");
        dialog.ConfirmText = text("ForceUpdate.UpdateButton");
        dialog.OnClickConfirm = [this](const std::string& userData) { GotoUpdateApp(userData); };
        dialog.CancelText = text("ForceUpdate.QuitButton");
        dialog.OnClickCancel = [](const std::string&) {
            if (framework::BaseComponent* base = GameEntry::Base.Get())
                base->Shutdown(framework::ShutdownType::Quit);
        };
        if (framework::UIComponent* ui = GameEntry::UI.Get())
            UIExtension::OpenDialog(*ui, dialog);
        // Leaving before m_CheckVersionComplete is set keeps an outdated game from going on to the
        // resource update behind the dialog.
        return;
    }

    framework::ResourceComponent* resources = GameEntry::Resource.Get();
    if (!resources) {
        Log::Error("The version can not be checked: there is no resource manager.");
        return;
    }
    // Works on a copy, so the parsed record keeps its text. Backslashes become slashes as a URI
    // needs them: "Full\Windows" turns into "Full/Windows".
    std::string prefix = m_VersionInfo->UpdatePrefixUri;
    std::replace(prefix.begin(), prefix.end(), '\\', '/');
    resources->SetUpdatePrefixUri(prefix);
    m_CheckVersionComplete = true;
    // Compares the local version list with the internal resource version from the record; any
    // result but NeedUpdate skips the list download.
    m_NeedUpdateVersion = resources->CheckVersionList(m_VersionInfo->InternalResourceVersion) ==
                          framework::CheckVersionListResult::NeedUpdate;
}

// Logs and nothing more: the complete flag stays false and no new request is made here.
void ProcedureCheckVersion::OnWebRequestFailure(const framework::ObjectRef&, const framework::EventArgs& e) {
    const auto& reply = static_cast<const framework::WebRequestFailureEventArgs&>(e);
    if (reply.UserData().As<ProcedureCheckVersion>() != this)
        return;
    Log::Warning("Check version failure, error message is '{0}'.", reply.ErrorMessage());
}

void ProcedureCheckVersion::GotoUpdateApp(const std::string&) {}

// Gives the platform's name for the four supported platforms and throws for the others, so a
// caller on Linux must expect NotSupportedException.
std::string ProcedureCheckVersion::GetPlatformPath(BuildPlatform platform) {
    switch (platform) {
        case BuildPlatform::Windows:
        case BuildPlatform::MacOS:
        case BuildPlatform::IOS:
        case BuildPlatform::Android:
            return std::string(BuildPlatformName(platform));
        // The unsupported platforms are listed instead of using `default`, which lets a compiler
        // warn when a new enumerator is not handled. They break out to the throw below, where a
        // value outside the enumeration ends up too.
        case BuildPlatform::Linux:
        case BuildPlatform::Other:
            break;
    }
    throw NotSupportedException(Log::Format("Platform '{0}' is not supported.", BuildPlatformName(platform)));
}

void ProcedureCheckVersion::OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                     float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    // Past this point m_VersionInfo holds a record, because the flag is set only after a
    // successful parse; the dereferences below depend on that.
    if (!m_CheckVersionComplete)
        return;
    if (m_NeedUpdateVersion) {
        using framework::VarInt32;
        // The length and hash code of the version list, plain and compressed, go to the next
        // procedure through the owner, so they are stored before the change.
        procedureOwner.SetData<VarInt32>("VersionListLength", m_VersionInfo->VersionListLength);
        procedureOwner.SetData<VarInt32>("VersionListHashCode", m_VersionInfo->VersionListHashCode);
        procedureOwner.SetData<VarInt32>("VersionListCompressedLength",
                                         m_VersionInfo->VersionListCompressedLength);
        procedureOwner.SetData<VarInt32>("VersionListCompressedHashCode",
                                         m_VersionInfo->VersionListCompressedHashCode);
        ChangeState<ProcedureUpdateVersion>(procedureOwner);
    } else {
        // The version list is current, but resources it names may still be absent, so the check of
        // the resources follows even without a list download.
        ChangeState<ProcedureCheckResources>(procedureOwner);
    }
}

}  // namespace frimble
