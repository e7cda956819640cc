/*
 * Runs the frame: Step advances the clock, then calls hooks and behaviours phase by phase, from
 * input through starts, fixed steps and updates to the end of the frame. The world also owns the
 * scenes, and through them the objects. Callbacks may change what is being walked, so changes are
 * parked: added entries wait in pending lists, removed ones leave empty slots, and Destroy
 * requests made in a frame wait for FlushDestroys at its end. Outside a frame, Destroy acts at
 * once.
 */
#include "engine/loop/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
World* g_current = nullptr;
constexpr size_t kPhaseCount = static_cast<size_t>(FramePhase::EndOfFrame) + 1;

// Lower order first; equal orders fall back to the sequence number, which gives the lists a fixed
// order and lets an entry be found by binary search.
bool EntryLess(int order, uint64_t sequence, int otherOrder, uint64_t otherSequence) {
    return order != otherOrder ? order < otherOrder : sequence < otherSequence;
}
}  // namespace

World::World(IWindowBackend* window, IAudioBackend* audio)
    : window_(window), audio_(audio), hooks_(kPhaseCount) {
    // Remembered so that the destructor can hand the current role back when worlds are nested.
    previousCurrent_ = g_current;
    g_current = this;
    persistentScene_ = &CreateScene("DontDestroyOnLoad");
    activeScene_ = &CreateScene("Untitled", -1);
}

World::~World() {
    World* saved = g_current;
    // Teardown code that asks for the current world or its time must get this one, even if another
    // world is current.
    g_current = this;
    // Objects first (their OnDisable / OnDestroy may still talk to services), then services.
    for (auto& scene : scenes_) {
        // The list is read afresh each time, because destroy messages may add or remove roots.
        while (!scene->roots_.empty())
            DestroyNow(*scene->roots_.back());
    }
    scenes_.clear();
    // Services such as Input call RemoveHook in their destructors, so they must go while the hook
    // lists still exist.
    services_.clear();
    // Taken from the back one by one; clear() would promise no order.
    while (!serviceOrder_.empty())
        serviceOrder_.pop_back();
    // If another world was current, it stays so.
    g_current = saved == this ? previousCurrent_ : saved;
}

World* World::Current() {
    return g_current;
}

Scene& World::CreateScene(std::string name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
    return *scenes_.back();
}

// The first loaded match in creation order wins. Unlike scenes(), this does not leave out the
// persistent scene.
Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->loaded_ && s->name_ == name)
            return s.get();
    return nullptr;
}

std::vector<Scene*> World::scenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_)
        if (s->loaded_ && s.get() != persistentScene_)
            out.push_back(s.get());
    return out;
}

// Compares addresses before it reads anything, so a pointer to a scene that has since been deleted
// can be asked about.
bool World::IsListedScene(const Scene* scene) const {
    for (const auto& s : scenes_)
        if (s.get() == scene)
            return s->loaded_ && scene != persistentScene_;
    return false;
}

// Works in two stages: the roots are destroyed and the scene marked as unloaded here, and
// FlushDestroys later deletes the scene itself. Outside a frame both happen before the return, so
// the reference is then dead. The persistent scene can not be unloaded.
void World::UnloadScene(Scene& scene) {
    if (&scene == persistentScene_ || !scene.loaded_)
        return;
    // Outside a frame Destroy deletes at once, which would shrink the list under the walk.
    std::vector<GameObject*> roots;
    for (const auto& root : scene.roots_)
        roots.push_back(root.get());
    for (GameObject* root : roots)
        Destroy(*root);
    // Must come before the search for a new active scene, or this one could be picked again.
    scene.loaded_ = false;
    unloading_.push_back(&scene);
    if (activeScene_ == &scene) {
        activeScene_ = nullptr;
        // There is no break, so the most recently created of the loaded scenes becomes active. An
        // empty one is made if none is left, because CreateGameObject relies on an active scene.
        for (const auto& s : scenes_)
            if (s->loaded_ && s.get() != persistentScene_)
                activeScene_ = s.get();
        if (!activeScene_)
            activeScene_ = &CreateScene("Untitled", -1);
    }
    if (!inFrame_)
        FlushDestroys();
}

