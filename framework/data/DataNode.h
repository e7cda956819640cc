// One node of the data node tree: a name, an optional boxed value (owned; what it replaces goes
// back to the pool) and child nodes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Variable.h"

namespace framework {

class DataNode {
public:
    DataNode(std::string name, DataNode* parent) : name_(std::move(name)), parent_(parent) {}
    DataNode(const DataNode&) = delete;
    DataNode& operator=(const DataNode&) = delete;

    const std::string& Name() const { return name_; }
    // The dotted path from the root ("Game.SkipMenu"); empty for the root.
    std::string FullName() const;
    DataNode* Parent() const { return parent_; }

    bool HasData() const { return data_ != nullptr; }
    Variable* GetData() const { return data_.get(); }
    template <class V>
    V* GetData() const {
        return VariableAs<V>(data_.get());
    }
    // Takes `data` (from the pool; null clears) and gives the old value back to the pool.
    void SetData(Variable* data);
    template <class V>
    V& SetData(typename V::value_type value) {
        V* variable = V::Create(std::move(value));
        SetData(variable);
        return *variable;
    }

    size_t ChildCount() const { return children_.size(); }
    DataNode* GetChild(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    DataNode* GetChild(std::string_view name) const;
    DataNode& GetOrAddChild(std::string_view name);
    bool RemoveChild(std::string_view name);
    // Drops the value and every child.
    void Clear();

    // Node names may hold none of the path separators.
    static bool IsValidName(std::string_view name);

private:
    std::string name_;
    DataNode* parent_;
    PooledPtr<Variable> data_;
    std::vector<std::unique_ptr<DataNode>> children_;
};

}  // namespace framework
