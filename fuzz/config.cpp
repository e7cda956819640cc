// Config text: the config store's four-column reader, then a read of each value as every kind.
#include <string>

#include "framework/core/Text.h"
#include "framework/data/ConfigComponent.h"
#include "fuzz/FrameworkObject.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FrameworkObject* framework = [] {
        fuzz::QuietLogs();
        auto* object = new fuzz::FrameworkObject();
        object->root.AddComponent<framework::ConfigComponent>();
        return object;
    }();
    auto& config = *framework->root.GetComponent<framework::ConfigComponent>();
    config.RemoveAllConfigs();
    const std::string_view text = fuzz::AsText(data, size);
    std::string error;
    const bool read = config.ParseData(text, &error);
    if (!read && config.Count() != 0)
        __builtin_trap();
    // Every name the text has in its second column reads as each kind without a fault.
    framework::Utility::Text::LineReader lines(text);
    std::string_view line;
    std::vector<std::string_view> columns;
    while (read && lines.Next(line)) {
        framework::Utility::Text::Split(line, '\t', columns);
        if (columns.size() < 2)
            continue;
        const std::string name(columns[1]);
        (void)config.GetBool(name);
        (void)config.GetInt(name);
        (void)config.GetFloat(name);
        (void)config.GetString(name);
    }
    config.RemoveAllConfigs();
    return 0;
}
