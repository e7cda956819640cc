/*
 * Keeps a frame's draw records in step with the registered renderers and queues a notice when one
 * enters or leaves view. Registration only fills or empties registry slots; the per-frame hook
 * does the rest. A build closes the holes, lists the cameras, captures their frustums, then walks
 * the renderers once with a running position that says where the next record belongs. Each
 * renderer remembers the layout number, start and count of its records, and these decide between
 * patching them and writing them anew. Visibility notices go out last, when the frame and the
 * bookkeeping are complete.
 */
#include "engine/render/RenderService.h"

#include <algorithm>
#include <cstring>

#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Largest axis scale of a world matrix, so that a sphere stays around a scaled mesh.
float MaxScale(const Matrix4x4& m) {
    // Each m[c] is one transformed axis, so its length is the scale along that axis. Squares are
    // compared and one root is taken at the end: scale (1, 3, 2) gives 1, 9, 4 and returns 3.
    float best = 0;
    for (int c = 0; c < 3; ++c) {
        float sq = m.m[c][0] * m.m[c][0] + m.m[c][1] * m.m[c][1] + m.m[c][2] * m.m[c][2];
        best = std::max(best, sq);
    }
    return std::sqrt(best);
}

}  // namespace

RenderService::RenderService(World& world) : world_(world) {
    // The builder must exist (and outlive this service) for the frame to be cleared and presented.
    RenderFrameBuilder& builder = world.Service<RenderFrameBuilder>();
    hook_ = world.AddHook(
        FramePhase::Render,
        [this, &builder] {
            if (builder.sceneEnabled()) {
                BuildScene(builder.frame());
            } else {
                // Dropping the draws makes every remembered start and count meaningless, so the
                // layout number moves on and the next build writes each record in full.
                // Transitions queued meanwhile wait for that build too.
                builder.frame().draws.clear();
                layout_ = NextLayout();
            }
        },
        RenderOrder::Scene);
}

RenderService::~RenderService() {
    // The hook captures this, so it goes before anything else is taken down. Resetting the indexes
    // matters for items that outlive the service, as Insert ignores an item whose index is not
    // negative. Null entries are holes left by Erase.
    world_.RemoveHook(hook_);
    for (const Source& source : renderers_.items)
        if (source.renderer)
            source.renderer->registryIndex_ = -1;
    for (Camera* c : cameras_.items)
        if (c)
            c->registryIndex_ = -1;
    for (Light* l : lights_.items)
        if (l)
            l->registryIndex_ = -1;
}

template <class T, class Entry>
void RenderService::Insert(Registry<T, Entry>& registry, T& item) {
    // An index of zero or more means already registered, so adding twice leaves one entry and the
    // first position.
    if (item.registryIndex_ >= 0)
        return;
    item.registryIndex_ = static_cast<int>(registry.items.size());
    registry.items.push_back(EntryFor(item));
}

template <class T, class Entry>
void RenderService::Erase(Registry<T, Entry>& registry, T& item) {
    int i = item.registryIndex_;
    // The slot must hold this very item; an index that is negative, past the end or owned by
    // another item makes the call do nothing.
    if (i < 0 || static_cast<size_t>(i) >= registry.items.size() ||
        ItemOf(registry.items[static_cast<size_t>(i)]) != &item)
        return;
    // The slot is blanked, not removed, so the indexes held by later items stay right until
    // Compact renumbers them.
    registry.items[static_cast<size_t>(i)] = Entry{};
    item.registryIndex_ = -1;
    ++registry.holes;
}

template <class T, class Entry>
void RenderService::Compact(Registry<T, Entry>& registry) {
    if (registry.holes == 0)
        return;
    // Entries slide down in order and take their new index on the way: [A, hole, C] becomes [A,
    // C], with C going from index 2 to 1. The write position never passes the read position, so no
    // unread entry is overwritten.
    size_t out = 0;
    for (Entry& entry : registry.items) {
        T* item = ItemOf(entry);
        if (!item)
            continue;
        item->registryIndex_ = static_cast<int>(out);
        registry.items[out++] = std::move(entry);
    }
    registry.items.resize(out);
    registry.holes = 0;
}

