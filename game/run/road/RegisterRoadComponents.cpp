/*
 * Fills the component registry with the road behaviours, each under a name, with chained calls
 * that bind members to keys. Ref binds references to other objects, and Field binds values held in
 * the behaviour itself, such as a clip.
 */
#include "game/run/road/RegisterRoadComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/run/road/ClipAutoPlay.h"
#include "game/run/road/PropFrimbleGenerator.h"
#include "game/run/road/RoadMarkers.h"
#include "game/run/road/RoadUpTable.h"
#include "game/run/road/TrapHammer.h"
#include "game/run/road/TrapHole.h"
#include "game/run/road/TrapWall.h"
#include "game/run/road/TrapWheel.h"
#include "game/shell/collections/CollectionCodecs.h"

namespace frimble {

void RegisterRoadComponents(engine::ComponentRegistry& registry) {
    registry.Register<PropFrimbleGenerator>("PropFrimbleGenerator");
    registry.Register<TrapWall>("TrapWall");
    registry.Register<TrapWheel>("TrapWheel")
        .Ref("wheel", &TrapWheel::wheel)
        .Ref("animator", &TrapWheel::animator)
        .Field("clip", &TrapWheel::clip);
    // No member is bound: the hole takes its scale and transform in Awake, and `cts` comes from
    // whoever starts Breath.
    registry.Register<TrapHole>("TrapHole");
    registry.Register<TrapHammer>("TrapHammer")
        .Ref("hammerAnimator", &TrapHammer::hammerAnimator)
        .Ref("damageRangeAnimator", &TrapHammer::damageRangeAnimator)
        .Ref("clipCollection", &TrapHammer::clipCollection);
    // The marker types have no data to bind; the name alone lets an asset put one on an object.
    registry.Register<TrapSawtooth>("TrapSawtooth");
    registry.Register<TrapSpiked>("TrapSpiked");
    registry.Register<RotateLoop>("RotateLoop");
    registry.Register<ClipAutoPlay>("ClipAutoPlay").Field("clip", &ClipAutoPlay::clip);
    // `isOpen` has no key because Init sets it each time the object becomes active.
    registry.Register<RoadUpTable>("RoadUpTable")
        .Ref("doorAnimator", &RoadUpTable::doorAnimator)
        .Ref("buttonAnimator", &RoadUpTable::buttonAnimator)
        .Ref("doorClips", &RoadUpTable::doorClips)
        .Ref("buttonClips", &RoadUpTable::buttonClips)
        .Ref("buttonCollider", &RoadUpTable::buttonCollider)
        .Ref("buttonClickEffect", &RoadUpTable::buttonClickEffect);
}

}  // namespace frimble
