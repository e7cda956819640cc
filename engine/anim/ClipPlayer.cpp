/*
 * Turns the weighted states of the layers into one value per animated property and writes it to
 * the object that has the property. Bind first maps a clip's curves to slots, which clips share
 * when they animate the same path and property. Evaluate then advances times and fades, samples
 * the curves into the slots, writes the results and finally runs the end callbacks, in that order.
 * Once a pass finds that more time would not change the pose, the settled flag skips further
 * passes until something wakes the player.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/loop/World.h"

namespace engine {

ClipPlayer::ClipPlayer() {
    SetFrameMessages(kUpdate);
}

ClipPlayer::~ClipPlayer() = default;

void ClipPlayer::Update() {
    // A settled player has nothing to do: it does not even look up the frame's time.
    if (!settled_)
        Evaluate(world().time().deltaTime);
}

AnimationLayer& ClipPlayer::GetLayer(int index) {
    // Each layer owns one bit of a 32-bit mask, so indices are limited to 0 to 31 and larger ones
    // share layer 31.
    index = std::clamp(index, 0, 31);
    // Lower layers are created as well: asking for index 3 on an empty player makes layers 0 to 3,
    // so position and index agree.
    while (static_cast<int>(layers_.size()) <= index) {
        settled_ = false;
        layers_.push_back(std::make_unique<AnimationLayer>(*this, static_cast<int>(layers_.size())));
        RefreshMaskBits(static_cast<int>(layers_.size()) - 1);
    }
    return *layers_[index];
}

bool ClipPlayer::IsPlaying() const {
    ClipState* s = currentState();
    return s && s->IsPlaying();
}

bool ClipPlayer::IsDone() const {
    ClipState* s = currentState();
    return s && s->IsDone();
}

// Caches per slot whether the layer's mask lets its path through, so that Sample tests a bit
// instead of comparing paths. A layer without a mask, or one that does not exist, gets its bit set
// in each slot.
void ClipPlayer::RefreshMaskBits(int layer) {
    settled_ = false;
    const uint32_t bit = 1u << layer;
    const BodyMask* mask = layer < static_cast<int>(layers_.size()) ? layers_[layer]->mask() : nullptr;
    for (Slot& slot : slots_) {
        if (!mask || mask->Includes(PathOf(slot.key))) {
            slot.layerBits |= bit;
        } else {
            slot.layerBits &= ~bit;
        }
    }
}

void ClipPlayer::ReserveEndReports() {
    size_t states = 0;
    for (const auto& layer : layers_)
        states += layer->states_.size();
    // One pass reports a state at most once, so room for one entry per state keeps Advance from
    // allocating.
    ended_.reserve(states);
}

bool ClipPlayer::Matches(const Key& key, std::string_view path, std::string_view property) const {
    const std::string_view text(keyText_);
    return text.substr(key.pathAt, key.pathLength) == path &&
           text.substr(key.propertyAt, key.propertyLength) == property;
}

// Keys hold offsets into the shared text rather than pointers, so they stay valid when the text
// grows. Path and property are appended without a separator, and the stored lengths tell them
// apart.
ClipPlayer::Key ClipPlayer::AddKey(std::string_view path, std::string_view property) {
    Key key;
    key.pathAt = static_cast<uint32_t>(keyText_.size());
    key.pathLength = static_cast<uint32_t>(path.size());
    keyText_.append(path);
    key.propertyAt = static_cast<uint32_t>(keyText_.size());
    key.propertyLength = static_cast<uint32_t>(property.size());
    keyText_.append(property);
    return key;
}

int ClipPlayer::SlotFor(const std::string& path, const std::string& property, const std::string& clipName) {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (Matches(slots_[i].key, path, property))
            return static_cast<int>(i);
    // A pair that failed once is remembered, so its warning is logged once and later clips get -1
    // without another search. A child added afterwards is therefore not picked up.
    for (const Key& key : unresolved_)
        if (Matches(key, path, property))
            return -1;

    Transform* target = path.empty() ? &transform() : transform().Find(path);
    AnimatedProperty resolved;
    if (!target) {
        Log::Warning("Clip '{0}' animates '{1}', which '{2}' does not have.", clipName, path,
                     gameObject().name());
    } else if (!AnimationBindings::Resolve(*target, property, resolved)) {
        Log::Warning("Clip '{0}' animates the unknown property '{1}' of '{2}'.", clipName, property,
                     path.empty() ? gameObject().name() : path);
    }
    int index = -1;
    if (resolved.kind != AnimatedProperty::Kind::None) {
        Slot slot;
        slot.key = AddKey(path, property);
        slot.property = std::move(resolved);
        slot.transform = WeakRef<Transform>(target);
        switch (slot.property.kind) {
            case AnimatedProperty::Kind::LocalPosition:
                slot.rest = target->localPosition()[slot.property.axis];
                break;
            case AnimatedProperty::Kind::LocalScale:
                slot.rest = target->localScale()[slot.property.axis];
                break;
            case AnimatedProperty::Kind::LocalEuler: {
                // The axes of one transform share a single record of angles. Animating x alone
                // thus keeps the y and z that were read when the first of them was bound.
                auto it = std::find_if(eulers_.begin(), eulers_.end(), [target](const EulerTarget& e) {
                    return e.transform.Get() == target;
                });
                if (it == eulers_.end()) {
                    EulerTarget added;
                    added.transform = WeakRef<Transform>(target);
                    added.euler = target->localEulerAngles();
                    eulers_.push_back(added);
                    it = eulers_.end() - 1;
                }
                slot.euler = static_cast<int>(it - eulers_.begin());
                slot.rest = it->euler[slot.property.axis];
                break;
            }
            case AnimatedProperty::Kind::Active:
                slot.rest = target->gameObject().activeSelf() ? 1.0f : 0.0f;
                break;
            case AnimatedProperty::Kind::Custom: {
                Object* o = slot.property.target.Get();
                // Without a live target or a reader the rest value is 0.
                slot.rest = o && slot.property.read ? slot.property.read(*o) : 0.0f;
                break;
            }
            case AnimatedProperty::Kind::None:
                break;
        }
        slot.result = slot.rest;
        slot.layerBits = 0;
        // With two layers the loop sets bits 0 and 1 as their masks allow, and the expression
        // after it adds bits 2 to 31, as ~((1u << 2) - 1) leaves out just the low two. With 32
        // layers the shift would be undefined, so 0u is used instead and adds no bits.
        for (size_t i = 0; i < layers_.size(); ++i)
            if (!layers_[i]->mask() || layers_[i]->mask()->Includes(path))
                slot.layerBits |= 1u << i;
        // Layers not made yet let everything through until they get a mask.
        slot.layerBits |= ~((layers_.size() >= 32 ? 0u : (1u << layers_.size())) - 1u);
        index = static_cast<int>(slots_.size());
        slots_.push_back(std::move(slot));
    } else {
        unresolved_.push_back(AddKey(path, property));
    }
    return index;
}

// Returns slot indices parallel to the clip's curves, with -1 for a curve that found no target.
// Sample walks both lists with the same index, so a clip must not gain or reorder curves once it
// is bound. States keep the returned pointer, so the stored list has to stay in place as long as
// they do.
const std::vector<int>* ClipPlayer::Bind(const std::shared_ptr<const AnimationClip>& clip) {
    auto it = bindings_.find(clip.get());
    if (it != bindings_.end())
        return &it->second.slots;
    Binding binding;
    binding.clip = clip;
    binding.slots.reserve(clip->curves().size());
    // Room for every curve's slot and key at once, so that binding grows each store once at most.
    size_t keyLength = 0;
    for (const CurveBinding& c : clip->curves())
        keyLength += c.path.size() + c.property.size();
    keyText_.reserve(keyText_.size() + keyLength);
    slots_.reserve(slots_.size() + clip->curves().size());
    for (const CurveBinding& c : clip->curves())
        binding.slots.push_back(SlotFor(c.path, c.property, clip->name()));
    return &bindings_.emplace(clip.get(), std::move(binding)).first->second.slots;
}

void ClipPlayer::Evaluate(float deltaSeconds) {
    if (settled_)
        return;
    ended_.clear();
    // Settled after this pass: sampling again would give the same pose. An end callback below may
    // play again and wake the player.
    const bool settles = Advance(deltaSeconds);
    Sample();
    Write();
    // Stored before the callbacks run; storing it later would overwrite the wake-up of a callback
    // that plays a clip.
    settled_ = settles;
    // Walked by index because a callback that plays a new clip reserves more room in `ended_`,
    // which can move its elements. The size is read again on each turn for the same reason, and
    // Get gives null for a state that is gone.
    for (size_t i = 0; i < ended_.size(); ++i) {
        ClipState* state = ended_[i].Get();
        if (!state || !state->onEnd_)
            continue;
        // One shot: the callback may well play the next clip and set a new one.
        std::function<void()> callback = std::move(state->onEnd_);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly. This
        // has to come before the call, or it would erase a callback set from within.
        state->onEnd_ = nullptr;
        callback();
    }
}

// Moves fades and clip times on by `dt`, queues the states that ended or wrapped, and returns
// whether the pose can be held. A state that is out and has no target weight is skipped and does
// not prevent settling.
bool ClipPlayer::Advance(float dt) {
    bool settles = true;
    for (auto& layer : layers_) {
        for (auto& owned : layer->states_) {
            ClipState& s = *owned;
            if (s.weight_ <= 0.0f && s.targetWeight_ <= 0.0f)
                continue;
            if (s.weight_ != s.targetWeight_) {
                const float step = s.fadeSpeed_ * dt;
                // The step is clamped so that a fade lands exactly on its target, which the
                // equality tests here depend on. At 4 per second and dt 0.1 the step is 0.4, and a
                // weight of 0.8 stops at 1.
                s.weight_ = s.weight_ < s.targetWeight_ ? std::min(s.targetWeight_, s.weight_ + step)
                                                        : std::max(s.targetWeight_, s.weight_ - step);
            }
            if (s.weight_ <= 0.0f && s.targetWeight_ <= 0.0f) {
                s.time_ = 0;  // faded out: stopped
                continue;
            }
            const float previous = s.time_;
            s.time_ += dt * s.speed_;
            if (s.time_ < 0)
                s.time_ = 0;
            if (!s.looping_) {
                if (s.time_ >= s.length_) {
                    // The time is pinned to the end, and the flag limits the report to one per
                    // play even though later passes come through here again.
                    s.time_ = s.length_;
                    if (!s.endReported_) {
                        s.endReported_ = true;
                        ended_.emplace_back(&s);
                    }
                }
            } else if (s.length_ > 0 && std::floor(s.time_ / s.length_) > std::floor(previous / s.length_)) {
                // A looping state's time keeps growing, so a wrap shows as a higher whole number
                // of lengths. With length 2, going from 1.9 to 2.1 raises the floor from 0 to 1. A
                // step across several loops is still reported once.
                ended_.emplace_back(&s);
            }
            // Still weighted: it holds only as an ended one-shot at its full target weight that
            // no further time moves.
            const bool held = !s.looping_ && s.endReported_ && s.time_ >= s.length_ && s.speed_ >= 0.0f &&
                              s.weight_ == s.targetWeight_;
            settles = settles && held;
        }
    }
    return settles;
}

// Starts each slot at its rest value and lets the layers blend over it from the lowest up. Within
// a layer the states' curves are summed by weight first, so the order of the states carries no
// meaning.
void ClipPlayer::Sample() {
    for (Slot& slot : slots_) {
        slot.result = slot.rest;
        // Slots that no layer reaches stay untouched and are not written, which leaves their
        // properties to other code.
        slot.touched = false;
    }
    for (size_t li = 0; li < layers_.size(); ++li) {
        AnimationLayer& layer = *layers_[li];
        if (layer.weight_ <= 0.0f)
            continue;
        for (Slot& slot : slots_) {
            slot.acc = 0;
            slot.accWeight = 0;
        }
        bool any = false;
        for (auto& owned : layer.states_) {
            const ClipState& s = *owned;
            if (s.weight_ <= 0.0f)
                continue;
            // Every child runs at the state's share of its length, so a mixer's clips stay in step.
            float share = s.length_ > 0 ? s.time_ / s.length_ : 1.0f;
            // Only looping states wrap: time 3 of length 2 is share 1.5 and becomes 0.5. A
            // one-shot at its end has share 1, which wrapping would turn into 0 and show its first
            // frame.
            if (s.looping_)
                share -= std::floor(share);
            for (const ClipState::Child& child : s.children_) {
                const float w = s.weight_ * child.weight;
                if (w <= 0.0f || !child.slots)
                    continue;
                // At share 0.5, mixed clips of 1 and 2 seconds are sampled at 0.5 and 1 second.
                const float t = share * child.clip->length();
                const auto& curves = child.clip->curves();
                for (size_t i = 0; i < curves.size(); ++i) {
                    const int index = (*child.slots)[i];
                    if (index < 0)
                        continue;
                    Slot& slot = slots_[index];
                    slot.acc += w * curves[i].curve.Evaluate(t);
                    slot.accWeight += w;
                    any = true;
                }
            }
        }
        if (!any)
            continue;
        const uint32_t bit = 1u << li;
        for (Slot& slot : slots_) {
            if (slot.accWeight <= 0.0f || !(slot.layerBits & bit))
                continue;
            // Less than full weight (a fade from nothing) keeps the rest of what lies below.
            const float value = slot.accWeight >= 1.0f ? slot.acc / slot.accWeight
                                                       : slot.acc + slot.result * (1.0f - slot.accWeight);
            // Suppose the slot holds 2 and a curve gives 10 at weight 0.25: acc is 2.5 and value
            // is 2.5 + 2 * 0.75 = 4. The base layer stores 4 whatever its own positive weight,
            // while a higher layer at weight 0.5 moves halfway there, to 3. Weights that sum to 1
            // or more are averaged instead.
            slot.result = li == 0 ? value : slot.result + (value - slot.result) * layer.weight_;
            slot.touched = true;
        }
    }
}

// Writes the touched slots to their targets. Angles are only collected in the first loop and
// applied in the second, so a transform animated on three axes has its rotation set once.
void ClipPlayer::Write() {
    // By index: an activation below may run code that binds a new clip and grows slots_.
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
        Slot& slot = slots_[i];
        if (!slot.touched)
            continue;
        const float v = slot.result;
        if (slot.property.kind == AnimatedProperty::Kind::Custom) {
            if (Object* o = slot.property.target.Get())
                slot.property.write(*o, v);
            continue;
        }
        Transform* t = slot.transform.Get();
        if (!t)
            continue;
        switch (slot.property.kind) {
            // A value the transform already has is not written again: a held pose costs nothing.
            case AnimatedProperty::Kind::LocalPosition: {
                Vector3 p = t->localPosition();
                if (p[slot.property.axis] != v) {
                    p[slot.property.axis] = v;
                    t->set_localPosition(p);
                }
                break;
            }
            case AnimatedProperty::Kind::LocalScale: {
                Vector3 s = t->localScale();
                if (s[slot.property.axis] != v) {
                    s[slot.property.axis] = v;
                    t->set_localScale(s);
                }
                break;
            }
            case AnimatedProperty::Kind::LocalEuler: {
                EulerTarget& e = eulers_[slot.euler];
                e.euler[slot.property.axis] = v;
                e.dirty = true;
                break;
            }
            case AnimatedProperty::Kind::Active: {
                // Blended flags switch at the midpoint: 0.6 is active, exactly 0.5 is not.
                const bool active = v > 0.5f;
                if (t->gameObject().activeSelf() != active)
                    t->gameObject().SetActive(active);  // `slot` may dangle after this
                break;
            }
            case AnimatedProperty::Kind::Custom:
            case AnimatedProperty::Kind::None:
                break;
        }
    }
    for (EulerTarget& e : eulers_) {
        if (!e.dirty)
            continue;
        e.dirty = false;
        Transform* t = e.transform.Get();
        // The write is skipped only if the angles are those written last and the rotation is still
        // the one read back then. If other code has turned the transform since, the rotations
        // differ and the animated angles are applied again.
        if (!t || (e.written && e.writtenEuler == e.euler && t->localRotation() == e.writtenRotation))
            continue;
        t->set_localEulerAngles(e.euler);
        e.written = true;
        e.writtenEuler = e.euler;
        // Read back after the write, so that the next comparison is against what the transform
        // really reports. Comparing angles instead would be unreliable, since different angles can
        // describe the same rotation.
        e.writtenRotation = t->localRotation();
    }
}

}  // namespace engine
