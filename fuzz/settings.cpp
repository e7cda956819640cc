// The settings file: the store's load of a file on disk (damaged files are moved aside, values of a
// wrong kind dropped), and the out-of-range number pass it makes over the text first.
#include <string>

#include "framework/data/SettingFile.h"
#include "framework/data/SettingNumbers.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietLogs(), true);
    (void)quiet;
    const std::string_view text = fuzz::AsText(data, size);

    std::string replaced(text);
    framework::ReplaceOutOfRangeNumbers(replaced);

    const std::filesystem::path folder = fuzz::ScratchFolder() / "settings";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    framework::SettingFile file(folder);
    fuzz::WriteFile(file.MainPath(), text);
    nlohmann::json values = file.Load();
    // What was kept is an object of storable values, and it saves and reads back as it is.
    if (!values.is_object())
        __builtin_trap();
    for (const auto& item : values.items())
        if (!framework::SettingFile::IsStorable(item.value()))
            __builtin_trap();
    if (!file.Save(values))
        return 0;
    framework::SettingFile again(folder);
    if (again.Load() != values)
        __builtin_trap();
    return 0;
}
