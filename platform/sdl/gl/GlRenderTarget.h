// The off-screen picture a frame is drawn into: a multisampled colour and depth buffer, resolved
// into a plain colour buffer that is copied to the window and read back for screenshots.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

namespace platform::sdl::gl {

class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // (Re)makes the buffers when the size or sample count changes; false if GL refuses.
    bool Ensure(int width, int height, int samples);
    void BindForDrawing() const;
    // Resolves the samples into the plain buffer.
    void Resolve() const;
    // Copies the resolved picture to the window's framebuffer (0).
    void BlitToWindow(int windowWidth, int windowHeight) const;
    // RGBA8, rows top to bottom.
    bool Read(std::vector<uint8_t>& rgba) const;

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

private:
    void Release();

    int width_ = 0, height_ = 0, samples_ = 0;
    GLuint drawFbo_ = 0, drawColor_ = 0, drawDepth_ = 0;
    GLuint resolveFbo_ = 0, resolveColor_ = 0;
};

}  // namespace platform::sdl::gl
