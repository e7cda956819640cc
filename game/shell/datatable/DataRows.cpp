/*
 * Ties table names to the C++ classes that parse their rows. RegisterDataRows passes each class
 * with its bare table name to a local helper, which adds the common class prefix and hands the
 * pair to the framework's registry. The registry is the shared state: a later load by name depends
 * on these entries.
 */
#include "game/shell/datatable/DataRows.h"

#include <string>

#include "framework/data/DataRowRegistry.h"
#include "game/shell/data/DataTableExtension.h"
#include "game/shell/datatable/DRAircraft.h"
#include "game/shell/datatable/DRArmor.h"
#include "game/shell/datatable/DRAsteroid.h"
#include "game/shell/datatable/DRCharacter.h"
#include "game/shell/datatable/DRColor.h"
#include "game/shell/datatable/DRCreamColor.h"
#include "game/shell/datatable/DREntity.h"
#include "game/shell/datatable/DRLevel.h"
#include "game/shell/datatable/DRMaterial.h"
#include "game/shell/datatable/DRMusic.h"
#include "game/shell/datatable/DRRoad.h"
#include "game/shell/datatable/DRScene.h"
#include "game/shell/datatable/DRSkinFrimbleLower.h"
#include "game/shell/datatable/DRSkinFrimbleUnlockSequence.h"
#include "game/shell/datatable/DRSkinFrimbleUpper.h"
#include "game/shell/datatable/DRSound.h"
#include "game/shell/datatable/DRThruster.h"
#include "game/shell/datatable/DRUIForm.h"
#include "game/shell/datatable/DRUISound.h"
#include "game/shell/datatable/DRWeapon.h"

namespace frimble {

namespace {
template <class TRow>
void Register(std::string_view name) {
    // Both parts are turned into std::string first because a string_view cannot be joined with +.
    framework::DataRowRegistry::Register<TRow>(std::string(DataTableExtension::DataRowClassPrefix) +
                                               std::string(name));
}
}  // namespace

void RegisterDataRows() {
    // The compiler does not check that class and text belong together; the text must match the
    // table's entry in kGameDataTableNames.
    Register<DREntity>("Entity");
    Register<DRMusic>("Music");
    Register<DRScene>("Scene");
    Register<DRSound>("Sound");
    Register<DRUIForm>("UIForm");
    Register<DRUISound>("UISound");
    Register<DRWeapon>("Weapon");
    Register<DRCharacter>("Character");
    Register<DRColor>("Color");
    Register<DRMaterial>("Material");
    Register<DRLevel>("Level");
    Register<DRCreamColor>("CreamColor");
    Register<DRSkinFrimbleLower>("SkinFrimbleLower");
    Register<DRSkinFrimbleUpper>("SkinFrimbleUpper");
    Register<DRSkinFrimbleUnlockSequence>("SkinFrimbleUnlockSequence");
    Register<DRRoad>("Road");
    // These last four names are not among the sixteen in kGameDataTableNames, so the start-up list
    // does not cover them.
    Register<DRAircraft>("Aircraft");
    Register<DRArmor>("Armor");
    Register<DRAsteroid>("Asteroid");
    Register<DRThruster>("Thruster");
}

}  // namespace frimble
