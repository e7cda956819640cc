// Downloads the resources the check found, showing the update screen (UpdateResourceForm, made
// from its template when the update starts) with the downloaded part and a line such as "Updating
// 1/3 (1.50 KB/12.00 KB, 0.125), 2.00 KB/s". A resource that fails with retries left loses its
// counted bytes; one that fails for good leaves the update with errors, logged, and the start-up
// waits here. Once every resource is in, the preload follows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/shell/procedure/EventSubscriptions.h"
#include "game/shell/procedure/ProcedureBase.h"

namespace frimble {

class UpdateResourceForm;

class ProcedureUpdateResources final : public ProcedureBase {
public:
    class UpdateLengthData {
    public:
        explicit UpdateLengthData(std::string name) : m_Name(std::move(name)) {}
        const std::string& Name() const { return m_Name; }
        int Length = 0;

    private:
        std::string m_Name;
    };

    bool UseNativeDialog() const override { return true; }

    // "1023 Bytes", "1.50 KB", "1.00 MB", ... up to "EB", two decimals past bytes.
    static std::string GetByteLengthString(int64_t byteLength);

    void StartUpdateResources(const std::string& userData);
    void OnUpdateResourcesComplete(const std::string& resourceGroup, bool result);
    void OnResourceUpdateStart(const std::string& name);
    void OnResourceUpdateChanged(const std::string& name, int currentLength);
    void OnResourceUpdateSuccess(const std::string& name, int compressedLength);
    void OnResourceUpdateFailure(const std::string& name, const std::string& downloadUri, int retryCount,
                                 int totalRetryCount, const std::string& errorMessage);

    const std::vector<UpdateLengthData>& LengthData() const { return m_UpdateLengthData; }
    // The share downloaded as last shown (0 to 1).
    float Progress() const { return progress_; }
    UpdateResourceForm* Screen() const { return m_UpdateResourceForm.Get(); }

protected:
    void OnEnter(framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    void RefreshProgress();
    UpdateLengthData* Find(const std::string& name);
    void ShowScreen();

    bool m_UpdateResourcesComplete = false;
    int m_UpdateCount = 0;
    int64_t m_UpdateTotalCompressedLength = 0;
    int m_UpdateSuccessCount = 0;
    std::vector<UpdateLengthData> m_UpdateLengthData;
    engine::WeakRef<UpdateResourceForm> m_UpdateResourceForm;
    float progress_ = 0;
    EventSubscriptions subscriptions_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace frimble
