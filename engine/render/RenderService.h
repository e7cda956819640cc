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
class Renderer;
class World;

class RenderService {
public:
    explicit RenderService(World& world);
    ~RenderService();
    RenderService(const RenderService&) = delete;
    RenderService& operator=(const RenderService&) = delete;

    // Fills cameras, light and fog of `frame` (which the Clear hook has emptied) and brings its
    // draws up to date: the draws of the last build are kept and rewritten in place, one record
    // per renderer and material slot in registration order, so that a steady scene copies no mesh
    // or texture handle.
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
    // Registration order is kept (removal leaves a hole, compacted before the next build) so that
    // the frame lists things in a reproducible order.
    template <class T>
    struct Registry {
        std::vector<T*> items;
        size_t holes = 0;
    };
    template <class T>
    static void Insert(Registry<T>& registry, T& item);
    template <class T>
    static void Erase(Registry<T>& registry, T& item);
    template <class T>
    static void Compact(Registry<T>& registry);
    struct Transition {
        WeakRef<GameObject> object;
        bool visible;
    };

    // Writes the records of `renderer` from position `next` of the frame's draws; the position
    // after them.
    size_t WriteDraws(Renderer& renderer, RenderFrame& frame, size_t next);
    void DeliverTransitions();

    World& world_;
    int hook_ = 0;
    Registry<Renderer> renderers_;
    Registry<Camera> cameras_;
    Registry<Light> lights_;

    // Scratch kept between frames so that building allocates nothing once warm.
    std::vector<Camera*> sortedCameras_;
    std::vector<Frustum> frusta_;
    std::vector<Transition> transitions_;
    std::vector<Transition> delivering_;
    std::vector<WeakRef<class Behaviour>> receivers_;
};

}  // namespace engine