void World::DontDestroyOnLoad(GameObject& root) {
    if (root.parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects ('{0}').", root.name());
        return;
    }
    if (root.scene_ == persistentScene_)
        return;
    auto& list = root.scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &root) {
            // Ownership is taken out before the erase, which would otherwise delete the object.
            auto owned = std::move(*it);
            list.erase(it);
            root.SetSceneRecursively(persistentScene_);
            persistentScene_->roots_.push_back(std::move(owned));
            return;
        }
    }
}

GameObject& World::CreateGameObject(std::string name, Scene* scene) {
    Scene* target = scene ? scene : activeScene_;
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, target, std::move(name)));
    GameObject& object = *owned;
    target->roots_.push_back(std::move(owned));
    // An object made in a scene that is already unloaded stays inactive.
    object.UpdateActiveInHierarchy(target->loaded_);
    return object;
}

// Within a frame the object lives on until the end of Step, so references held by running code
// stay valid until then. A repeated request is dropped by the check on the mark.
void World::Destroy(GameObject& object) {
    if (object.IsDestroyRequested())
        return;
    object.MarkDestroyRequested();
    // Held weakly, since the object may die earlier, for example along with its parent.
    pendingDestroy_.emplace_back(&object);
    if (!inFrame_)
        FlushDestroys();
}

void World::Destroy(Component& component) {
    if (component.IsDestroyRequested())
        return;
    // Refused before the component is marked, so it stays fully usable.
    if (&component == &component.gameObject().transform()) {
        Log::Error("A transform can not be destroyed on its own ('{0}').", component.gameObject().name());
        return;
    }
    component.MarkDestroyRequested();
    pendingDestroy_.emplace_back(&component);
    if (!inFrame_)
        FlushDestroys();
}

// Deletes even in the middle of a frame, so the caller must not use the reference afterwards. An
// earlier Destroy request for the same object then finds its weak reference empty.
void World::DestroyImmediate(GameObject& object) {
    DestroyNow(object);
}

void World::FlushDestroys() {
    // Destroy messages may ask for more destroys; keep going until none are left.
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        std::vector<WeakRef<Object>> batch;
        // Swapped out so that requests made during the walk go into a fresh list instead of
        // growing this one.
        batch.swap(pendingDestroy_);
        for (auto& ref : batch) {
            Object* target = ref.Get();
            if (!target)
                continue;
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyComponentNow(*component);
            }
        }
    }
    for (Scene* scene : unloading_) {
        // Catches objects that were put into the scene after its unload was requested.
        while (!scene->roots_.empty())
            DestroyNow(*scene->roots_.back());
        auto it =
            std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; });
        if (it != scenes_.end())
            scenes_.erase(it);
    }
    unloading_.clear();
}

// Tells the whole subtree, parents before children, before any of it is freed, so handlers can
// still reach the objects around them. The flag keeps a nested destroy from sending the messages
// twice.
void World::SendDestroyMessages(GameObject& object) {
    if (object.destroyMessagesSent_)
        return;
    object.destroyMessagesSent_ = true;
    object.MarkDestroyRequested();
    object.activeInHierarchy_ = false;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        auto* b = dynamic_cast<Behaviour*>(&c);
        // Read before RefreshState, so that OnDestroy depends on whether the behaviour was awake
        // when the destroy began.
        bool wasAwake = b && b->awoken_;
        c.RefreshState(true);
        if (wasAwake)
            b->OnDestroy();
    }
    for (size_t i = 0; i < object.children_.size(); ++i)
        SendDestroyMessages(*object.children_[i]);
}

void World::DestroyNow(GameObject& object) {
    SendDestroyMessages(object);
    auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &object) {
            // Unlinked before it is deleted, so code run by the destructor does not meet a
            // half-destroyed object in the list. The iterator is dead after the erase, hence the
            // return.
            auto owned = std::move(*it);
            list.erase(it);
            owned.reset();
            return;
        }
    }
}

