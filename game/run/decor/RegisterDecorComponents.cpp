/*
 * Connects the names used in stored component data to C++ types and members, with one Register
 * call for each type and its members chained behind it. The strings are the contract with the data
 * and the member pointers are the contract with the code, so a member can be renamed while its
 * string has to stay. Field takes plain values, Ref takes references to other objects, and
 * FieldWith takes a member that needs a codec of its own.
 */
#include "game/run/decor/RegisterDecorComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/run/decor/FrimbleMoveLoop.h"
#include "game/run/decor/JamGenerator.h"
#include "game/run/decor/MaskGenerator.h"
#include "game/run/scene/AutoHide.h"
#include "game/run/scene/ChangeDirectionWithPos.h"
#include "game/run/scene/Cloud.h"
#include "game/run/scene/ForceFollow.h"
#include "game/run/scene/SceneEnemy.h"
#include "game/run/signals/SignalReceivers.h"
#include "game/shell/collections/CollectionCodecs.h"

namespace frimble {

void RegisterDecorComponents(engine::ComponentRegistry& registry) {
    // sourceGroup holds weak references to transforms and goes through Ref; jamMaterialGroup holds
    // material pointers and is read with MaterialGroupCodec.
    registry.Register<JamGenerator>("JamGenerator")
        .Field("maskMin", &JamGenerator::maskMin)
        .Field("maskMax", &JamGenerator::maskMax)
        .Field("direction", &JamGenerator::direction)
        .Ref("sourceGroup", &JamGenerator::sourceGroup)
        .FieldWith("jamMaterialGroup", &JamGenerator::jamMaterialGroup, MaterialGroupCodec{});
    registry.Register<MaskGenerator>("MaskGenerator")
        .Field("min", &MaskGenerator::min)
        .Field("max", &MaskGenerator::max)
        .Field("direction", &MaskGenerator::direction);
    registry.Register<FrimbleMoveLoop>("FrimbleMoveLoop")
        .Field("leftBorder", &FrimbleMoveLoop::leftBorder)
        .Field("rightBorder", &FrimbleMoveLoop::rightBorder)
        .Field("moveSecond", &FrimbleMoveLoop::moveSecond)
        .Ref("frimbleGroup", &FrimbleMoveLoop::frimbleGroup);

    registry.Register<Cloud>("Cloud").Field("speed", &Cloud::speed);
    registry.Register<ForceFollow>("ForceFollow")
        .Ref("followTrans", &ForceFollow::followTrans)
        .Field("followLerp", &ForceFollow::followLerp)
        .Field("followOffset", &ForceFollow::followOffset)
        .Field("rotateOffset", &ForceFollow::rotateOffset);
    registry.Register<ChangeDirectionWithPos>("ChangeDirectionWithPos")
        .Ref("modelTrans", &ChangeDirectionWithPos::modelTrans);
    // Registered by name alone: no member of it is filled from data.
    registry.Register<AutoHide>("AutoHide");
    registry.Register<SceneEnemy>("SceneEnemy")
        .Ref("clipPlayerGroup", &SceneEnemy::clipPlayerGroup)
        .Ref("clipCollectionGroup", &SceneEnemy::clipCollectionGroup)
        .Ref("ragdoll", &SceneEnemy::ragdoll)
        .Ref("effectSequences", &SceneEnemy::effectSequences)
        .Ref("effectPoint", &SceneEnemy::effectPoint)
        .Field("maxHp", &SceneEnemy::maxHp)
        .Ref("trigger", &SceneEnemy::trigger);

    // Here the string and the member differ: "signalAssetEventPairs" in the data fills
    // signalEvents.
    registry.Register<SignalReceiverWithInt>("SignalReceiverWithInt")
        .Field("signalAssetEventPairs", &SignalReceiverWithInt::signalEvents);
    registry.Register<SignalReceiverWithIntArray>("SignalReceiverWithIntArray")
        .Field("signalAssetEventPairs", &SignalReceiverWithIntArray::signalEvents);
}

}  // namespace frimble
