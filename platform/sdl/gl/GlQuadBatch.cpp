/*
 * Turns quads into vertex and index buffers for indexed drawing. Init creates the GL objects once,
 * Add fills vertices_ and runs_ on the CPU, and Draw calls Upload before issuing one call per run;
 * Clear empties the lists but keeps the GPU buffers for the next round.
 */
#include "platform/sdl/gl/GlQuadBatch.h"

#include <algorithm>
#include <cstddef>

namespace platform::sdl::gl {

namespace {
// Clamps and rounds to nearest: 0.5 gives 127.5 + 0.5, so 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f);
}
}  // namespace

GlQuadBatch::~GlQuadBatch() {
    if (vao_)
        glDeleteVertexArrays(1, &vao_);
    if (vbo_)
        glDeleteBuffers(1, &vbo_);
    if (ibo_)
        glDeleteBuffers(1, &ibo_);
}

void GlQuadBatch::Init() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array object records this index binding and, for each attribute, the buffer bound
    // at the time, so binding it later restores the layout.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

void GlQuadBatch::Clear() {
    vertices_.clear();
    runs_.clear();
}

void GlQuadBatch::Add(const engine::Vector3 corners[4], const engine::Vector2 uvs[4],
                      const engine::Color& color, TextureRef texture) {
    int quad = static_cast<int>(vertices_.size() / 4);
    for (int i = 0; i < 4; ++i) {
        Vertex& v = vertices_.emplace_back();
        v.position[0] = corners[i].x, v.position[1] = corners[i].y, v.position[2] = corners[i].z;
        v.uv[0] = uvs[i].x, v.uv[1] = uvs[i].y;
        v.color[0] = ToByte(color.r), v.color[1] = ToByte(color.g), v.color[2] = ToByte(color.b),
        v.color[3] = ToByte(color.a);
    }
    // Only the last run can grow, which preserves drawing order: textures A, A, B, A give runs of
    // 2, 1 and 1 quads.
    if (!runs_.empty() && runs_.back().texture == texture)
        ++runs_.back().quadCount;
    else
        runs_.push_back({texture, quad, 1});
}

void GlQuadBatch::Upload() {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > vertexCapacityBytes_) {
        // Doubling keeps reallocations rare: a capacity of 960 bytes that needs 1056 grows to
        // 1920.
        vertexCapacityBytes_ = std::max(bytes, vertexCapacityBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacityBytes_), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    size_t quads = vertices_.size() / 4;
    if (quads > indexCapacityQuads_) {
        // Indices depend only on the quad's number, so they are written when capacity grows, not
        // at each upload; the first time covers at least 256 quads. Quad 1 uses 4, 5, 6 and 4, 6,
        // 7.
        indexCapacityQuads_ = std::max<size_t>(quads, std::max<size_t>(indexCapacityQuads_ * 2, 256));
        std::vector<uint32_t> indices;
        indices.reserve(indexCapacityQuads_ * 6);
        for (uint32_t q = 0; q < indexCapacityQuads_; ++q) {
            uint32_t b = q * 4;
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
}

}  // namespace platform::sdl::gl
