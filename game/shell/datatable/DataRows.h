// Registers every row class of the game with the framework's row registry under "Frimble.DR<Name>",
// so that tables can be loaded by name. Call it once before the first table load; calling it again
// changes nothing.
#pragma once

#include <string_view>

namespace frimble {

void RegisterDataRows();

// The sixteen tables the game loads at start-up, in load order.
inline constexpr std::string_view kGameDataTableNames[] = {"Entity",
                                                           "Music",
                                                           "Scene",
                                                           "Sound",
                                                           "UIForm",
                                                           "UISound",
                                                           "Weapon",
                                                           "Character",
                                                           "Color",
                                                           "Material",
                                                           "Level",
                                                           "CreamColor",
                                                           "SkinFrimbleLower",
                                                           "SkinFrimbleUpper",
                                                           "SkinFrimbleUnlockSequence",
                                                           "Road"};

}  // namespace frimble
