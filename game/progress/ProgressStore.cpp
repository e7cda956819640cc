/*
 * Both public functions take the same path: look up the settings component, set the value under
 * its key, then ask the component to save. A false answer covers two cases. Without a settings
 * component nothing has been set; after a failed save the new value has already been set there,
 * and only the saving is missing.
 */
#include "game/progress/ProgressStore.h"

#include "framework/core/Log.h"
#include "framework/data/SettingComponent.h"
#include "game/shell/GameEntry.h"

namespace frimble::ProgressStore {

namespace {

framework::SettingComponent* Store(const char* key) {
    framework::SettingComponent* setting = GameEntry::Setting.Get();
    if (!setting)
        framework::Log::Error("Setting '{0}' can not be stored: there is no settings store.", key);
    return setting;
}

bool Save(framework::SettingComponent& setting, const char* key) {
    if (setting.Save())
        return true;
    framework::Log::Error("Setting '{0}' is changed but the settings could not be saved.", key);
    return false;
}

}  // namespace

bool SaveInt(const char* key, int value) {
    framework::SettingComponent* setting = Store(key);
    if (!setting)
        return false;
    setting->SetInt(key, value);
    return Save(*setting, key);
}

bool SaveList(const char* key, const std::vector<int>& list) {
    framework::SettingComponent* setting = Store(key);
    if (!setting)
        return false;
    setting->SetObject(key, list);
    return Save(*setting, key);
}

}  // namespace frimble::ProgressStore
