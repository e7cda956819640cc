// The data node store: transient values that components leave for each other in a tree addressed
// by dotted paths ("Game.SkipMenu"; '/' and '\' separate too, empty parts are ignored). Reading a
// path that nobody set gives null (or the given fallback), never an error.
#pragma once

#include <string_view>

#include "framework/base/FrameworkComponent.h"
#include "framework/data/DataNode.h"

namespace framework {

class DataNodeComponent final : public FrameworkComponent {
public:
    DataNodeComponent() : root_("<Root>", nullptr) {}

    DataNode& Root() { return root_; }

    // `from` null: the path starts at the root.
    DataNode* GetNode(std::string_view path, DataNode* from = nullptr);
    DataNode& GetOrAddNode(std::string_view path, DataNode* from = nullptr);
    // False for a path that names no node (or the root itself).
    bool RemoveNode(std::string_view path, DataNode* from = nullptr);
    void Clear() { root_.Clear(); }

    Variable* GetData(std::string_view path, DataNode* from = nullptr) {
        DataNode* node = GetNode(path, from);
        return node ? node->GetData() : nullptr;
    }
    template <class V>
    V* GetData(std::string_view path, DataNode* from = nullptr) {
        return VariableAs<V>(GetData(path, from));
    }
    template <class V>
    typename V::value_type GetDataValue(std::string_view path, typename V::value_type fallback = {}) {
        V* variable = GetData<V>(path);
        return variable ? variable->Value() : fallback;
    }
    // Takes `data` (from the pool), making the nodes of the path as needed.
    void SetData(std::string_view path, Variable* data, DataNode* from = nullptr) {
        GetOrAddNode(path, from).SetData(data);
    }
    template <class V>
    V& SetData(std::string_view path, typename V::value_type value) {
        return GetOrAddNode(path).SetData<V>(std::move(value));
    }

private:
    DataNode root_;
};

}  // namespace framework