RenderService::Source RenderService::EntryFor(Renderer& renderer) {
    // The filter fields stay empty here; FilterOf fills them the first time the renderer is built.
    Source source;
    source.renderer = &renderer;
    source.object = &renderer.gameObject();
    source.transform = &renderer.gameObject().transform();
    return source;
}

void RenderService::Add(Renderer& renderer) {
    Insert(renderers_, renderer);
}

void RenderService::Remove(Renderer& renderer) {
    Erase(renderers_, renderer);
    // Back later, it is written afresh and culled again wherever its records land.
    renderer.drawn_.layout = 0;
    // A renderer switched off while seen has left every view.
    if (renderer.visible_) {
        renderer.visible_ = false;
        // Delivered at the end of the next build. A renderer removed and added again before then,
        // and still in view, yields this notice followed by a visible one, in that order.
        transitions_.push_back({WeakRef<GameObject>(&renderer.gameObject()), false});
    }
}

void RenderService::Add(Camera& camera) {
    Insert(cameras_, camera);
}

void RenderService::Remove(Camera& camera) {
    Erase(cameras_, camera);
}

void RenderService::Add(Light& light) {
    Insert(lights_, light);
}

void RenderService::Remove(Light& light) {
    Erase(lights_, light);
}

void RenderService::BuildScene(RenderFrame& frame) {
    // The loops below dereference entries without a null check, so the holes must be closed first.
    Compact(renderers_);
    Compact(cameras_);
    Compact(lights_);
    const RenderSettings& settings = world_.Service<RenderSettings>();

    // By depth, ties in registration order. An insertion sort: stable like std::stable_sort, but
    // with no buffer to allocate for the few cameras a scene has.
    sortedCameras_.assign(cameras_.items.begin(), cameras_.items.end());
    for (size_t i = 1; i < sortedCameras_.size(); ++i)
        for (size_t j = i; j > 0 && sortedCameras_[j]->depth < sortedCameras_[j - 1]->depth; --j)
            std::swap(sortedCameras_[j], sortedCameras_[j - 1]);
    for (Camera* c : sortedCameras_) {
        CameraView& view = frame.cameras.emplace_back();
        view.view = c->worldToCameraMatrix();
        view.projection = c->projectionMatrix();
        view.position = c->transform().position();
        view.viewport = c->rect;
        view.clear = c->clearFlags;
        view.background = c->backgroundColor;
        view.skyTop = settings.skyTop;
        view.skyHorizon = settings.skyHorizon;
        view.cullingMask = c->cullingMask;
        view.depth = c->depth;
        view.overCanvases = c->drawOverCanvases;
    }
    // Needs the camera views just filled in, and must come before WriteDraws, which tests records
    // against the gathered frustums.
    camerasMoved_ = GatherCulling(frame);

    frame.light = DirectionalLight{};
    frame.light.ambient = settings.ambientLight;
    frame.light.intensity = 0;  // no light: ambient only
    // Only the earliest registered light is used. One that is removed and added again goes to the
    // back, so another may take its place.
    if (!lights_.items.empty()) {
        const Light& light = *lights_.items.front();
        frame.light.direction = light.transform().forward();
        frame.light.color = light.color;
        frame.light.intensity = light.intensity;
    }

    frame.fog.enabled = settings.fog;
    frame.fog.color = settings.fogColor;
    frame.fog.start = settings.fogStartDistance;
    frame.fog.end = settings.fogEndDistance;
    frame.fog.mode = settings.fogMode;
    frame.fog.density = settings.fogDensity;

    // Records can be kept only in the same frame object with the draw count the last build left.
    // Otherwise a new layout number makes every KeptRecords test fail. The first build always
    // lands here, as no frame has been built yet.
    if (&frame != builtFrame_ || frame.draws.size() != builtDraws_)
        layout_ = NextLayout();
    // Each renderer's objects are asked for a few renderers before they are read.
    constexpr size_t kAhead = 6;
    size_t drawn = 0;
    std::vector<Source>& sources = renderers_.items;
    const size_t count = sources.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count)
            Prefetch(sources[i + kAhead]);
        // Half way there the renderer is near: its material slots can be asked for too.
        if (i + kAhead / 2 < count) {
            const Source& near = sources[i + kAhead / 2];
            __builtin_prefetch(near.renderer->slots_.data());
            if (const Transform* parent = near.transform->parent())
                parent->Prefetch();
        }
        // And the next one's first material, once its slots are near.
        if (i + 1 < count && !sources[i + 1].renderer->slots_.empty())
            __builtin_prefetch(sources[i + 1].renderer->slots_.front().material.get());
        // The returned position is where the next renderer's records start, which keeps the draws
        // packed without gaps.
        drawn = WriteDraws(sources[i], frame, drawn);
    }
    // Cuts what is left of a longer previous build: with 10 old records and 7 written now, the
    // last 3 go.
    frame.draws.erase(frame.draws.begin() + static_cast<std::ptrdiff_t>(drawn), frame.draws.end());
    builtFrame_ = &frame;
    builtDraws_ = drawn;
    // Receivers can change the registries, so they are called only once nothing here is still
    // iterating over them.
    DeliverTransitions();
}

