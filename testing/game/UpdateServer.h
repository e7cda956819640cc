// An update server on 127.0.0.1 for tests of the updatable start-up: a version record at
// /version.json naming the version list at /res/VersionList.json, and the resources under /res/
// by asset name, each served as a test asks (slowly, cut off, not as listed).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "testing/framework/LoopbackHttpServer.h"

namespace frimble::harness {

struct UpdateServer {
    framework::testing::LoopbackHttpServer http;
    std::vector<std::pair<std::string, std::string>> listed;  // what the version list names
    bool forceUpdate = false;
    int resourceVersion = 4;

    // Lists `bytes` under `name` and serves `served` (the listed bytes when its body is empty).
    void List(const std::string& name, const std::string& bytes,
              framework::testing::LoopbackHttpServer::File served = {});
    std::string VersionList() const;
    // Serves the list and a record announcing it, the record as `record` says (its body is made).
    void Publish(framework::testing::LoopbackHttpServer::File record = {});
    // Whether a request for `target` came.
    bool Asked(const std::string& target);
    // The bytes of a file of the source tree ("Assets/GameMain/..."), empty when it is missing.
    static std::string SourceFile(const std::string& name);
};

}  // namespace frimble::harness
