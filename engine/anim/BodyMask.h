// Which parts of a model a layer animates: child paths relative to the player ("" is the player's
// own object), each taking its whole subtree with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BodyMask {
public:
    BodyMask() = default;
    explicit BodyMask(std::vector<std::string> paths) : paths_(std::move(paths)) {}

    void Add(std::string path) { paths_.push_back(std::move(path)); }
    const std::vector<std::string>& paths() const { return paths_; }

    bool Includes(std::string_view path) const {
        for (const std::string& p : paths_) {
            if (p.empty() || path == p)
                return true;
            if (path.size() > p.size() && path.substr(0, p.size()) == p && path[p.size()] == '/')
                return true;
        }
        return false;
    }

private:
    std::vector<std::string> paths_;
};

}  // namespace engine