uint64_t RenderService::NextLayout() {
    // Process-wide, so that records of one service are never taken for another's.
    static uint64_t next = 0;
    // The first number handed out is 1, which leaves 0 free to mean that a renderer has no
    // records.
    return ++next;
}

bool RenderService::GatherCulling(const RenderFrame& frame) {
    // Swapping keeps the storage of both lists for reuse and leaves the last build's values to
    // compare with.
    builtCulling_.swap(culling_);
    culling_.clear();
    for (const CameraView& view : frame.cameras)
        culling_.push_back({Frustum::FromMatrix(view.projection * view.view), view.cullingMask});
    // Order, number, frustum and mask all take part, so adding a camera or changing its mask
    // counts as a move just as turning it does.
    return culling_ != builtCulling_;
}

inline const MeshFilter* RenderService::FilterOf(Source& source) {
    // The weak reference answers whether the filter still exists; the plain pointer beside it is
    // the typed form, read only after that check. With no filter found, both become null and the
    // search runs again next build.
    if (source.filter.Get())
        return source.filterPtr;
    const MeshFilter* filter = source.object->GetComponent<MeshFilter>();
    source.filter = const_cast<MeshFilter*>(filter);
    source.filterPtr = filter;
    return filter;
}

inline void RenderService::Prefetch(const Source& source) {
    const Renderer& renderer = *source.renderer;
    __builtin_prefetch(&renderer.slots_);
    __builtin_prefetch(&renderer.drawn_);
    source.transform->Prefetch();
    source.object->PrefetchLayer();
    __builtin_prefetch(source.filter.token().get());
    if (source.filterPtr)
        __builtin_prefetch(&source.filterPtr->mesh());
}

