/*
 * Queues asset requests and answers them from the framework's update. Load stamps each request
 * with the current update count. FrameworkUpdate takes out the requests stamped before the current
 * round, sorts them by priority, reads each file whole and calls its callback. A failed request
 * gets an error text and does not stop the others.
 */
#include "framework/base/FileAssetLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetPath.h"
#include "framework/base/FrameworkRegistry.h"

namespace framework {

FileAssetLoader::FileAssetLoader(std::filesystem::path root) : root_(std::move(root)) {}

void FileAssetLoader::Load(const std::string& path, int priority, AssetCallback done) {
    if (!done)
        return;
    pending_.push_back({path, priority, FrameworkRegistry::UpdateCount(), std::move(done)});
}

void FileAssetLoader::FrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
    (void)elapseSeconds;
    (void)realElapseSeconds;
    if (pending_.empty())
        return;
    // Requests made earlier in this same update wait for the next one.
    const uint64_t now = FrameworkRegistry::UpdateCount();
    // A request made in round 7 is stamped 7 and waits for round 8; one made between rounds 6 and
    // 7 is stamped 6 and is answered in 7.
    auto waiting = std::stable_partition(pending_.begin(), pending_.end(),
                                         [now](const Request& r) { return r.madeInUpdate < now; });
    // Callbacks may call Load, which appends to pending_, so the loop walks a separate list that
    // cannot grow under it.
    answering_.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(waiting));
    pending_.erase(pending_.begin(), waiting);
    // Stable, so equal priorities keep request order.
    std::stable_sort(answering_.begin(), answering_.end(),
                     [](const Request& a, const Request& b) { return a.priority > b.priority; });
    for (Request& request : answering_) {
        std::string why;
        if (!engine::IsSafeAssetName(request.path, &why)) {
            request.done(false, {},
                         "Can not load asset '" + engine::PrintableAssetName(request.path) +
                             "': the name is refused (" + why + "); no asset name leaves the asset root.");
            continue;
        }
        std::filesystem::path full = root_ / request.path;
        // With an error code, a failing file check yields false instead of throwing.
        std::error_code error;
        std::ifstream file;
        if (std::filesystem::is_regular_file(full, error))
            file.open(full, std::ios::binary);
        if (!file.is_open()) {
            request.done(false, {}, "Can not open asset '" + request.path + "'.");
            continue;
        }
        std::ostringstream bytes;
        // An empty file succeeds with empty bytes: inserting nothing sets the fail bit on the
        // output stream only, which is not tested.
        bytes << file.rdbuf();
        if (file.bad()) {
            request.done(false, {}, "Can not read asset '" + request.path + "'.");
            continue;
        }
        request.done(true, std::move(bytes).str(), {});
    }
    answering_.clear();
}

}  // namespace framework
