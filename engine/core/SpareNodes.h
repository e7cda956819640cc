// Nodes of a node-based map (std::map, std::unordered_map) kept when they leave it and handed out
// again under a new key, so that a map whose size stays within what it once held makes no node:
// what the kept node's value still owns (a string's room) is reused as well.
#pragma once

#include <utility>
#include <vector>

namespace engine {

template <class Map>
class SpareNodes {
public:
    using Node = typename Map::node_type;

    // A node for `key`: a kept one, its value as whoever kept it left it, or a new one holding a
    // default value.
    Node Take(const typename Map::key_type& key) {
        if (spare_.empty()) {
            // Made in a map kept for it, whose buckets stay: only the node is new.
            maker_.emplace(key, typename Map::mapped_type{});
            return maker_.extract(maker_.begin());
        }
        Node node = std::move(spare_.back());
        spare_.pop_back();
        node.key() = key;
        return node;
    }
    void Keep(Node node) { spare_.push_back(std::move(node)); }

private:
    std::vector<Node> spare_;
    Map maker_;
};

}  // namespace engine
