/*
 * Supplies the lookup table that pairs every contact kind with its text name. The rows follow the
 * enum's order, but its values have gaps, so a row's position is not its value and readers must
 * search the pairs.
 */
#include "game/shell/entity/EntityOutputType.h"

namespace frimble {

const std::vector<std::pair<std::string, EntityOutputType>>& EntityOutputTypeNames() {
    using T = EntityOutputType;
    // Built on the first call and kept until exit, so the returned reference stays valid. A new
    // enumerator needs its own row here.
    static const std::vector<std::pair<std::string, EntityOutputType>> names = {
        {"Null", T::Null},
        {"Character", T::Character},
        {"Bone", T::Bone},
        {"Prop", T::Prop},
        {"Collection", T::Collection},
        {"Damage", T::Damage},
        {"Plane", T::Plane},
        {"Wall", T::Wall},
        {"SuccessTrigger", T::SuccessTrigger},
        {"EndTrigger", T::EndTrigger},
        {"Enemy", T::Enemy},
        {"Frimble", T::Frimble},
        {"FreeFrimble", T::FreeFrimble},
        {"Hand", T::Hand},
        {"Cream", T::Cream},
        {"Jam", T::Jam},
        {"Candy", T::Candy},
        {"Fruit", T::Fruit},
        {"UpgradeUpper", T::UpgradeUpper},
        {"Sell", T::Sell},
        {"UpgradeLower", T::UpgradeLower},
        {"Hole", T::Hole},
    };
    return names;
}

}  // namespace frimble
