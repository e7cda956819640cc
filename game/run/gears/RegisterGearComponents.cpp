/*
 * Ties the gear behaviours to the names that assets use for them, and their members to string
 * keys. Plain values are bound with Field, references to other objects with Ref, and the top
 * gate's material list with FieldWith and a codec. The keys are separate strings, so renaming a
 * C++ member does not rename its key.
 */
#include "game/run/gears/RegisterGearComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/run/gears/GearCandy.h"
#include "game/run/gears/GearCream.h"
#include "game/run/gears/GearSell.h"
#include "game/run/gears/GearUpgradeLower.h"
#include "game/run/gears/GearUpgradeUpper.h"
#include "game/shell/collections/CollectionCodecs.h"

namespace frimble {

namespace {

// Shared by the gears that bind the same four members. T must have accessible `id`, `output`,
// `typeGroup` and `isRandom`, or the instantiation does not compile.
template <class T>
void RegisterChildChoice(engine::ComponentRegistry& registry, const char* name) {
    registry.Register<T>(name)
        .Field("id", &T::id)
        .Ref("output", &T::output)
        .Ref("typeGroup", &T::typeGroup)
        .Field("isRandom", &T::isRandom);
}

}  // namespace

void RegisterGearComponents(engine::ComponentRegistry& registry) {
    RegisterChildChoice<GearCandy>(registry, "GearCandy");
    RegisterChildChoice<GearFruit>(registry, "GearFruit");
    registry.Register<GearCream>("GearCream")
        .Field("id", &GearCream::id)
        .Ref("output", &GearCream::output)
        .Ref("rendererGroup1", &GearCream::rendererGroup1)
        .Ref("rendererGroup2", &GearCream::rendererGroup2)
        .Ref("renderer1MaterialCollection", &GearCream::renderer1MaterialCollection)
        .Ref("renderer2MaterialCollection", &GearCream::renderer2MaterialCollection)
        .Field("isRandom", &GearCream::isRandom);
    registry.Register<GearUpgradeLower>("GearUpgradeLower")
        .Field("id", &GearUpgradeLower::id)
        .Ref("output", &GearUpgradeLower::output)
        .Ref("typeGroup", &GearUpgradeLower::typeGroup)
        .Ref("clipPlayer", &GearUpgradeLower::clipPlayer)
        .Ref("clipCollection", &GearUpgradeLower::clipCollection)
        .Field("isOpen", &GearUpgradeLower::isOpen)
        .Field("isRandom", &GearUpgradeLower::isRandom);
    // Here `typeGroup` is a vector of materials held in the gate itself, so it goes through
    // `MaterialGroupCodec` where the lower gate binds its own with Ref.
    registry.Register<GearUpgradeUpper>("GearUpgradeUpper")
        .Field("id", &GearUpgradeUpper::id)
        .Ref("output", &GearUpgradeUpper::output)
        .Ref("textureRenderer", &GearUpgradeUpper::textureRenderer)
        .FieldWith("typeGroup", &GearUpgradeUpper::typeGroup, MaterialGroupCodec{})
        .Field("isRandom", &GearUpgradeUpper::isRandom);
    // Bound by name alone: this registration fills none of its members.
    registry.Register<GearSell>("GearSell");
}

}  // namespace frimble
