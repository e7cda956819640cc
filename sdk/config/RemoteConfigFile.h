// The local stand-in for the game's remote configuration: remote-config.json in the data folder.
// It holds the remote values the game asks for by key (the A/B value "End_test"), when they count
// as arrived, and the simulated advert network's behaviour:
//
//   {"ready": true, "readyAfterSeconds": 0, "values": {"End_test": "2"},
//    "adverts": {"loadSeconds": 0.5, "loadFailRate": 0, ...}}
//
// No file means no remote values ever arrive and the network keeps its defaults. A damaged or
// unreadable file is reported as a warning and read as if it were not there.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "sdk/ads/AdNetworkSettings.h"

namespace sdk {

struct RemoteConfigFile {
    static constexpr const char* kFileName = "remote-config.json";

    bool present = false;                       // a readable, sound file was found
    bool ready = false;                         // the remote values arrive at all
    double readyAfterSeconds = 0.0;             // real seconds after the analytics service starts
    std::map<std::string, std::string> values;  // numbers and bools are kept as their JSON text
    AdNetworkSettings adverts;

    // Reads `<dataFolder>/remote-config.json`.
    static RemoteConfigFile Load(const std::filesystem::path& dataFolder);
    // Reads the file's text; `source` names it in the warning.
    static RemoteConfigFile Parse(const std::string& text, const std::string& source);
};

}  // namespace sdk
