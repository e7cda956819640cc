/*
 * Turns one RenderFrame into GL calls on a render target that the caller has already sized. Render
 * sets the state the passes share, then draws the cameras below the canvas, the canvas itself, and
 * the cameras marked overCanvases. DrawCamera stores viewProjection_ and frustum_, which the sky,
 * mesh and world text passes read, so those can't run before it. Meshes are drawn one by one from
 * the GPU copies in cache_, while text and canvas quads gather in quads_ and reach GL in
 * FlushQuads. Init has to succeed before the first Render.
 */
#include "platform/sdl/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Layers.h"
#include "platform/sdl/gl/GlShaders.h"

namespace platform::sdl::gl {

using engine::CameraView;
using engine::Color;
using engine::DrawItem;
using engine::Matrix4x4;
using engine::RenderFrame;
using engine::Vector2;
using engine::Vector3;

namespace {

// World texts are laid out at this many pixels per em and scaled down to their size.
constexpr float kWorldTextPixels = 64.0f;

// Alpha is not sent. A caller that uses alpha as a strength passes it as scale, as the emission
// does.
void SetColor3(GLint location, const Color& c, float scale = 1.0f) {
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

// Inverse transpose of the upper 3 × 3, column-major, for normals under non-uniform scale.
void NormalMatrix(const Matrix4x4& world, float out[9]) {
    // m is indexed [column][row], so a, b, c is the first row of the 3 × 3.
    const auto& m = world.m;
    float a = m[0][0], b = m[1][0], c = m[2][0];
    float d = m[0][1], e = m[1][1], f = m[2][1];
    float g = m[0][2], h = m[1][2], i = m[2][2];
    // Cofactors of the first row, so det is the expansion along that row. For a scale of (2, 1,
    // 1), A is 1 and det is 2, which scales normals by 0.5 along x; the other diagonal cofactors
    // are 2 and give 1.
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    // A matrix flattened along an axis has no inverse. The shader then gets a zero matrix instead
    // of infinities.
    float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // Cofactor matrix / det is the inverse transpose.
    float cof[3][3] = {{A, B, C},
                       {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                       {b * f - c * e, -(a * f - c * d), a * e - b * d}};
    // cof[row][col]; GL wants columns.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            out[col * 3 + row] = cof[row][col] * inv;
}

Vector3 Translation(const Matrix4x4& m) {
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

}  // namespace

// Tells AddText where laid-out glyphs go. Without inWorld the pixel coordinates are kept, at z =
// 0; with it origin, right and up carry them into the world. clip is borrowed from the caller for
// the length of the call.
struct GlRenderer::TextPlacement {
    bool inWorld = false;
    Vector3 origin, right, up;           // world: glyph pixel (x, y) goes to origin + right x - up y
    const engine::Rect* clip = nullptr;  // canvas: glyphs are cut to this rect (pixels)
};

namespace {

// Cuts an axis-aligned glyph quad to `clip`, its uvs along; false when nothing of it is left.
bool ClipGlyph(TextGlyph& g, const engine::Rect& clip) {
    // Corners run top left, top right, bottom right, bottom left, so 0 and 2 span the quad. This
    // needs an unrotated glyph with y growing downwards.
    const Vector2 tl = g.corners[0], br = g.corners[2];
    // The overlap of the two rects: a glyph from x 10 to 30 against a clip from 20 to 100 keeps 20
    // to 30.
    const float x0 = std::max(tl.x, clip.x), x1 = std::min(br.x, clip.x + clip.width);
    const float y0 = std::max(tl.y, clip.y), y1 = std::min(br.y, clip.y + clip.height);
    // Also taken when the rects merely touch, or when either has no width or height.
    if (x0 >= x1 || y0 >= y1)
        return false;
    const float w = br.x - tl.x, h = br.y - tl.y;
    auto uvAt = [&](float x, float y) {
        const float fx = w > 0 ? (x - tl.x) / w : 0.0f, fy = h > 0 ? (y - tl.y) / h : 0.0f;
        const Vector2 top = g.uvs[0] + (g.uvs[1] - g.uvs[0]) * fx;
        const Vector2 bottom = g.uvs[3] + (g.uvs[2] - g.uvs[3]) * fx;
        return top + (bottom - top) * fy;
    };
    const Vector2 cut[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) {
        g.corners[i] = cut[i];
        g.uvs[i] = uvAt(cut[i].x, cut[i].y);
    }
    return true;
}

}  // namespace

// text_ is never null: SetTextSource puts a NullTextSource back when it is given null, so
// textSource() and the drawing code use it unchecked.
GlRenderer::GlRenderer() : text_(std::make_shared<NullTextSource>()) {}

// Deletes GL names, so the context must still be current. The text page textures belong to this
// class, not to cache_, which frees its own.
GlRenderer::~GlRenderer() {
    if (emptyVao_)
        glDeleteVertexArrays(1, &emptyVao_);
    for (GLuint t : pageTextures_)
        if (t)
            glDeleteTextures(1, &t);
}

bool GlRenderer::Init(std::string& error) {
    if (!mesh_.Build(shaders::kMeshVertex, shaders::kMeshFragment, error) ||
        !sky_.Build(shaders::kSkyVertex, shaders::kSkyFragment, error) ||
        !quad_.Build(shaders::kQuadVertex, shaders::kQuadFragment, error))
        return false;
    // Filled by position: this list must keep the order of the fields in MeshUniforms. All of them
    // are GLint, so a swapped pair would still compile.
    mu_ = {mesh_.Uniform("uModel"),          mesh_.Uniform("uNormalMatrix"), mesh_.Uniform("uViewProjection"),
           mesh_.Uniform("uColor"),          mesh_.Uniform("uEmission"),     mesh_.Uniform("uTextureOffset"),
           mesh_.Uniform("uTexture"),        mesh_.Uniform("uHasTexture"),   mesh_.Uniform("uUnlit"),
           mesh_.Uniform("uLightDirection"), mesh_.Uniform("uLightColor"),   mesh_.Uniform("uAmbient"),
           mesh_.Uniform("uCameraPosition"), mesh_.Uniform("uFogMode"),      mesh_.Uniform("uFogColor"),
           mesh_.Uniform("uFogParams")};
    slotMask_.Locate(mesh_);
    skyInverse_ = sky_.Uniform("uInverseViewProjection");
    skyTop_ = sky_.Uniform("uSkyTop");
    skyHorizon_ = sky_.Uniform("uSkyHorizon");
    quadMatrix_ = quad_.Uniform("uMatrix");
    quadHasTexture_ = quad_.Uniform("uHasTexture");
    quadTexture_ = quad_.Uniform("uTexture");
    glGenVertexArrays(1, &emptyVao_);
    quads_.Init();
    // The GL calls above return no status, so the error flag is read once at the end, and a set
    // flag makes Init fail.
    GLenum status = glGetError();
    if (status != GL_NO_ERROR) {
        error = "GL error " + std::to_string(status) + " while setting up the renderer";
        return false;
    }
    return true;
}

void GlRenderer::SetTextSource(std::shared_ptr<ITextSource> source) {
    text_ = source ? std::move(source) : std::make_shared<NullTextSource>();
    // Forces an upload at the next TextPage, since the new source may report the same revision as
    // the old one. The old textures stay until then, and their names are reused for the new pages.
    pageRevision_ = ~0ull;
}

void GlRenderer::Render(const RenderFrame& frame, GlRenderTarget& target) {
    stats_ = {};
    const int w = target.width(), h = target.height();
    target.BindForDrawing();
    // glClear obeys both the scissor test and the depth mask, so they are put in a known state
    // before the whole target is cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFrontFace(GL_CW);  // the engine's meshes wind clockwise seen from the front
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    // Alpha has its own factors so that the target stays opaque. Drawing alpha 0.5 over alpha 1
    // gives 0.5 + 1 × 0.5 = 1; with the colour factors it would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Texture uploads bind to whichever unit is active, and the uTexture samplers are set to 0, so
    // the passes start on unit 0.
    glActiveTexture(GL_TEXTURE0);

    for (const CameraView& camera : frame.cameras)
        if (!camera.overCanvases)
            DrawCamera(frame, camera, w, h);
    DrawCanvas(frame, w, h);
    for (const CameraView& camera : frame.cameras)
        if (camera.overCanvases)
            DrawCamera(frame, camera, w, h);
    // Releases idle GPU copies, so it has to follow the last draw that uses their names.
    cache_.EndFrame();
}

// Draws one camera into its part of the target. Opaque items go first, so that the transparent
// ones and the world texts are tested against the depth they leave.
void GlRenderer::DrawCamera(const RenderFrame& frame, const CameraView& camera, int targetWidth,
                            int targetHeight) {
    const float tw = static_cast<float>(targetWidth), th = static_cast<float>(targetHeight);
    // Edges are rounded, not sizes, so neighbouring viewports meet exactly: on a target 801 wide,
    // 0 to 0.5 ends and 0.5 to 1 begins at pixel 401. Each edge is clamped by itself, which trims
    // a viewport that sticks out: x -0.25 with width 0.5 becomes 0 to 0.25.
    int x0 = static_cast<int>(std::lround(std::clamp(camera.viewport.x, 0.0f, 1.0f) * tw));
    int y0 = static_cast<int>(std::lround(std::clamp(camera.viewport.y, 0.0f, 1.0f) * th));
    int x1 =
        static_cast<int>(std::lround(std::clamp(camera.viewport.x + camera.viewport.width, 0.0f, 1.0f) * tw));
    int y1 = static_cast<int>(
        std::lround(std::clamp(camera.viewport.y + camera.viewport.height, 0.0f, 1.0f) * th));
    if (x1 <= x0 || y1 <= y0)
        return;
    glViewport(x0, y0, x1 - x0, y1 - y0);
    // glClear ignores the viewport. Without the scissor, this camera's clear would wipe the whole
    // target.
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glEnable(GL_SCISSOR_TEST);
    // The view is applied first, then the projection.
    viewProjection_ = camera.projection * camera.view;
    frustum_ = engine::Frustum::FromMatrix(viewProjection_);

    glDepthMask(GL_TRUE);
    switch (camera.clear) {
        case engine::CameraClear::SolidColor:
            glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case engine::CameraClear::Sky:
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(camera);
            break;
        case engine::CameraClear::DepthOnly:
            // Colour stays, so this camera draws over the earlier picture, and nothing of its own
            // is hidden by earlier depth.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        // Depth stays as well, so items can be hidden by what earlier cameras drew into the same
        // pixels.
        case engine::CameraClear::Nothing:
            break;
    }
    DrawItems(frame, camera, false);
    DrawItems(frame, camera, true);
    DrawWorldTexts(frame, camera);
    // The canvas covers the whole target and must not be cut to this camera's rect.
    glDisable(GL_SCISSOR_TEST);
}

// Leaves the depth buffer as it was cleared, so the sky can't hide the items drawn after it.
void GlRenderer::DrawSky(const CameraView& camera) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(sky_.id());
    glUniformMatrix4fv(skyInverse_, 1, GL_FALSE, viewProjection_.Inverse().Data());
    SetColor3(skyTop_, camera.skyTop);
    SetColor3(skyHorizon_, camera.skyHorizon);
    // This vertex array has no attributes enabled, so the shader has to produce the three corners
    // itself.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Picks, sorts and draws the items of one kind, opaque or transparent. order_ holds indices into
// frame.draws rather than copies.
void GlRenderer::DrawItems(const RenderFrame& frame, const CameraView& camera, bool transparent) {
    order_.clear();
    for (size_t i = 0; i < frame.draws.size(); ++i) {
        const DrawItem& item = frame.draws[i];
        // Skipped before the culling test, so an item counts as culled at most once per camera and
        // not once per pass.
        if (item.material.transparent != transparent || !item.mesh)
            continue;
        if (!engine::CameraDraws(camera, frustum_, item)) {
            ++stats_.culled;
            continue;
        }
        // A negative boundsRadius means there are no bounds to use, and the distance is taken to
        // the object's origin. The squared distance sorts the same way and saves a square root.
        Vector3 center = item.boundsRadius >= 0 ? item.boundsCenter : Translation(item.world);
        order_.push_back({static_cast<int>(i), (center - camera.position).SqrMagnitude()});
    }
    if (order_.empty())
        return;
    if (transparent) {
        // sortingOrder wins over distance: an item of order 0 at distance 2 is drawn before one of
        // order 1 at distance 50. Within an order the farther one goes first, and the stable sort
        // keeps ties in frame order, so they don't flicker.
        std::stable_sort(order_.begin(), order_.end(), [&](const SortKey& a, const SortKey& b) {
            int sa = frame.draws[static_cast<size_t>(a.index)].sortingOrder;
            int sb = frame.draws[static_cast<size_t>(b.index)].sortingOrder;
            return sa != sb ? sa < sb : a.key > b.key;
        });
    } else {
        // Front to back, so that hidden fragments fail the depth test before they are shaded.
        std::stable_sort(order_.begin(), order_.end(),
                         [](const SortKey& a, const SortKey& b) { return a.key < b.key; });
    }

    glEnable(GL_DEPTH_TEST);
    // Transparent items are tested against depth but don't write it; otherwise one could blank out
    // another that is drawn later behind it.
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (transparent)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    glUseProgram(mesh_.id());
    glUniformMatrix4fv(mu_.viewProjection, 1, GL_FALSE, viewProjection_.Data());
    const engine::DirectionalLight& light = frame.light;
    Vector3 dir = light.direction.Normalized();
    // A unit vector has squared length 1, so less than 0.5 means the direction could not be
    // normalized. The light then shines straight down.
    if (dir.SqrMagnitude() < 0.5f)
        dir = Vector3::Down();
    glUniform3f(mu_.lightDirection, dir.x, dir.y, dir.z);
    SetColor3(mu_.lightColor, light.color, light.intensity);
    SetColor3(mu_.ambient, light.ambient);
    glUniform3f(mu_.cameraPosition, camera.position.x, camera.position.y, camera.position.z);
    const engine::Fog& fog = frame.fog;
    // These numbers must match what the mesh shader expects in uFogMode. A mode added to the enum
    // ends up as 3 until it gets its own branch here.
    int fogMode = !fog.enabled                               ? 0
                  : fog.mode == engine::FogMode::Linear      ? 1
                  : fog.mode == engine::FogMode::Exponential ? 2
                                                             : 3;
    glUniform1i(mu_.fogMode, fogMode);
    SetColor3(mu_.fogColor, fog.color);
    glUniform3f(mu_.fogParams, fog.start, fog.end, fog.density);
    glUniform1i(mu_.texture, 0);
    slotMask_.BindSampler();

    // cullOn mirrors GL's cull switch, so GL is called only when doubleSided changes from one item
    // to the next. The disable below makes the two agree at the start.
    bool cullOn = false;
    glDisable(GL_CULL_FACE);
    float normal[9];
    for (const SortKey& k : order_) {
        const DrawItem& item = frame.draws[static_cast<size_t>(k.index)];
        const GpuMesh& gpu = cache_.Mesh(item.mesh);
        if (gpu.indexCount == 0)
            continue;
        // Keeps the range inside the index buffer, and an indexCount of 0 means up to the end.
        // With 36 indices, a start of 30 and a count of 12 draw the last 6; a start of 40 becomes
        // 36 and leaves nothing.
        uint32_t start = std::min(item.indexStart, gpu.indexCount);
        uint32_t count =
            item.indexCount == 0 ? gpu.indexCount - start : std::min(item.indexCount, gpu.indexCount - start);
        if (count == 0)
            continue;
        bool wantCull = !item.material.doubleSided;
        if (wantCull != cullOn) {
            cullOn = wantCull;
            if (cullOn)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        const engine::MaterialParams& m = item.material;
        glUniformMatrix4fv(mu_.model, 1, GL_FALSE, item.world.Data());
        NormalMatrix(item.world, normal);
        glUniformMatrix3fv(mu_.normalMatrix, 1, GL_FALSE, normal);
        glUniform4f(mu_.color, m.color.r, m.color.g, m.color.b, m.color.a);
        // The alpha of the emission colour is its strength.
        SetColor3(mu_.emission, m.emission, m.emission.a);
        glUniform2f(mu_.textureOffset, m.textureOffset.x, m.textureOffset.y);
        // Fetched before the bind below, because a first upload changes the texture binding.
        GLuint texture = m.texture ? cache_.Texture(m.texture) : 0;
        glUniform1i(mu_.hasTexture, texture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(mu_.unlit, m.unlit ? 1 : 0);
        slotMask_.Apply(m.slotMask, cache_);
        glBindVertexArray(gpu.vao);
        // With an index buffer bound, the pointer argument is an offset in bytes: start 30 becomes
        // 120.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(start) * sizeof(uint32_t)));
        ++stats_.meshDraws;
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Gives the GL texture of an atlas page, or 0 for a page out of range. When the revision has
// changed, all pages are uploaded again, not just the one asked for.
GLuint GlRenderer::TextPage(int page) {
    uint64_t revision = text_->revision();
    if (revision != pageRevision_) {
        int pages = text_->pageCount();
        // Surplus textures are deleted before resize drops their names: going from 3 pages to 1
        // frees pages 1 and 2. Slots added by resize hold 0, which makes UploadTexture create a
        // texture.
        for (size_t i = static_cast<size_t>(std::max(pages, 0)); i < pageTextures_.size(); ++i)
            if (pageTextures_[i])
                glDeleteTextures(1, &pageTextures_[i]);
        pageTextures_.resize(static_cast<size_t>(std::max(pages, 0)), 0);
        for (int i = 0; i < pages; ++i)
            UploadTexture(pageTextures_[static_cast<size_t>(i)], text_->page(i));
        pageRevision_ = revision;
    }
    return page >= 0 && static_cast<size_t>(page) < pageTextures_.size()
               ? pageTextures_[static_cast<size_t>(page)]
               : 0;
}

// Only queues quads; nothing is drawn until FlushQuads. Glyphs that are clipped away or whose
// sprite has no texture are left out and not counted.
void GlRenderer::AddText(const std::string& text, float pixelSize, const engine::Rect& box,
                         engine::TextAlign align, bool wrap, Color color, const TextPlacement* place) {
    if (text.empty())
        return;
    glyphs_.clear();
    text_->Layout(text, pixelSize, box, align, wrap, color, glyphs_);
    for (TextGlyph& g : glyphs_) {
        if (place && place->clip && !ClipGlyph(g, *place->clip))
            continue;
        GlQuadBatch::TextureRef ref;
        if (g.isSprite) {
            engine::TexturePtr sprite = text_->SpriteTexture(g.spriteIndex);
            if (!sprite)
                continue;
            ref.kind = GlQuadBatch::TextureRef::Kind::Texture;
            ref.texture = cache_.Texture(sprite);
        } else {
            // The page is kept as a number and looked up when the batch is drawn, so changes made
            // to the pages by later Layout calls are uploaded first.
            ref.kind = GlQuadBatch::TextureRef::Kind::TextPage;
            ref.page = g.atlasPage;
        }
        Vector3 corners[4];
        for (int i = 0; i < 4; ++i) {
            // Layout y grows downwards and the world's up axis upwards, hence the minus.
            if (place && place->inWorld)
                corners[i] = place->origin + place->right * g.corners[i].x - place->up * g.corners[i].y;
            else
                corners[i] = {g.corners[i].x, g.corners[i].y, 0};
        }
        quads_.Add(corners, g.uvs, g.color, ref);
        ++stats_.glyphs;
    }
}

// Sets the program and its uniforms but not depth, blending or culling, which the caller must set
// first. The batch is empty afterwards.
void GlRenderer::FlushQuads(const Matrix4x4& matrix) {
    if (quads_.empty())
        return;
    glUseProgram(quad_.id());
    glUniformMatrix4fv(quadMatrix_, 1, GL_FALSE, matrix.Data());
    glUniform1i(quadTexture_, 0);
    stats_.quadDrawCalls += quads_.Draw(quadHasTexture_, [this](int page) { return TextPage(page); });
    quads_.Clear();
}

void GlRenderer::DrawWorldTexts(const RenderFrame& frame, const CameraView& camera) {
    quads_.Clear();
    // The camera's right and up axes in the world: the first two rows of the view matrix.
    const Matrix4x4& v = camera.view;
    Vector3 camRight = Vector3{v.m[0][0], v.m[1][0], v.m[2][0]}.Normalized();
    Vector3 camUp = Vector3{v.m[0][1], v.m[1][1], v.m[2][1]}.Normalized();
    for (const engine::WorldTextItem& t : frame.worldTexts) {
        if ((camera.cullingMask & engine::Layers::Mask(t.layer)) == 0 || t.text.empty())
            continue;
        const Matrix4x4& w = t.world;
        Vector3 axisX{w.m[0][0], w.m[0][1], w.m[0][2]}, axisY{w.m[1][0], w.m[1][1], w.m[1][2]};
        TextPlacement place;
        place.inWorld = true;
        place.origin = Translation(w);
        // World units per layout pixel: a size of 0.5 gives 0.5 / 64, so an em of 64 pixels is 0.5
        // units high before the object's own scale.
        float perPixel = t.size / kWorldTextPixels;
        if (t.billboard) {
            // A billboard takes its directions from the camera, so only the object's scale is left
            // to apply, and the length of its x axis stands for all axes.
            float scale = axisX.Magnitude();
            place.right = camRight * (perPixel * scale);
            place.up = camUp * (perPixel * scale);
        } else {
            // These axes are not normalized, so they carry the object's rotation and its scale,
            // separately for x and y.
            place.right = axisX * perPixel;
            place.up = axisY * perPixel;
        }
        // Laid out around the origin: the box is centred on (0, 0).
        engine::Rect box{-2048, -2048, 4096, 4096};
        AddText(t.text, kWorldTextPixels, box, engine::TextAlign::MiddleCenter, false, t.color, &place);
    }
    if (quads_.empty())
        return;
    glEnable(GL_DEPTH_TEST);
    // Nearer meshes hide the text, but the text writes no depth, so the empty parts of its quads
    // can't hide anything.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Text that is not a billboard can also be seen from behind, where it appears mirrored.
    glDisable(GL_CULL_FACE);
    FlushQuads(viewProjection_);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawCanvas(const RenderFrame& frame, int targetWidth, int targetHeight) {
    if (frame.ui.empty())
        return;
    quads_.Clear();
    for (const engine::UiDrawItem& item : frame.ui) {
        if (item.kind == engine::UiDrawItem::Kind::Quad) {
            const engine::UiQuad& q = item.quad;
            if (q.color.a <= 0.0f)
                continue;
            GlQuadBatch::TextureRef ref;
            if (q.texture) {
                ref.kind = GlQuadBatch::TextureRef::Kind::Texture;
                ref.texture = cache_.Texture(q.texture);
            }
            Vector3 corners[4];
            for (int i = 0; i < 4; ++i)
                corners[i] = {q.corners[i].x, q.corners[i].y, 0};
            quads_.Add(corners, q.uvs, q.color, ref);
        } else {
            const engine::UiText& t = item.text;
            TextPlacement place;
            // Points into the frame's item, which outlives the AddText call.
            place.clip = t.clipped ? &t.clip : nullptr;
            if (t.color.a > 0.0f)
                AddText(t.text, t.fontSize, t.rect, t.align, t.wrap, t.color, &place);
        }
    }
    // The last camera may have left a smaller viewport.
    glViewport(0, 0, targetWidth, targetHeight);
    // Canvas items cover each other by their order in frame.ui, not by depth.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Canvas pixels (origin top left) of the frame's size, stretched over the whole target.
    Matrix4x4 ortho;
    // At least 1, so that an empty frame size doesn't divide by zero.
    float fw = static_cast<float>(std::max(frame.width, 1)),
          fh = static_cast<float>(std::max(frame.height, 1));
    // Maps pixels to clip space with y flipped. In an 800 × 600 frame, x 200 becomes 200 × 2 / 800
    // - 1 = -0.5, and y 150 becomes 1 - 150 × 2 / 600 = 0.5.
    ortho.m[0][0] = 2.0f / fw;
    ortho.m[1][1] = -2.0f / fh;
    ortho.m[3][0] = -1.0f;
    ortho.m[3][1] = 1.0f;
    FlushQuads(ortho);
}

}  // namespace platform::sdl::gl
