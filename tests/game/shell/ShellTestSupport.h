// Helpers shared by the game shell's tests: a framework with the data table store whose file loader
// reads a scratch folder, and waiting for the queued load results.
#pragma once

#include <string>
#include <vector>

#include "framework/data/DataTableComponent.h"
#include "framework/data/LoadDataEvents.h"
#include "game/shell/datatable/DataRows.h"
#include "tests/framework/FrameworkFixture.h"

namespace frimble::shelltest {

// Every load result of one kind of store, in arrival order.
template <class Success, class Failure>
struct LoadResults {
    std::vector<std::string> succeeded;
    std::vector<std::string> failed;  // "asset: error"

    void Listen(framework::EventComponent& events) {
        events.Subscribe(Success::EventId(),
                         [this](const framework::ObjectRef&, const framework::EventArgs& e) {
                             succeeded.push_back(static_cast<const Success&>(e).AssetName());
                         });
        events.Subscribe(Failure::EventId(),
                         [this](const framework::ObjectRef&, const framework::EventArgs& e) {
                             const auto& failure = static_cast<const Failure&>(e);
                             failed.push_back(failure.AssetName() + ": " + failure.ErrorMessage());
                         });
    }
    size_t Answered() const { return succeeded.size() + failed.size(); }
};

using TableResults =
    LoadResults<framework::LoadDataTableSuccessEventArgs, framework::LoadDataTableFailureEventArgs>;

// Steps until `answered()` reaches `count`, for at most `frames` frames.
template <class Answered>
void StepUntil(framework::testing::TestFramework& fw, size_t count, Answered answered, int frames = 30) {
    for (int i = 0; i < frames && answered() < count; ++i)
        fw.Step();
}

struct TableFixture {
    framework::testing::TestFramework fw;
    framework::testing::TempFolder folder;
    framework::DataTableComponent& tables = fw.Add<framework::DataTableComponent>();
    TableResults results;

    TableFixture() {
        RegisterDataRows();
        fw.base.fileLoader().SetRoot(folder.path());
        results.Listen(fw.events);
    }
    void WaitFor(size_t count) {
        StepUntil(fw, count, [this] { return results.Answered(); });
    }
};

}  // namespace frimble::shelltest
