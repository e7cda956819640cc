/*
 * One atomic counter numbers meshes and textures from 1, leaving 0 to mean no id.
 */
#include <atomic>

#include "engine/render/RenderFrame.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_nextResourceId{1};
}

uint64_t MeshData::NextId() {
    return g_nextResourceId.fetch_add(1);
}

uint64_t TextureData::NextId() {
    return g_nextResourceId.fetch_add(1);
}

}  // namespace engine