void World::DestroyComponentNow(Component& component) {
    GameObject& object = component.gameObject();
    auto* b = dynamic_cast<Behaviour*>(&component);
    bool wasAwake = b && b->awoken_;
    component.RefreshState(true);
    if (wasAwake)
        b->OnDestroy();
    auto& list = object.components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            // As in DestroyNow, the component leaves the list first; it is deleted as this scope
            // ends.
            auto owned = std::move(*it);
            list.erase(it);
            return;
        }
    }
}

void World::SetApplicationPaused(bool paused) {
    // Set before the messages, so handlers see the new value. They go to enabled, started
    // behaviours whatever frame messages those asked for, and are sent even if the value is
    // unchanged; Input checks for a change before it calls.
    applicationPaused_ = paused;
    ForEachUpdating(kAllList, kAllFrameMessagesMask,
                    [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

// Lower orders run first, and equal orders run as they were added, because upper_bound inserts
// behind its equals. Input at -100 thus runs before the gestures at 100, whichever was added
// first.
int World::AddHook(FramePhase phase, Hook hook, int order) {
    auto& list = hooks_[static_cast<size_t>(phase)];
    HookEntry entry{++nextHookId_, order, std::move(hook)};
    auto pos = std::upper_bound(list.begin(), list.end(), order,
                                [](int o, const HookEntry& e) { return o < e.order; });
    // Inserting into the list being run would shift entries under the index, so the hook waits and
    // first runs the next time its phase does.
    if (runningHooks_ == static_cast<int>(phase)) {
        pendingHooks_.emplace_back(phase, std::move(entry));
    } else {
        list.insert(pos, std::move(entry));
    }
    return nextHookId_;
}

void World::RemoveHook(int id) {
    for (auto& list : hooks_) {
        for (auto& e : list) {
            if (e.id == id) {
                // Emptied, not erased, so a running walk keeps its place; RunHooks sweeps the
                // entry out after the phase next runs.
                e.hook = nullptr;
                e.id = 0;
                return;
            }
        }
    }
    std::erase_if(pendingHooks_, [id](const auto& p) { return p.second.id == id; });
}

void World::RunHooks(FramePhase phase) {
    phase_ = phase;
    auto& list = hooks_[static_cast<size_t>(phase)];
    runningHooks_ = static_cast<int>(phase);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].hook)
            list[i].hook();
    // Reset before the merge: from here on the lists may be changed directly again.
    runningHooks_ = -1;
    std::erase_if(list, [](const HookEntry& e) { return !e.hook; });
    if (!pendingHooks_.empty()) {
        auto pending = std::move(pendingHooks_);
        pendingHooks_.clear();
        for (auto& [p, entry] : pending) {
            auto& target = hooks_[static_cast<size_t>(p)];
            auto pos = std::upper_bound(target.begin(), target.end(), entry.order,
                                        [](int o, const HookEntry& e) { return o < e.order; });
            target.insert(pos, std::move(entry));
        }
    }
}

int World::AddDisableListener(BehaviourListener listener) {
    disableListeners_.emplace_back(++nextListenerId_, std::move(listener));
    return nextListenerId_;
}

void World::RemoveDisableListener(int id) {
    std::erase_if(disableListeners_, [id](const auto& p) { return p.first == id; });
}

void World::NotifyDisabled(Behaviour& b) {
    for (size_t i = 0; i < disableListeners_.size(); ++i)
        disableListeners_[i].second(b);
}

// Keeps entries sorted by order and sequence. During a walk the entry is parked, since an insert
// would move the others and could reallocate the list.
void World::UpdateList::Add(const Entry& e, bool iterating) {
    if (iterating) {
        pending.push_back(e);
        return;
    }
    auto pos = std::lower_bound(entries.begin(), entries.end(), e, [](const Entry& a, const Entry& key) {
        return EntryLess(a.order, a.sequence, key.order, key.sequence);
    });
    // The same key is still present when a behaviour is disabled and enabled again before a merge.
    // Its slot is refilled, which also keeps a second add from making a duplicate.
    if (pos != entries.end() && pos->sequence == e.sequence && pos->order == e.order) {
        if (!pos->behaviour)
            --holes;
        pos->behaviour = e.behaviour;
        return;
    }
    entries.insert(pos, e);
}

// Finds the entry by its key, so a behaviour's UpdateOrder must not change while it is registered.
// An empty slot is left for Merge, which keeps the indices of a running walk valid.
void World::UpdateList::Remove(const Behaviour& b, int order, uint64_t sequence) {
    auto pos = std::lower_bound(entries.begin(), entries.end(), std::make_pair(order, sequence),
                                [](const Entry& e, const std::pair<int, uint64_t>& key) {
                                    return EntryLess(e.order, e.sequence, key.first, key.second);
                                });
    if (pos != entries.end() && pos->behaviour == &b) {
        pos->behaviour = nullptr;
        ++holes;
        return;
    }
    // Not in the sorted list, so it was added during this same walk and is still parked.
    std::erase_if(pending, [&b](const Entry& e) { return e.behaviour == &b; });
}

void World::UpdateList::Merge() {
    // Empty slots go first: a behaviour disabled and enabled again in one walk has both a slot and
    // a pending entry with the same key, and ends up with exactly one entry.
    if (holes > 0) {
        std::erase_if(entries, [](const Entry& e) { return e.behaviour == nullptr; });
        holes = 0;
    }
    if (pending.empty())
        return;
    for (const Entry& e : pending) {
        auto pos = std::lower_bound(entries.begin(), entries.end(), e, [](const Entry& a, const Entry& key) {
            return EntryLess(a.order, a.sequence, key.order, key.sequence);
        });
        entries.insert(pos, e);
    }
    pending.clear();
}

void World::RegisterEnabled(Behaviour& b) {
    ++liveBehaviours_;
    // Being disabled and enabled again before its Start can queue a behaviour twice; RunStarts
    // skips the second one because started_ is set by then.
    if (!b.started_)
        pendingStart_.emplace_back(&b);
    const Entry entry{b.UpdateOrder(), b.sequence_, &b};
    // iterating_ covers the whole world, so a walk over one list parks additions to the others
    // too.
    lists_[kAllList].Add(entry, iterating_);
    if (b.frameMessages_ & kFixedUpdateMask)
        lists_[kFixedUpdateList].Add(entry, iterating_);
    if (b.frameMessages_ & kUpdateMask)
        lists_[kUpdateList].Add(entry, iterating_);
    if (b.frameMessages_ & kLateUpdateMask)
        lists_[kLateUpdateList].Add(entry, iterating_);
}

void World::UnregisterEnabled(Behaviour& b) {
    --liveBehaviours_;
    const int order = b.UpdateOrder();
    lists_[kAllList].Remove(b, order, b.sequence_);
    if (b.frameMessages_ & kFixedUpdateMask)
        lists_[kFixedUpdateList].Remove(b, order, b.sequence_);
    if (b.frameMessages_ & kUpdateMask)
        lists_[kUpdateList].Remove(b, order, b.sequence_);
    if (b.frameMessages_ & kLateUpdateMask)
        lists_[kLateUpdateList].Remove(b, order, b.sequence_);
}

void World::FrameMessagesChanged(Behaviour& b, uint8_t previous) {
    const Entry entry{b.UpdateOrder(), b.sequence_, &b};
    const std::pair<uint8_t, size_t> messages[] = {
        {kFixedUpdateMask, kFixedUpdateList}, {kUpdateMask, kUpdateList}, {kLateUpdateMask, kLateUpdateList}};
    // Touches just the lists whose bit changed: going from Update to Update plus LateUpdate adds
    // to the late list and leaves the update list alone.
    for (const auto& [mask, list] : messages) {
        const bool had = previous & mask;
        const bool has = b.frameMessages_ & mask;
        if (had && !has)
            lists_[list].Remove(b, entry.order, entry.sequence);
        else if (has && !had)
            lists_[list].Add(entry, iterating_);
    }
}

void World::MergePending() {
    if (iterating_)
        return;
    // Most walks change nothing: look before calling.
    for (UpdateList& list : lists_)
        if (list.holes > 0 || !list.pending.empty())
            list.Merge();
}

// Calls fn on the started behaviours of one list in order. The vector keeps its size during the
// walk, because additions are parked and removals leave null, so the reference and the index stay
// valid. A behaviour disabled on the way is skipped at once; one enabled on the way is not visited
// in this walk.
template <class Fn>
void World::ForEachUpdating(size_t list, uint8_t message, Fn&& fn) {
    // Walks can nest, as when an Update pauses the application. The inner one restores the flag to
    // true, so merging waits for the outermost walk.
    bool wasIterating = iterating_;
    iterating_ = true;
    const std::vector<Entry>& entries = lists_[list].entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        Behaviour* b = entries[i].behaviour;
        // The list of every behaviour serves messages that are not frame messages (pauses): it
        // takes no mask.
        if (!b || !b->started_ || (list != kAllList && !(b->frameMessages_ & message)))
            continue;
        fn(*b);
    }
    iterating_ = wasIterating;
    MergePending();
}

