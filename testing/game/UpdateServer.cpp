/*
 * Serves hand-built update documents over a loopback HTTP server. List records what the version
 * list should claim about a resource and serves a body that may differ from it, which is how a
 * test gets a corrupt or cut download. Publish then writes the list and the version record from
 * the state at that moment, so List calls and changes to resourceVersion or forceUpdate belong
 * before it.
 */
#include "testing/game/UpdateServer.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "framework/resource/VersionList.h"

namespace frimble::harness {

namespace {
// The cast keeps the checksum's 32 bits but reads them as signed, so 0xFFFFFFFF is listed as -1.
int32_t Hash(const std::string& bytes) {
    return static_cast<int32_t>(framework::Crc32(bytes));
}
}  // namespace

void UpdateServer::List(const std::string& name, const std::string& bytes,
                        framework::testing::LoopbackHttpServer::File served) {
    listed.emplace_back(name, bytes);
    if (served.body.empty())
        served.body = bytes;
    http.Serve("/res/" + name, served);
}

std::string UpdateServer::VersionList() const {
    nlohmann::json list = {{"internalResourceVersion", resourceVersion},
                           {"resources", nlohmann::json::array()}};
    // Length and hash come from the listed bytes, whatever body is really served.
    for (const auto& [name, bytes] : listed)
        list["resources"].push_back({{"name", name}, {"length", bytes.size()}, {"hashCode", Hash(bytes)}});
    return list.dump();
}

void UpdateServer::Publish(framework::testing::LoopbackHttpServer::File record) {
    const std::string list = VersionList();
    http.Serve("/res/VersionList.json", {.body = list});
    // The list is served as plain text, so the compressed length and hash repeat the plain ones.
    nlohmann::json info = {{"ForceUpdateGame", forceUpdate},
                           {"LatestGameVersion", "1.1"},
                           {"InternalGameVersion", 2},
                           {"InternalResourceVersion", resourceVersion},
                           {"UpdatePrefixUri", http.Url("/res")},
                           {"VersionListLength", list.size()},
                           {"VersionListHashCode", Hash(list)},
                           {"VersionListCompressedLength", list.size()},
                           {"VersionListCompressedHashCode", Hash(list)}};
    record.body = info.dump();
    http.Serve("/version.json", record);
}

bool UpdateServer::Asked(const std::string& target) {
    for (const auto& request : http.requests())
        if (request.target == target)
            return true;
    return false;
}

std::string UpdateServer::SourceFile(const std::string& name) {
    // Binary mode keeps the bytes unchanged, so lengths and hashes taken from them match the file.
    std::ifstream in(std::filesystem::path(FRIMBLE_SOURCE_DIR) / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace frimble::harness
