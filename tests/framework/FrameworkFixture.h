// A world with the framework object of a game: the base component (which drives the framework's
// update) and the event hub, plus whatever a test adds; and a scratch folder on disk.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/loop/World.h"
#include "framework/base/BaseComponent.h"
#include "framework/event/EventComponent.h"

namespace framework::testing {

struct TestFramework {
    engine::World world;
    engine::GameObject& root;
    BaseComponent& base;
    EventComponent& events;

    TestFramework()
        : root(world.CreateGameObject("Framework")),
          base(root.AddComponent<BaseComponent>()),
          events(root.AddComponent<EventComponent>()) {}

    template <class T>
    T& Add() {
        return root.AddComponent<T>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(1.0f / 60.0f);
    }
};

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "frimble-fw-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void Write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream file(path_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

private:
    std::filesystem::path path_;
};

}  // namespace framework::testing
