#include "engine/render/RenderService.h"

#include <algorithm>

#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layers.h"

namespace engine {

namespace {

// Largest axis scale of a world matrix, so that a sphere stays around a scaled mesh.
float MaxScale(const Matrix4x4& m) {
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
            if (builder.sceneEnabled())
                BuildScene(builder.frame());
            else
                builder.frame().draws.clear();
        },
        RenderOrder::Scene);
}

RenderService::~RenderService() {
    world_.RemoveHook(hook_);
    for (Renderer* r : renderers_.items)
        if (r)
            r->registryIndex_ = -1;
    for (Camera* c : cameras_.items)
        if (c)
            c->registryIndex_ = -1;
    for (Light* l : lights_.items)
        if (l)
            l->registryIndex_ = -1;
}

template <class T>
void RenderService::Insert(Registry<T>& registry, T& item) {
    if (item.registryIndex_ >= 0)
        return;
    item.registryIndex_ = static_cast<int>(registry.items.size());
    registry.items.push_back(&item);
}

template <class T>
void RenderService::Erase(Registry<T>& registry, T& item) {
    int i = item.registryIndex_;
    if (i < 0 || static_cast<size_t>(i) >= registry.items.size() ||
        registry.items[static_cast<size_t>(i)] != &item)
        return;
    registry.items[static_cast<size_t>(i)] = nullptr;
    item.registryIndex_ = -1;
    ++registry.holes;
}

template <class T>
void RenderService::Compact(Registry<T>& registry) {
    if (registry.holes == 0)
        return;
    size_t out = 0;
    for (T* item : registry.items) {
        if (!item)
            continue;
        item->registryIndex_ = static_cast<int>(out);
        registry.items[out++] = item;
    }
    registry.items.resize(out);
    registry.holes = 0;
}

void RenderService::Add(Renderer& renderer) {
    Insert(renderers_, renderer);
}

void RenderService::Remove(Renderer& renderer) {
    Erase(renderers_, renderer);
    // A renderer switched off while seen has left every view.
    if (renderer.visible_) {
        renderer.visible_ = false;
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
    frusta_.clear();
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
        frusta_.push_back(Frustum::FromMatrix(view.projection * view.view));
    }

    frame.light = DirectionalLight{};
    frame.light.ambient = settings.ambientLight;
    frame.light.intensity = 0;  // no light: ambient only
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

    size_t drawn = 0;
    for (Renderer* r : renderers_.items)
        drawn = WriteDraws(*r, frame, drawn);
    frame.draws.erase(frame.draws.begin() + static_cast<std::ptrdiff_t>(drawn), frame.draws.end());
    DeliverTransitions();
}

size_t RenderService::WriteDraws(Renderer& renderer, RenderFrame& frame, size_t next) {
    const MeshFilter* filter = renderer.CachedMeshFilter();
    const MeshPtr* mesh = filter ? &filter->mesh() : nullptr;
    bool seen = false;
    size_t first = next;
    if (mesh && *mesh && !renderer.slots_.empty()) {
        const Matrix4x4& world = renderer.transform().localToWorldMatrix();
        Vector3 center = world.MultiplyPoint3x4(filter->localBoundsCenter());
        float radius = filter->localBoundsRadius() * MaxScale(world);
        int layer = renderer.gameObject().layer();

        const MeshData& data = **mesh;
        size_t subMeshes = std::max<size_t>(1, data.subMeshes.size());
        size_t count = std::min(subMeshes, renderer.slots_.size());
        for (size_t i = 0; i < count; ++i) {
            // The record of this slot from the last frame, rewritten in place: a handle assigned
            // the pointer it already holds is left alone, so a steady scene copies none.
            DrawItem& item = next < frame.draws.size() ? frame.draws[next] : frame.draws.emplace_back();
            ++next;
            item.mesh = *mesh;
            item.world = world;
            if (const MaterialPtr& m = renderer.slots_[i].material)
                m->WriteParams(item.material);
            else
                item.material = MaterialParams{};
            item.layer = layer;
            item.indexStart = data.subMeshes.empty() ? 0 : data.subMeshes[i].indexStart;
            item.indexCount = data.subMeshes.empty() ? 0 : data.subMeshes[i].indexCount;
            item.sortingOrder = renderer.sortingOrder;
            item.boundsCenter = center;
            item.boundsRadius = radius;
        }
        for (size_t c = 0; c < frame.cameras.size() && !seen && count > 0; ++c)
            seen = CameraDraws(frame.cameras[c], frusta_[c], frame.draws[first]);
    }
    if (seen != renderer.visible_) {
        renderer.visible_ = seen;
        transitions_.push_back({WeakRef<GameObject>(&renderer.gameObject()), seen});
    }
    return next;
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
        receivers_.clear();
        for (const auto& component : object->components())
            if (auto* b = dynamic_cast<Behaviour*>(component.get()))
                receivers_.emplace_back(b);
        for (const WeakRef<Behaviour>& ref : receivers_) {
            Behaviour* b = ref.Get();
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
