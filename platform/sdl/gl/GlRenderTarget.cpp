/*
 * Manages an off-screen colour and depth target, multisampled when asked, that can be shown in the
 * window or read back. Ensure comes first, then BindForDrawing, the drawing itself, Resolve, and
 * last BlitToWindow or Read, which both take their pixels from resolveFbo_. Without multisampling
 * drawFbo_ and resolveFbo_ are the same framebuffer, and Resolve has nothing to do.
 */
#include "platform/sdl/gl/GlRenderTarget.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace platform::sdl::gl {

GlRenderTarget::~GlRenderTarget() {
    Release();
}

void GlRenderTarget::Release() {
    GLuint fbos[] = {drawFbo_, resolveFbo_};
    GLuint rbs[] = {drawColor_, drawDepth_, resolveColor_};
    // Both names are equal without multisampling; GL ignores the second delete.
    for (GLuint f : fbos)
        if (f)
            glDeleteFramebuffers(1, &f);
    for (GLuint r : rbs)
        if (r)
            glDeleteRenderbuffers(1, &r);
    drawFbo_ = drawColor_ = drawDepth_ = resolveFbo_ = resolveColor_ = 0;
    width_ = height_ = samples_ = 0;
}

bool GlRenderTarget::Ensure(int width, int height, int samples) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request of 8 with a limit of 4 becomes 4, and 0 or 1 becomes 0. The clamped value is what
    // gets stored, so repeating the request finds the target unchanged instead of rebuilding it.
    samples = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
    if (drawFbo_ && width == width_ && height == height_ && samples == samples_)
        return true;
    Release();
    width_ = width;
    height_ = height;
    samples_ = samples;

    glGenFramebuffers(1, &resolveFbo_);
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);

    if (samples > 1) {
        glGenFramebuffers(1, &drawFbo_);
        glGenRenderbuffers(1, &drawColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, drawColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
    } else {
        drawFbo_ = resolveFbo_;  // draw straight into the plain buffer
    }
    glGenRenderbuffers(1, &drawDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, drawDepth_);
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    // Attaches to the framebuffer still bound, which is the drawing one in both branches. Depth
    // must have the same sample count as colour, or the framebuffer is incomplete.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth_);

    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) {
        engine::Log::Error("The render target ({0} x {1}, {2} samples) is incomplete", width, height,
                           samples);
        if (drawFbo_ == resolveFbo_)
            drawFbo_ = 0;
        // Clears all names and sizes, so the next Ensure tries again from scratch.
        Release();
        return false;
    }
    return true;
}

void GlRenderTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
}

void GlRenderTarget::Resolve() const {
    if (drawFbo_ == resolveFbo_)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // Combines the samples into the plain buffer. A multisampled source needs equal rectangles,
    // hence the same size on both sides; depth is not copied.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GlRenderTarget::BlitToWindow(int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    bool same = windowWidth == width_ && windowHeight == height_;
    // Filtering matters only when the window size differs; the picture is then stretched to fill
    // the window.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
}

bool GlRenderTarget::Read(std::vector<uint8_t>& rgba) const {
    if (!resolveFbo_)
        return false;
    const size_t row = static_cast<size_t>(width_) * 4;
    rgba.resize(row * static_cast<size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom to top.
    std::vector<uint8_t> line(row);
    // Swaps rows from both ends to get top-to-bottom order: of 5 rows, 0 and 4, then 1 and 3
    // change places, and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<size_t>(height_ - 1 - y) * row;
        std::memcpy(line.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, line.data(), row);
    }
    return true;
}

}  // namespace platform::sdl::gl
