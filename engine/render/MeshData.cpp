#include <atomic>

#include "engine/render/RenderFrame.h"

namespace engine {

uint64_t MeshData::NextId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace engine
