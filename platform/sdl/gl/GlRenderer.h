// Draws a RenderFrame with OpenGL ES 3: per camera a clear (colour or sky gradient), the opaque
// meshes front to back, the transparent ones back to front, the world texts; then the canvas on top
// in its order. Needs a current GL ES 3 context for its whole life.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Frustum.h"
#include "engine/render/RenderFrame.h"
#include "platform/sdl/gl/GlProgram.h"
#include "platform/sdl/gl/GlQuadBatch.h"
#include "platform/sdl/gl/GlRenderTarget.h"
#include "platform/sdl/gl/GlResourceCache.h"
#include "platform/sdl/gl/GlSlotMask.h"
#include "platform/sdl/gl/TextSource.h"

namespace platform::sdl::gl {

struct RenderStats {
    int meshDraws = 0;
    int culled = 0;
    int quadDrawCalls = 0;
    int glyphs = 0;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool Init(std::string& error);
    void SetTextSource(std::shared_ptr<ITextSource> source);
    ITextSource& textSource() const { return *text_; }

    // Draws the frame into `target` (already sized); the target is left bound.
    void Render(const engine::RenderFrame& frame, GlRenderTarget& target);

    const RenderStats& lastStats() const { return stats_; }
    GlResourceCache& cache() { return cache_; }

private:
    struct MeshUniforms {
        GLint model, normalMatrix, viewProjection, color, emission, textureOffset, texture, hasTexture, unlit,
            lightDirection, lightColor, ambient, cameraPosition, fogMode, fogColor, fogParams;
    };
    struct SortKey {
        int index;
        float key;
    };
    struct TextPlacement;

    void DrawCamera(const engine::RenderFrame& frame, const engine::CameraView& camera, int targetWidth,
                    int targetHeight);
    void DrawSky(const engine::CameraView& camera);
    void DrawItems(const engine::RenderFrame& frame, const engine::CameraView& camera, bool transparent);
    void DrawWorldTexts(const engine::RenderFrame& frame, const engine::CameraView& camera);
    void DrawCanvas(const engine::RenderFrame& frame, int targetWidth, int targetHeight);
    void AddText(const std::string& text, float pixelSize, const engine::Rect& box, engine::TextAlign align,
                 bool wrap, engine::Color color, const TextPlacement* place);
    GLuint TextPage(int page);
    void FlushQuads(const engine::Matrix4x4& matrix);

    GlProgram mesh_, sky_, quad_;
    MeshUniforms mu_{};
    GlSlotMaskUniforms slotMask_;
    GLint skyInverse_ = -1, skyTop_ = -1, skyHorizon_ = -1;
    GLint quadMatrix_ = -1, quadHasTexture_ = -1, quadTexture_ = -1;
    GLuint emptyVao_ = 0;
    GlResourceCache cache_;
    GlQuadBatch quads_;
    std::shared_ptr<ITextSource> text_;
    std::vector<GLuint> pageTextures_;
    uint64_t pageRevision_ = ~0ull;

    // Scratch reused every frame.
    std::vector<SortKey> order_;
    std::vector<TextGlyph> glyphs_;
    engine::Frustum frustum_;
    engine::Matrix4x4 viewProjection_;
    RenderStats stats_;
};

}  // namespace platform::sdl::gl
