/*
 * Turns separator-delimited paths into walks down the node tree. ForEachPart cuts the path and the
 * callers move a node pointer one level per part: GetNode stops at the first missing child,
 * GetOrAddNode creates it. A path without parts, such as an empty one, yields the starting node
 * itself.
 */
#include "framework/data/DataNodeComponent.h"

namespace framework {

namespace {
// Calls `step(part)` for each non-empty part of the path; stops when it answers false.
template <class Step>
bool ForEachPart(std::string_view path, Step&& step) {
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find_first_of("./\\", start);
        if (end == std::string_view::npos)
            end = path.size();
        // Two separators in a row give end == start, so "Game//SkipMenu" steps through "Game" and
        // "SkipMenu" only.
        if (end > start && !step(path.substr(start, end - start)))
            return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

DataNode* DataNodeComponent::GetNode(std::string_view path, DataNode* from) {
    DataNode* node = from ? from : &root_;
    bool found = ForEachPart(path, [&](std::string_view part) {
        node = node->GetChild(part);
        return node != nullptr;
    });
    return found ? node : nullptr;
}

DataNode& DataNodeComponent::GetOrAddNode(std::string_view path, DataNode* from) {
    DataNode* node = from ? from : &root_;
    ForEachPart(path, [&](std::string_view part) {
        node = &node->GetOrAddChild(part);
        return true;
    });
    return *node;
}

bool DataNodeComponent::RemoveNode(std::string_view path, DataNode* from) {
    DataNode* node = GetNode(path, from);
    // The root has no parent to remove it from, so it is refused like a missing node.
    if (!node || !node->Parent())
        return false;
    return node->Parent()->RemoveChild(node->Name());
}

}  // namespace framework