size_t RenderService::WriteDraws(Source& source, RenderFrame& frame, size_t next) {
    Renderer& renderer = *source.renderer;
    const MeshFilter* filter = FilterOf(source);
    const MeshData* mesh = filter ? filter->mesh().get() : nullptr;
    size_t count = 0;
    // One record per submesh, but no more than there are material slots, and a mesh without
    // submeshes counts as one. 3 submeshes with 2 slots give 2 records; no submeshes with 4 slots
    // give 1; no mesh or no slots give 0.
    if (mesh && !renderer.slots_.empty())
        count = std::min(std::max<size_t>(1, mesh->subMeshes.size()), renderer.slots_.size());

    bool cull = true;
    Renderer::Drawn& drawn = renderer.drawn_;
    if (KeptRecords(renderer, frame, mesh, count, next)) {
        // Renderers before this one went: its records move down to where they belong now.
        auto records = frame.draws.begin();
        if (drawn.start != next)
            std::move(records + static_cast<std::ptrdiff_t>(drawn.start),
                      records + static_cast<std::ptrdiff_t>(drawn.start + count),
                      records + static_cast<std::ptrdiff_t>(next));
        // UpdateRecords stands first because it must run even when the cameras moved; with the
        // operands swapped, the short circuit would leave the records stale. Kept records
        // numbering zero mean the renderer was not visible before either, so nothing needs
        // culling.
        cull =
            count > 0 && (UpdateRecords(source, *filter, frame.draws.data() + next, count) || camerasMoved_);
    } else if (count > 0) {
        // The list only grows here; the surplus is cut after the last renderer. Growing may move
        // the storage, so the record pointer is taken afterwards.
        if (frame.draws.size() < next + count)
            frame.draws.resize(next + count);
        WriteRecords(source, *filter, frame.draws.data() + next, count);
    }
    drawn.layout = layout_;
    drawn.start = next;
    drawn.count = count;

    bool seen = renderer.visible_;
    // One record answers for the whole renderer, since its records share the bounding sphere and
    // layer. The count is tested first because there may be no record at this position.
    if (cull)
        seen = count > 0 && Seen(frame.draws[next]);
    if (seen != renderer.visible_) {
        renderer.visible_ = seen;
        transitions_.push_back({WeakRef<GameObject>(&renderer.gameObject()), seen});
    }
    return next + count;
}

inline bool RenderService::KeptRecords(const Renderer& renderer, const RenderFrame& frame,
                                       const MeshData* mesh, size_t count, size_t next) const {
    // Everything below `next` has been written in this build; records above it are as the last
    // build left them, in the same order as their renderers.
    const Renderer::Drawn& drawn = renderer.drawn_;
    // A start below next means earlier renderers have already written over these records. If A
    // grows from 1 record to 2, B's old start of 1 is below next = 2, so B is written afresh at 2.
    if (drawn.layout != layout_ || drawn.count != count || drawn.start < next)
        return false;
    // With no records the start may lie at the end of the list, so the count is tested before
    // indexing.
    return count == 0 || frame.draws[drawn.start].mesh.get() == mesh;
}

void RenderService::WriteRecords(const Source& source, const MeshFilter& filter, DrawItem* first,
                                 size_t count) {
    Renderer& renderer = *source.renderer;
    const MeshData& data = *filter.mesh();
    const Transform& transform = *source.transform;
    int layer = source.object->layer();
    // Remembered together with the placement written below, so that UpdateRecords can tell later
    // whether the transform has changed since.
    renderer.drawn_.transformChanges = transform.changeCount();
    for (size_t i = 0; i < count; ++i) {
        // A handle assigned the pointer it already holds is left alone.
        DrawItem& item = first[i];
        item.mesh = filter.mesh();
        // The record may have belonged to another renderer, so its old matrix says nothing about
        // the radius and both are worked out anew.
        WritePlacement(transform, filter, item, false);
        // For the same reason the version remembered for this slot no longer describes the
        // record's named properties and is dropped.
        renderer.slots_[i].drawnVersion = 0;
        WriteMaterial(renderer.slots_[i].material.get(), renderer.slots_[i].drawnVersion, item.material);
        item.layer = layer;
        item.indexStart = data.subMeshes.empty() ? 0 : data.subMeshes[i].indexStart;
        item.indexCount = data.subMeshes.empty() ? 0 : data.subMeshes[i].indexCount;
        item.sortingOrder = renderer.sortingOrder;
    }
}

