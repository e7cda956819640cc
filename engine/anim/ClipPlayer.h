// Plays animation clips on the object it sits on and its children: cross-fades between clips,
// reports a clip's end, and layers partial animations over the base. Samples once per frame after
// the gameplay updates, on scaled time; disabling the player freezes it where it stands. A player
// settles once every weighted state has reached its weight and every state still weighted is a
// one-shot that has ended: from then on it neither advances, samples nor writes until the next
// play, stop, or change to a state, a layer's weight or a mask.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationLayer.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class ClipPlayer : public Behaviour {
public:
    // Players sample after every gameplay Update of the frame, so a play asked for in an Update
    // shows in the same frame.
    static constexpr int kUpdateOrder = 1000;

    ClipPlayer();
    ~ClipPlayer() override;
    int UpdateOrder() const override { return kUpdateOrder; }
    void Update() override;

    // Base layer plays (see AnimationLayer).
    ClipState* Play(const ClipTransition& transition) { return GetLayer(0).Play(transition); }
    ClipState* Play(const ClipTransition& transition, float fadeSeconds, FadeMode mode) {
        return GetLayer(0).Play(transition, fadeSeconds, mode);
    }
    ClipState* Play(std::shared_ptr<const AnimationClip> clip, float fadeSeconds = 0.0f,
                    FadeMode mode = FadeMode::FixedSpeed) {
        return GetLayer(0).Play(std::move(clip), fadeSeconds, mode);
    }
    ClipState* Play(const LinearMixerTransition& mixer) { return GetLayer(0).Play(mixer); }
    void Stop(float fadeSeconds = 0.0f) { GetLayer(0).Stop(fadeSeconds); }

    // The base layer's current clip is playing / has reached its end (non-looping clips only).
    bool IsPlaying() const;
    bool IsDone() const;
    ClipState* currentState() const { return layers_.empty() ? nullptr : layers_[0]->currentState(); }

    // Layer `index`, made (with every layer below it) on first use.
    AnimationLayer& GetLayer(int index);
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // Advances every state by `deltaSeconds` and writes the blended pose; Update calls it with the
    // frame's scaled delta. End callbacks run after the pose is written.
    void Evaluate(float deltaSeconds);
    // Nothing left to advance: the pose it last wrote holds (see the top).
    bool settled() const { return settled_; }

private:
    friend class AnimationLayer;
    friend class ClipState;
    void Wake() { settled_ = false; }
    // Where a slot's child path and property name sit in keyText_.
    struct Key {
        uint32_t pathAt = 0;
        uint32_t pathLength = 0;
        uint32_t propertyAt = 0;
        uint32_t propertyLength = 0;
    };
    struct Slot {
        Key key;
        AnimatedProperty property;
        WeakRef<Transform> transform;
        int euler = -1;  // index into eulers_ for Euler channels
        uint32_t layerBits = ~0u;
        float rest = 0;  // the value before any clip touched it
        float result = 0;
        float acc = 0;
        float accWeight = 0;
        bool touched = false;
    };
    struct Binding {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<int> slots;
    };
    // Euler channels of one transform are written together, from angles kept here rather than
    // read back from the rotation, so that animating one axis never disturbs the others.
    struct EulerTarget {
        WeakRef<Transform> transform;
        Vector3 euler;
        bool dirty = false;
        // What the last write left on the transform, so that writing the same pose again (a held
        // clip) leaves the transform, and everything cached from it, alone.
        bool written = false;
        Vector3 writtenEuler;
        Quaternion writtenRotation;
    };

    const std::vector<int>* Bind(const std::shared_ptr<const AnimationClip>& clip);
    int SlotFor(const std::string& path, const std::string& property, const std::string& clipName);
    std::string_view PathOf(const Key& key) const {
        return std::string_view(keyText_).substr(key.pathAt, key.pathLength);
    }
    bool Matches(const Key& key, std::string_view path, std::string_view property) const;
    Key AddKey(std::string_view path, std::string_view property);
    void RefreshMaskBits(int layer);
    // Room for every state to report its end in one frame, so that sampling never allocates.
    void ReserveEndReports();
    // Advances every state; whether the player has settled afterwards.
    bool Advance(float deltaSeconds);
    void Sample();
    void Write();

    std::vector<std::unique_ptr<AnimationLayer>> layers_;
    // Slots are found by a walk over the few a player has, comparing their keys in place: binding
    // a clip makes no key strings and no map nodes.
    std::vector<Slot> slots_;
    std::vector<Key> unresolved_;  // keys nothing answers to, warned about once
    std::string keyText_;          // the paths and property names of slots_ and unresolved_
    std::unordered_map<const AnimationClip*, Binding> bindings_;
    std::vector<EulerTarget> eulers_;
    std::vector<WeakRef<ClipState>> ended_;
    bool settled_ = false;
};

}  // namespace engine
