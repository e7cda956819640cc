// Loads "DefaultConfig", the sixteen data tables and the "Default" dictionary of the chosen
// language, all asked for in one frame, and once every one has answered with success asks for the
// menu scene. A failure is logged and the start-up waits here.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/event/EventComponent.h"
#include "game/shell/procedure/ProcedureBase.h"

namespace frimble {

class ProcedurePreload final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
    // Asset path to whether its success has arrived.
    const std::map<std::string, bool>& LoadedFlags() const { return m_LoadedFlag; }

protected:
    void OnEnter(framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    void PreloadResources();
    void LoadConfig(const std::string& configName);
    void LoadDataTable(const std::string& dataTableName);
    void LoadDictionary(const std::string& dictionaryName);
    void Subscribe(int eventId, framework::EventHandler handler);
    // The handlers act only on answers to this procedure's own requests.
    void OnLoadSuccess(const framework::EventArgs& e, const char* what);
    void OnLoadFailure(const framework::EventArgs& e, const char* what);

    std::map<std::string, bool> m_LoadedFlag;
    std::vector<std::pair<int, framework::SubscriptionId>> subscriptions_;
};

}  // namespace frimble
