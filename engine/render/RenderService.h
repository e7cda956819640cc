// Turns the world's cameras, renderers and light into the scene part of the frame, in the Render
// phase at RenderOrder::Scene, and tells an object's behaviours when its renderer comes into or
// goes out of every camera's view (OnBecameVisible / OnBecameInvisible, after the frame is built).
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Camera;
class GameObject;
class Light;
class Material;
class MeshFilter;
class Renderer;
class Transform;
class World;

class RenderService {
public:
    explicit RenderService(World& world);
    ~RenderService();
    RenderService(const RenderService&) = delete;
    RenderService& operator=(const RenderService&) = delete;

    // Fills cameras, light and fog of `frame` (which the Clear hook has emptied) and brings its
    // draws up to date: one record per renderer and material slot in registration order. The
    // records of the last build are kept, and a renderer's are rewritten only where something they
    // are made from changed (its transform, mesh, materials, layer or sorting order), moved down
    // whole when renderers before them went. Whether a camera sees a renderer is worked out again
    // only when the renderer or a camera moved.
    void BuildScene(RenderFrame& frame);

    // Enabled components on active objects register themselves (OnEnable / OnDisable).
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);

    size_t rendererCount() const { return renderers_.items.size() - renderers_.holes; }

private:
    // Registration order is kept (removal leaves an empty entry, compacted before the next build)
    // so that the frame lists things in a reproducible order. An entry is the item itself or, for
    // renderers, what the build reads of it (Source).
    template <class T, class Entry = T*>
    struct Registry {
        std::vector<Entry> items;
        size_t holes = 0;
    };
    template <class T>
    static T* ItemOf(T* entry) {
        return entry;
    }
    template <class T>
    static T* EntryFor(T& item) {
        return &item;
    }
    template <class T, class Entry>
    static void Insert(Registry<T, Entry>& registry, T& item);
    template <class T, class Entry>
    static void Erase(Registry<T, Entry>& registry, T& item);
    template <class T, class Entry>
    static void Compact(Registry<T, Entry>& registry);
    struct Transition {
        WeakRef<GameObject> object;
        bool visible;
    };

    // What the build reads of a registered renderer, found once: its object, transform and mesh
    // filter sit apart on the heap, and a build that walks the renderers in order asks for them a
    // few renderers ahead instead of waiting on each in turn. The renderers' registry entry; the
    // object and transform are the renderer's for its whole life.
    struct Source {
        Renderer* renderer = nullptr;
        const GameObject* object = nullptr;
        const Transform* transform = nullptr;
        WeakRef<Object> filter;  // the mesh filter beside the renderer, looked for again once gone
        const MeshFilter* filterPtr = nullptr;
    };
    static Renderer* ItemOf(const Source& entry) { return entry.renderer; }
    static Source EntryFor(Renderer& renderer);
    // The mesh filter beside the renderer (searched for only while there is none).
    static const MeshFilter* FilterOf(Source& source);
    // Asks the memory of what the build will read of `source` to be brought near.
    static void Prefetch(const Source& source);

    // Brings the records of the renderer of `source` up to date at position `next` of the frame's
    // draws and notes whether it is seen; the position after them.
    size_t WriteDraws(Source& source, RenderFrame& frame, size_t next);
    // Whether the renderer's records kept from the last build are still whole and of its mesh,
    // `count` of them from position `next` on or above it.
    bool KeptRecords(const Renderer& renderer, const RenderFrame& frame, const MeshData* mesh, size_t count,
                     size_t next) const;
    // Every field of `count` records from `first`.
    void WriteRecords(const Source& source, const MeshFilter& filter, DrawItem* first, size_t count);
    // Kept records brought up to date with the renderer; whether what culls them changed.
    bool UpdateRecords(const Source& source, const MeshFilter& filter, DrawItem* first, size_t count);
    // The world matrix and bounding sphere; a `kept` record (of the same mesh) keeps its radius
    // while rotation and scale stay as they were.
    static void WritePlacement(const Transform& transform, const MeshFilter& filter, DrawItem& item,
                               bool kept);
    // The values of `material` over `params`, the named ones only when its version is not
    // `drawnVersion` (which it becomes).
    static void WriteMaterial(const Material* material, uint64_t& drawnVersion, MaterialParams& params);
    bool Seen(const DrawItem& item) const;
    void DeliverTransitions();
    // Cameras in depth order as culling sees them; whether they differ from the last build's.
    bool GatherCulling(const RenderFrame& frame);
    static uint64_t NextLayout();

    World& world_;
    int hook_ = 0;
    Registry<Renderer, Source> renderers_;
    Registry<Camera> cameras_;
    Registry<Light> lights_;

    // The records of `layout_` were written into `builtFrame_`'s draws, `builtDraws_` of them; a
    // frame that holds anything else has every record written afresh (under a new layout).
    uint64_t layout_ = NextLayout();
    const RenderFrame* builtFrame_ = nullptr;
    size_t builtDraws_ = 0;

    // Scratch kept between frames so that building allocates nothing once warm.
    std::vector<Camera*> sortedCameras_;
    struct CameraCulling {
        Frustum frustum;
        uint32_t mask = 0;
        bool operator==(const CameraCulling&) const = default;
    };
    std::vector<CameraCulling> culling_;
    std::vector<CameraCulling> builtCulling_;
    bool camerasMoved_ = true;
    std::vector<Transition> transitions_;
    std::vector<Transition> delivering_;
    std::vector<WeakRef<class Behaviour>> receivers_;
};

}  // namespace engine