void World::RunStarts() {
    phase_ = FramePhase::Start;
    // Behaviours enabled by a Start start in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].Get();
        if (!b || b->started_ || !b->enabledState_)
            continue;
        // Set before the call, so a Start that disables and enables its own behaviour does not
        // queue it again.
        b->started_ = true;
        b->Start();
    }
    // A behaviour disabled before its Start is dropped here too; RegisterEnabled queues it again
    // when it is next enabled.
    std::erase_if(pendingStart_, [](const WeakRef<Behaviour>& r) {
        Behaviour* b = r.Get();
        return !b || b->started_ || !b->enabledState_;
    });
}

void World::RunFixedSteps() {
    phase_ = FramePhase::FixedStep;
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    float frameDelta = time_.deltaTime;
    // A tiny tolerance keeps 1/50 s steps from slipping a frame through rounding.
    while (fixedAccumulator_ >= step - 1e-9) {
        fixedAccumulator_ -= step;
        time_.inFixedStep = true;
        // Code inside a fixed step reads the step length as its delta time; the frame's own value
        // is put back after each step.
        time_.deltaTime = time_.fixedDeltaTime;
        time_.fixedTime += step;
        ForEachUpdating(kFixedUpdateList, kFixedUpdateMask, [](Behaviour& b) { b.FixedUpdate(); });
        RunHooks(FramePhase::FixedStep);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
}

void World::Step(float realDeltaSeconds) {
    g_current = this;
    // From here on Destroy queues its requests instead of deleting.
    inFrame_ = true;

    if (realDeltaSeconds < 0)
        realDeltaSeconds = 0;
    ++time_.frameCount;
    time_.unscaledDeltaTime = realDeltaSeconds;
    time_.unscaledTime += realDeltaSeconds;
    // Caps the real delta before scaling it: a 2 s stall at time scale 0.5 counts as 1/3 * 0.5,
    // about 0.17 s of game time, while unscaledTime still advances by 2 s.
    time_.deltaTime = std::min(realDeltaSeconds, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;

    // Input comes first so that the rest of the frame sees the same touch. Starts come before the
    // fixed steps and updates, so a behaviour has started before it gets either; one enabled
    // during Update starts in the next frame.
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::AssetLoads);
    RunStarts();
    RunHooks(FramePhase::Start);
    RunFixedSteps();

    phase_ = FramePhase::Update;
    ForEachUpdating(kUpdateList, kUpdateMask, [](Behaviour& b) { b.Update(); });
    RunHooks(FramePhase::Update);
    RunHooks(FramePhase::Routines);
    RunHooks(FramePhase::Tasks);
    RunHooks(FramePhase::Tweens);

    phase_ = FramePhase::LateUpdate;
    ForEachUpdating(kLateUpdateList, kLateUpdateMask, [](Behaviour& b) { b.LateUpdate(); });
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::EndOfFrame);
    // Runs while inFrame_ is still set, so further requests from destroy messages join the rounds
    // of this flush instead of starting a nested one.
    FlushDestroys();
    // Destroying behaviours leaves empty slots outside of any walk; they are cleared here, before
    // the next frame.
    MergePending();

    inFrame_ = false;
}

}  // namespace engine
