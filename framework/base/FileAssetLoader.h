// The stand-in asset loader: reads files under an asset root. A request is answered in the first
// framework update that begins after it (never inside the request, never later in the update that
// made it), higher priorities first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/base/AssetLoader.h"
#include "framework/base/FrameworkModule.h"

namespace framework {

class FileAssetLoader final : public IFrameworkModule {
public:
    explicit FileAssetLoader(std::filesystem::path root = std::filesystem::current_path());

    const std::filesystem::path& Root() const { return root_; }
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

    void Load(const std::string& path, int priority, AssetCallback done);
    size_t PendingCount() const { return pending_.size(); }

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    struct Request {
        std::string path;
        int priority;
        uint64_t madeInUpdate;
        AssetCallback done;
    };
    std::filesystem::path root_;
    std::vector<Request> pending_;
    std::vector<Request> answering_;
};

}  // namespace framework
