// JSON text read into objects through the framework's JSON facility, with the framework's default
// helper and the game's: the first byte picks the type to read and the helper, the rest is the text.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Json.h"
#include "fuzz/FuzzSupport.h"
#include "game/shell/data/GameJsonHelper.h"

namespace {

namespace Json = framework::Utility::Json;

// Only a value that was read is written back, so the writer meets whatever the reader accepted.
template <class T>
void Read(const std::string& text) {
    T value{};
    if (Json::TryToObject<T>(text, value))
        (void)Json::ToJson(value);
}

}  // namespace

// The top bit of the first byte picks the helper and the low four bits the type; the three bits
// between are ignored. For example, 0x88 selects the game's helper and case 8, a vector of int.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no first byte to read, and `size - 1` would wrap around.
    if (size == 0)
        return 0;
    static const std::shared_ptr<Json::IJsonHelper> game = std::make_shared<frimble::GameJsonHelper>();
    // The helper is shared by the whole process, so it is set for every input; otherwise the
    // choice of an earlier input would carry over and a finding could not be repeated from its
    // input alone.
    Json::SetJsonHelper(data[0] & 0x80 ? game : nullptr);
    const std::string text(fuzz::AsText(data + 1, size - 1));
    switch (data[0] & 0x0f) {
        case 0:
            Read<int>(text);
            break;
        case 1:
            Read<int64_t>(text);
            break;
        case 2:
            // A narrow type makes out-of-range numbers easy to reach: 300 and -1 do not fit here.
            Read<uint8_t>(text);
            break;
        case 3:
            Read<uint32_t>(text);
            break;
        case 4:
            Read<float>(text);
            break;
        case 5:
            Read<double>(text);
            break;
        case 6:
            Read<bool>(text);
            break;
        case 7:
            Read<std::string>(text);
            break;
        case 8:
            Read<std::vector<int>>(text);
            break;
        case 9:
            Read<std::map<std::string, std::vector<float>>>(text);
            break;
        case 10:
            // The length is fixed at three, so arrays that are shorter or longer reach the reader
            // too.
            Read<std::array<int16_t, 3>>(text);
            break;
        case 11:
            Read<std::vector<uint64_t>>(text);
            break;
        case 12:
            Read<std::pair<int8_t, double>>(text);
            break;
        case 13:
            // Names in a JSON object are strings, so they cannot serve as int keys as they stand.
            Read<std::map<int, std::string>>(text);
            break;
        case 14:
            Read<std::vector<std::vector<uint16_t>>>(text);
            break;
        // The mask leaves 0 to 15 and the cases above take 0 to 14, so only 15 arrives here.
        default:
            Read<std::map<std::string, int>>(text);
            break;
    }
    return 0;
}
