/*
 * Keeps one GPU copy per mesh or texture id and hands it out while a frame is drawn. A lookup
 * compares the slot's weak reference with the caller's object: on a match it only stamps the
 * current frame number, otherwise it frees the old copy and uploads a new one. EndFrame advances
 * that number and from time to time sweeps out stale slots. The weak references don't keep the CPU
 * data alive. Lookups, sweeps and the destructor make GL calls, so the context must be current for
 * them.
 */
#include "platform/sdl/gl/GlResourceCache.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace platform::sdl::gl {

namespace {

// Interleaved vertex: position, normal, colour (4 × u8), uv.
struct Vertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
};
// 12 + 12 + 4 + 8 bytes. Padding or a new field would change the layout that Upload describes to
// GL.
static_assert(sizeof(Vertex) == 36);

// Clamps, then adds 0.5 so that the cast rounds to nearest: 0.5 becomes 128, and 2.0 becomes 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f);
}

// Compares ownership, not addresses. The weak reference keeps the control block alive, so a new
// object at a freed object's address is not mistaken for the old one.
template <class T>
bool SameObject(const std::weak_ptr<const T>& weak, const std::shared_ptr<const T>& strong) {
    return !weak.owner_before(strong) && !strong.owner_before(weak) && !weak.expired();
}

}  // namespace

GlResourceCache::~GlResourceCache() {
    Clear();
}

void GlResourceCache::Clear() {
    for (auto& [id, e] : meshes_)
        Release(e.gpu);
    for (auto& [id, e] : textures_)
        Release(e.gpu);
    meshes_.clear();
    textures_.clear();
}

const GpuMesh& GlResourceCache::Mesh(const engine::MeshPtr& mesh) {
    // A new id gets an empty slot, whose source matches no object, so it goes straight to the
    // upload. The returned reference stays valid while the map grows, until the slot is erased.
    auto& e = meshes_[mesh->id];
    // Only a different object triggers an upload. Data changed in place inside the same object
    // does not reach the GPU.
    if (!SameObject(e.source, mesh)) {
        Release(e.gpu);
        e.gpu = Upload(*mesh);
        // Set even when Upload refused the mesh, so a malformed mesh is logged once and not at
        // every lookup.
        e.source = mesh;
    }
    e.lastUsed = frame_;
    return e.gpu;
}

// The name can be deleted by a later sweep, so ask for it again each frame instead of storing it.
GLuint GlResourceCache::Texture(const engine::TexturePtr& texture) {
    auto& e = textures_[texture->id];
    if (!SameObject(e.source, texture)) {
        Release(e.gpu);
        e.gpu = Upload(*texture);
        e.source = texture;
    }
    e.lastUsed = frame_;
    return e.gpu;
}

void GlResourceCache::EndFrame() {
    ++frame_;
    // Sweeps every 60th frame, so a release can come later than kIdleFrames: a copy last used in
    // frame 5 has been idle for 595 frames at the sweep of frame 600 and goes at 660.
    if (frame_ % 60 != 0)
        return;
    auto sweep = [this](auto& map) {
        for (auto it = map.begin(); it != map.end();) {
            if (it->second.source.expired() || frame_ - it->second.lastUsed > kIdleFrames) {
                Release(it->second.gpu);
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(meshes_);
    sweep(textures_);
}

GpuMesh GlResourceCache::Upload(const engine::MeshData& m) {
    GpuMesh gpu;
    const size_t count = m.positions.size();
    // A single bad index would make GL read beyond the vertex buffer, so the whole mesh is refused
    // before any GL object is made.
    for (uint32_t i : m.indices)
        if (i >= count) {
            engine::Log::Error("Mesh {0}: index {1} is out of range ({2} vertices); not drawn", m.id, i,
                               count);
            return gpu;
        }
    if (m.indices.empty() || count == 0)
        return gpu;
    std::vector<Vertex> vertices(count);
    for (size_t i = 0; i < count; ++i) {
        Vertex& v = vertices[i];
        const engine::Vector3& p = m.positions[i];
        // Arrays shorter than the positions are filled up with an upward normal, white and a zero
        // uv.
        engine::Vector3 n = i < m.normals.size() ? m.normals[i] : engine::Vector3::Up();
        engine::Color c = i < m.colors.size() ? m.colors[i] : engine::Color::White();
        engine::Vector2 uv = i < m.uvs.size() ? m.uvs[i] : engine::Vector2{};
        v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
        v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
        v.color[0] = ToByte(c.r), v.color[1] = ToByte(c.g), v.color[2] = ToByte(c.b),
        v.color[3] = ToByte(c.a);
        v.uv[0] = uv.x, v.uv[1] = uv.y;
    }
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it has to be made while that
    // array is bound. Drawing then needs only the vao.
    glGenBuffers(1, &gpu.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    // GL_TRUE turns the bytes 0 to 255 back into 0 to 1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<uint32_t>(m.indices.size());
    return gpu;
}

// Also used by the renderer for text pages, which live outside the cache. The storage is specified
// anew on each call, so a reused texture may change its size.
void UploadTexture(GLuint& texture, const engine::TextureData& t) {
    if (!texture)
        glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Multiplied as size_t, so large dimensions don't overflow int.
    const bool valid = t.width > 0 && t.height > 0 &&
                       t.rgba.size() >= static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
    static const uint8_t white[4] = {255, 255, 255, 255};
    if (!valid)
        engine::Log::Error("Texture {0}: {1} x {2} with {3} bytes is malformed; drawn white", t.id, t.width,
                           t.height, t.rgba.size());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, valid ? t.width : 1, valid ? t.height : 1, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, valid ? t.rgba.data() : white);
    GLint wrap = t.wrap == engine::TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL's default minifying filter expects mipmaps, and a texture without them would count as
    // incomplete, so both branches set the filter.
    if (t.mipmaps && valid) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
}

GLuint GlResourceCache::Upload(const engine::TextureData& t) {
    GLuint texture = 0;
    UploadTexture(texture, t);
    return texture;
}

// Resets the names to 0, so releasing twice, or releasing a slot that was never filled, does
// nothing.
void GlResourceCache::Release(GpuMesh& m) {
    if (m.vao)
        glDeleteVertexArrays(1, &m.vao);
    if (m.vbo)
        glDeleteBuffers(1, &m.vbo);
    if (m.ibo)
        glDeleteBuffers(1, &m.ibo);
    m = GpuMesh{};
}

void GlResourceCache::Release(GLuint& texture) {
    if (texture)
        glDeleteTextures(1, &texture);
    texture = 0;
}

}  // namespace platform::sdl::gl
