// The road builder, owned by the run controller: it lays a level out along z, one road segment
// after another from z = 10 (each as long as its row of table Road says), then the finish road 15
// units past the last one. The road ids come from the level progression, or from "Level.Seed" when
// "Level.ResetSeed" is false. Table Road is taken when it loads and kept for every later level.
#pragma once

#include <vector>

#include "framework/core/ObjectRef.h"
#include "framework/event/EventArgs.h"
#include "game/progress/CapturedTable.h"
#include "game/progress/TableCapture.h"
#include "game/shell/datatable/DRRoad.h"

namespace frimble {

class LevelControl {
public:
    // What a loaded table's asset name contains when it is table Road.
    static constexpr const char* kRoadTableFilter = "/Road.txt";
    static constexpr int kSuccessRoadTypeId = 70001;

    LevelControl() = default;
    LevelControl(const LevelControl&) = delete;
    LevelControl& operator=(const LevelControl&) = delete;

    // Starts waiting for table Road; called once when the run controller starts.
    void Awake();
    // Binds table Road when its text form has loaded, starts counting the road variants and stops
    // listening.
    void OnLoadDataTableSuccess(const framework::ObjectRef& sender, const framework::EventArgs& e);

    // Lays out the level to play now.
    void CreateLevel();
    // The road ids to build: the stored "Level.Seed" when "Level.ResetSeed" is false, else a new
    // sequence from the level progression, stored under "Level.Seed". A missing "Level.ResetSeed"
    // counts as true, as the launch sets it.
    std::vector<int> GetOrCreateSeed();
    // Requests every show at once: the roads in `seed` order, then the finish road. Without table
    // Road nothing is laid out (no length is known); a road id without a row is reported and left
    // out.
    void CreateLevel(const std::vector<int>& seed);

    // Null until table Road has loaded.
    const framework::DataTable<DRRoad>* RoadTable() const { return dtRoad.Table(); }
    const std::vector<DRRoad*>& RoadRows() const { return dtRoad.Rows(); }

private:
    CapturedTable<DRRoad> dtRoad{kRoadTableFilter};
    TableCapture capture_;
};

}  // namespace frimble
