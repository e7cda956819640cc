/*
 * Tells the component registry which finish road components exist and which of their members can
 * be filled in by name. Ref binds weak references to other objects, Field binds plain values. The
 * strings are independent of the C++ names, so renaming a member in code leaves its registered
 * name as it was.
 */
#include "game/run/finish/RegisterFinishComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/run/finish/SuccessBigMan.h"
#include "game/run/finish/SuccessBigManManager.h"
#include "game/run/finish/SuccessRoadInfo.h"
#include "game/run/finish/SuccessTriggers.h"

namespace frimble {

namespace {

// The second eater is a type of its own and needs its own entry, though its members all come from
// the shared base. There is no cryEffect to bind, as only SuccessBigMan declares one.
void RegisterEater2(engine::ComponentRegistry& registry) {
    registry.Register<SuccessBigMan2>("SuccessBigMan2")
        .Ref("bigManClipPlayer", &SuccessBigMan2::bigManClipPlayer)
        .Ref("bigManClipCollection", &SuccessBigMan2::bigManClipCollection)
        .Ref("mouthPoint", &SuccessBigMan2::mouthPoint)
        .Field("score", &SuccessBigMan2::score);
}

}  // namespace

void RegisterFinishComponents(engine::ComponentRegistry& registry) {
    registry.Register<SuccessRoadInfo>("SuccessRoadInfo")
        .Ref("characterClipPlayerGroup", &SuccessRoadInfo::characterClipPlayerGroup)
        .Ref("frimbleTargetGroup", &SuccessRoadInfo::frimbleTargetGroup)
        .Ref("money", &SuccessRoadInfo::money)
        .Ref("clipCollection", &SuccessRoadInfo::clipCollection)
        .Field("targetId", &SuccessRoadInfo::targetId);
    // This trigger and the next bind no members, so the name alone is registered.
    registry.Register<SuccessStartTrigger>("SuccessStartTrigger");
    registry.Register<SuccessStopCameraTrigger>("SuccessStopCameraTrigger");
    registry.Register<SuccessText1Trigger>("SuccessText1Trigger")
        .Field("id", &SuccessText1Trigger::id)
        .Field("value", &SuccessText1Trigger::value)
        .Ref("trigger", &SuccessText1Trigger::trigger)
        .Ref("info", &SuccessText1Trigger::info);
    registry.Register<SuccessText2Trigger>("SuccessText2Trigger")
        .Field("value", &SuccessText2Trigger::value)
        .Ref("trigger", &SuccessText2Trigger::trigger);
    registry.Register<SuccessForceFlyTrigger>("SuccessForceFlyTrigger")
        .Ref("info", &SuccessForceFlyTrigger::info)
        .Ref("bigMan", &SuccessForceFlyTrigger::bigMan);
    registry.Register<SuccessEndTrigger>("SuccessEndTrigger").Ref("bigMan", &SuccessEndTrigger::bigMan);
    // score is bound like other plain values, but Init sets it back to 0, so a value filled in
    // here does not outlast that call.
    registry.Register<SuccessBigMan>("SuccessBigMan")
        .Ref("bigManClipPlayer", &SuccessBigMan::bigManClipPlayer)
        .Ref("bigManClipCollection", &SuccessBigMan::bigManClipCollection)
        .Ref("cryEffect", &SuccessBigMan::cryEffect)
        .Ref("mouthPoint", &SuccessBigMan::mouthPoint)
        .Field("score", &SuccessBigMan::score);
    RegisterEater2(registry);
    registry.Register<SuccessBigManManager>("SuccessBigManManager")
        .Ref("roadInfo", &SuccessBigManManager::roadInfo);
}

}  // namespace frimble
