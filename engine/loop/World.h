// The world: every scene and object, the behaviours' messages and the frame. One frame runs the
// phases of FramePhase in order; subsystems (physics, tasks, tweens, rendering, asset loading) plug
// into a phase with a hook and are reached as services of the world.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/platform/Backend.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// The frame, in order. Keep docs/architecture.md in step with this list.
enum class FramePhase {
    Input,       // 1. sample touch 0 and the canvas pointer
    AssetLoads,  // 2. finished loads complete; their objects get Awake and OnEnable now
    Start,       // 3. Start for enabled behaviours not yet started (run by the world)
    FixedStep,   // 4. per fixed step, after every FixedUpdate: integrate, triggers
    Update,      // 5. Update by kind (run by the world); hooks here run after every Update
    Routines,    // 6. routines waiting for the next frame or for seconds
    Tasks,       // 7. async tasks whose waits are over
    Tweens,      // 8. advance tweens
    LateUpdate,  // 9. LateUpdate (run by the world); hooks run after it
    Render,      // 10. build and present the picture
    EndOfFrame,  // 11. end-of-frame waits, then deferred destroys (run by the world)
};

class World {
public:
    explicit World(IWindowBackend* window = nullptr, IAudioBackend* audio = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose frame runs now, or the most recently created one.
    static World* Current();

    // Runs one frame that lasted `realDeltaSeconds` of wall-clock time.
    void Step(float realDeltaSeconds);
    bool InFrame() const { return inFrame_; }
    FramePhase phase() const { return phase_; }

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    IWindowBackend* window() const { return window_; }
    IAudioBackend* audio() const { return audio_; }

    // Scenes.
    Scene& CreateScene(std::string name, int buildIndex = -1);
    Scene* FindScene(std::string_view name) const;
    Scene& activeScene() const { return *activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
    // Destroys every object of the scene at the end of this frame and forgets it.
    void UnloadScene(Scene& scene);
    // The scene of objects kept alive across scene loads.
    Scene& persistentScene() const { return *persistentScene_; }
    void DontDestroyOnLoad(GameObject& root);
    std::vector<Scene*> scenes() const;
    // Whether `scene` is one of scenes(), without making the list.
    bool IsListedScene(const Scene* scene) const;

    // Objects.
    GameObject& CreateGameObject(std::string name, Scene* scene = nullptr);
    // Destroys at the end of this frame; weak handles read absent from then on.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys now (outside message delivery only: tests and teardown).
    void DestroyImmediate(GameObject& object);

    // Sends application pause to every active behaviour.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }

    // Phase hooks: run in ascending `order`, then registration order.
    using Hook = std::function<void()>;
    int AddHook(FramePhase phase, Hook hook, int order = 0);
    void RemoveHook(int id);

    // One instance of T per world, made on first use as T(World&), destroyed with the world in
    // reverse order of creation.
    template <class T>
    T& Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end())
            return *static_cast<T*>(it->second.get());
        auto owned = std::make_shared<T>(*this);
        T& ref = *owned;
        services_.emplace(std::type_index(typeid(T)), owned);
        serviceOrder_.push_back(owned);
        return ref;
    }
    template <class T>
    T* FindService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Called when a behaviour receives OnDisable or is destroyed (routines stop on it).
    using BehaviourListener = std::function<void(Behaviour&)>;
    int AddDisableListener(BehaviourListener listener);
    void RemoveDisableListener(int id);

    size_t behaviourCount() const { return liveBehaviours_; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Scene;

    static constexpr uint8_t kFixedUpdateMask = 1, kUpdateMask = 2, kLateUpdateMask = 4,
                             kAllFrameMessagesMask = 0xFF;
    struct Entry {
        int order;
        uint64_t sequence;
        Behaviour* behaviour;  // null once removed; compacted after the phase
    };
    // Enabled behaviours by update order, then creation order. Entries added while a list is
    // walked wait in `pending` and removed ones leave holes, until the walk is over.
    struct UpdateList {
        std::vector<Entry> entries;
        std::vector<Entry> pending;
        size_t holes = 0;
        void Add(const Entry& e, bool iterating);
        void Remove(const Behaviour& b, int order, uint64_t sequence);
        void Merge();
    };
    // The list of every enabled behaviour, then one per frame message with only the behaviours
    // that take it, so that a frame touches only what updates.
    static constexpr size_t kAllList = 0, kFixedUpdateList = 1, kUpdateList = 2, kLateUpdateList = 3,
                            kListCount = 4;
    struct HookEntry {
        int id;
        int order;
        Hook hook;
    };

    void RegisterEnabled(Behaviour& b);
    void UnregisterEnabled(Behaviour& b);
    // An enabled behaviour asked for other frame messages: it moves between the lists.
    void FrameMessagesChanged(Behaviour& b, uint8_t previous);
    void NotifyDisabled(Behaviour& b);
    uint64_t NextSequence() { return ++sequence_; }
    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunFixedSteps();
    template <class Fn>
    void ForEachUpdating(size_t list, uint8_t message, Fn&& fn);
    void MergePending();
    void FlushDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void SendDestroyMessages(GameObject& object);

    IWindowBackend* window_;
    IAudioBackend* audio_;
    TimeState time_;
    FramePhase phase_ = FramePhase::Input;
    bool inFrame_ = false;
    bool iterating_ = false;
    bool applicationPaused_ = false;
    uint64_t sequence_ = 0;
    size_t liveBehaviours_ = 0;
    double fixedAccumulator_ = 0;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* persistentScene_ = nullptr;
    Scene* activeScene_ = nullptr;
    std::vector<Scene*> unloading_;

    UpdateList lists_[kListCount];
    std::vector<WeakRef<Behaviour>> pendingStart_;
    std::vector<WeakRef<Object>> pendingDestroy_;

    std::vector<std::vector<HookEntry>> hooks_;
    std::vector<std::pair<FramePhase, HookEntry>> pendingHooks_;
    int runningHooks_ = -1;
    int nextHookId_ = 0;
    std::vector<std::pair<int, BehaviourListener>> disableListeners_;
    int nextListenerId_ = 0;

    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;
    World* previousCurrent_ = nullptr;
};

}  // namespace engine
