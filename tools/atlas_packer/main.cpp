// atlas_packer: packs PNG sprites (named by their file names) into one texture and writes its index.
//   atlas_packer --name N --texture T.png --index I.json [--tag TAG] [--indexed] [--padding P]
//                [--extrude E] [--max-size S] sprite.png...
// The index is JSON: {"name", "tag", "texture", "width", "height", "sprites": [{"name", "x", "y", "w",
// "h", "pivotX", "pivotY"}]}, pixels from the top left. With --indexed every sprite also carries its
// position in the command line as "index" (inline text sprites are addressed by number).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "tools/atlas_packer/Image.h"
#include "tools/atlas_packer/Packer.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "atlas_packer: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string name;
    std::string tag;
    std::string texturePath;
    std::string indexPath;
    bool indexed = false;
    int padding = 2;
    int extrude = 1;
    int maxSize = 4096;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--name") {
            name = value();
        } else if (a == "--tag") {
            tag = value();
        } else if (a == "--texture") {
            texturePath = value();
        } else if (a == "--index") {
            indexPath = value();
        } else if (a == "--indexed") {
            indexed = true;
        } else if (a == "--padding") {
            padding = std::atoi(value().c_str());
        } else if (a == "--extrude") {
            extrude = std::atoi(value().c_str());
        } else if (a == "--max-size") {
            maxSize = std::atoi(value().c_str());
        } else if (a.starts_with("--")) {
            return Fail("unknown option " + a);
        } else {
            inputs.push_back(a);
        }
    }
    if (name.empty() || texturePath.empty() || indexPath.empty() || inputs.empty() || padding < 0 ||
        maxSize < 16) {
        return Fail(
            "usage: atlas_packer --name N --texture T.png --index I.json [--tag TAG] [--indexed] "
            "sprite.png...");
    }
    std::vector<tools::atlas::Sprite> sprites;
    for (const std::string& input : inputs) {
        tools::atlas::Sprite s;
        s.name = std::filesystem::path(input).stem().string();
        std::string error;
        if (!tools::atlas::ReadPng(input, s.image, error)) {
            return Fail(error);
        }
        for (const auto& other : sprites) {
            if (other.name == s.name) {
                return Fail("two sprites are named " + s.name);
            }
        }
        sprites.push_back(std::move(s));
    }
    tools::atlas::Image atlas;
    std::vector<tools::atlas::PackedRect> placed;
    std::string error;
    if (!tools::atlas::BuildAtlas(sprites, padding, extrude, maxSize, atlas, placed, error)) {
        return Fail(error);
    }
    if (!tools::atlas::WritePng(texturePath, atlas, error)) {
        return Fail(error);
    }
    nlohmann::ordered_json index;
    index["name"] = name;
    index["tag"] = tag.empty() ? name : tag;
    index["texture"] = std::filesystem::path(texturePath).filename().string();
    index["width"] = atlas.width;
    index["height"] = atlas.height;
    index["sprites"] = nlohmann::ordered_json::array();
    for (size_t i = 0; i < sprites.size(); ++i) {
        nlohmann::ordered_json s;
        s["name"] = sprites[i].name;
        if (indexed) {
            s["index"] = i;
        }
        s["x"] = placed[i].x;
        s["y"] = placed[i].y;
        s["w"] = placed[i].w;
        s["h"] = placed[i].h;
        s["pivotX"] = 0.5;
        s["pivotY"] = 0.5;
        index["sprites"].push_back(s);
    }
    if (!engine::WriteFileAtomically(indexPath, index.dump(1) + "\n", error)) {
        return Fail(error);
    }
    return 0;
}