inline bool RenderService::UpdateRecords(const Source& source, const MeshFilter& filter, DrawItem* first,
                                         size_t count) {
    Renderer& renderer = *source.renderer;
    bool moved = false;
    const Transform& transform = *source.transform;
    uint32_t changes = transform.changeCount();
    if (changes != renderer.drawn_.transformChanges) {
        renderer.drawn_.transformChanges = changes;
        // Placement is computed once for the first record and copied to the rest, which keeps the
        // sphere identical across submeshes, as the visibility test relies on.
        WritePlacement(transform, filter, first[0], true);
        for (size_t i = 1; i < count; ++i) {
            first[i].world = first[0].world;
            first[i].boundsCenter = first[0].boundsCenter;
            first[i].boundsRadius = first[0].boundsRadius;
        }
        moved = true;
    }
    int layer = source.object->layer();
    for (size_t i = 0; i < count; ++i) {
        DrawItem& item = first[i];
        WriteMaterial(renderer.slots_[i].material.get(), renderer.slots_[i].drawnVersion, item.material);
        // Camera masks are matched against the layer, so a new layer calls for culling again even
        // when nothing moved. Sorting order has no such effect.
        moved |= item.layer != layer;
        item.layer = layer;
        item.sortingOrder = renderer.sortingOrder;
    }
    return moved;
}

inline void RenderService::WritePlacement(const Transform& transform, const MeshFilter& filter,
                                          DrawItem& item, bool kept) {
    const Matrix4x4& world = transform.localToWorldMatrix();
    // A move that leaves rotation and scale as they were (the usual one) keeps the radius.
    bool sameRadius = kept && std::memcmp(item.world.m, world.m, sizeof(float) * 12) == 0;
    // Replaced only after the comparison above has read the old matrix. That comparison covers the
    // first 12 floats, the three axes; the translation sits in the last four and is left out.
    item.world = world;
    item.boundsCenter = world.MultiplyPoint3x4(filter.localBoundsCenter());
    // The largest scale keeps the sphere around the mesh under uneven scaling: a local radius of
    // 0.5 under scale (1, 3, 2) becomes 1.5.
    if (!sameRadius)
        item.boundsRadius = filter.localBoundsRadius() * MaxScale(world);
}

inline void RenderService::WriteMaterial(const Material* m, uint64_t& drawnVersion, MaterialParams& params) {
    // An empty slot has a version of its own, so a material that is taken away resets the record
    // to defaults once and is then skipped while the slot stays empty.
    uint64_t version = m ? m->version() : Renderer::kNoMaterial;
    if (version == drawnVersion) {
        // The named properties are as they were; the fixed fields are plain values, read anew.
        if (m)
            m->WriteFixedParams(params);
        return;
    }
    drawnVersion = version;
    if (m)
        m->WriteParams(params);
    else
        params = MaterialParams{};
}

inline bool RenderService::Seen(const DrawItem& item) const {
    // culling_ holds the frame's cameras in order, with their masks.
    for (const CameraCulling& camera : culling_)
        if (CameraDraws(camera.mask, camera.frustum, item))
            return true;
    // Reached as well when there are no cameras, so without one every renderer counts as out of
    // view.
    return false;
}

void RenderService::DeliverTransitions() {
    // Receivers may switch renderers off or destroy objects; work on a copy of the queue and hold
    // every receiver weakly.
    delivering_.swap(transitions_);
    transitions_.clear();
    for (const Transition& t : delivering_) {
        GameObject* object = t.object.Get();
        if (!object || object->IsDestroyRequested())
            continue;
        // Receivers are collected before the first call because a callback may add or remove
        // components of the object being walked.
        receivers_.clear();
        for (const auto& component : object->components())
            if (auto* b = dynamic_cast<Behaviour*>(component.get()))
                receivers_.emplace_back(b);
        for (const WeakRef<Behaviour>& ref : receivers_) {
            Behaviour* b = ref.Get();
            // Tested right before each call, as an earlier receiver may have disabled or destroyed
            // this one.
            if (!b || !b->isActiveAndEnabled())
                continue;
            if (t.visible)
                b->OnBecameVisible();
            else
                b->OnBecameInvisible();
        }
    }
    delivering_.clear();
}

}  // namespace engine
