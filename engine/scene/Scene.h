// A scene: a named set of root objects, loaded and unloaded as a whole.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
public:
    Scene(World& world, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    World& world() const { return world_; }

    int rootCount() const { return static_cast<int>(roots_.size()); }
    // Not range checked: `i` must be from 0 to rootCount() - 1.
    GameObject& root(int i) const { return *roots_[static_cast<size_t>(i)]; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    World& world_;
    std::string name_;
    int buildIndex_;
    // Stands in for the parent's active state when a root object works out its own.
    bool loaded_ = true;
    // Owns the roots; their order here is their sibling order. Transform::SetParent moves objects
    // in and out.
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
