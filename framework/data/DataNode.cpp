/*
 * Implements one node of a tree in which each node owns its children and points back at its
 * parent. Names are looked up by a linear scan of the direct children, and GetOrAddChild appends
 * only after that scan fails, which keeps sibling names unique. Removing a child destroys its
 * whole subtree, so pointers into it die with it.
 */
#include "framework/data/DataNode.h"

#include <algorithm>

namespace framework {

std::string DataNode::FullName() const {
    if (!parent_)
        return {};
    std::string parentName = parent_->FullName();
    return parentName.empty() ? name_ : parentName + "." + name_;
}

void DataNode::SetData(Variable* data) {
    // Setting the value already held must do nothing, since reset would release it while keeping
    // the pointer.
    if (data_.get() != data)
        data_.reset(data);
}

DataNode* DataNode::GetChild(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name_ == name)
            return child.get();
    return nullptr;
}

DataNode& DataNode::GetOrAddChild(std::string_view name) {
    if (DataNode* child = GetChild(name))
        return *child;
    children_.push_back(std::make_unique<DataNode>(std::string(name), this));
    return *children_.back();
}

bool DataNode::RemoveChild(std::string_view name) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c->name_ == name; });
    if (it == children_.end())
        return false;
    children_.erase(it);
    return true;
}

void DataNode::Clear() {
    data_.reset();
    children_.clear();
}

bool DataNode::IsValidName(std::string_view name) {
    return !name.empty() && name.find_first_of("./\\") == std::string_view::npos;
}

}  // namespace framework
