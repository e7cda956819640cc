// GPU copies of meshes and textures, keyed by their ids and checked against the CPU object they
// came from, uploaded on first use and released once unused for a while (or once the CPU object is
// gone). Objects without an id (0) share one slot and are uploaded again whenever another takes it,
// so give them ids (MeshBuilder, the PNG loader and the generators do).
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/RenderFrame.h"

namespace platform::sdl::gl {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint32_t indexCount = 0;  // 0: the mesh was malformed and is not drawn
};

class GlResourceCache {
public:
    // Frames a resource may go unused before it is released.
    static constexpr int64_t kIdleFrames = 600;

    GlResourceCache() = default;
    ~GlResourceCache();
    GlResourceCache(const GlResourceCache&) = delete;
    GlResourceCache& operator=(const GlResourceCache&) = delete;

    const GpuMesh& Mesh(const engine::MeshPtr& mesh);
    GLuint Texture(const engine::TexturePtr& texture);
    // Called once per frame: counts frames and releases what has been idle too long.
    void EndFrame();
    void Clear();

    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size(); }

private:
    template <class T, class G>
    struct Entry {
        std::weak_ptr<const T> source;
        G gpu{};
        int64_t lastUsed = 0;
    };
    static GpuMesh Upload(const engine::MeshData& mesh);
    static GLuint Upload(const engine::TextureData& texture);
    static void Release(GpuMesh& mesh);
    static void Release(GLuint& texture);

    std::unordered_map<uint64_t, Entry<engine::MeshData, GpuMesh>> meshes_;
    std::unordered_map<uint64_t, Entry<engine::TextureData, GLuint>> textures_;
    int64_t frame_ = 0;
};

// Uploads RGBA8 pixels into `texture` (made when 0) with the texture's wrap and mipmap choice.
void UploadTexture(GLuint& texture, const engine::TextureData& data);

}  // namespace platform::sdl::gl
