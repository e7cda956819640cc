/*
 * Moves a playhead along a marker track and delivers the markers it reaches. Update works out
 * where the frame ends, FireUpTo walks the sorted markers from next_ to that point, and Notify
 * passes each notification to the bound object's receivers; at the track's end the wrap mode
 * decides what follows. Receivers can call back into the player in the middle of this, so the
 * playback controls bump generation_, and a change seen there makes Update return without
 * overwriting the new state.
 */
#include "engine/sequencer/SequencePlayer.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/loop/World.h"

namespace engine {

namespace {
// Past this many wraps in one frame a loop that short is skipped ahead instead of replayed.
constexpr int kMaxPassesPerFrame = 64;
}  // namespace

// Stop must follow the swap, because next_ is an index into the old track's markers.
void SequencePlayer::SetTrack(std::shared_ptr<const MarkerTrack> track) {
    track_ = std::move(track);
    Stop();
}

// The flag records that a target was given, so that a destroyed target reads as null instead of
// falling back to the player's own object.
void SequencePlayer::SetBinding(GameObject* target) {
    binding_ = target;
    explicitBinding_ = target != nullptr;
}

GameObject* SequencePlayer::binding() const {
    return explicitBinding_ ? binding_.Get() : &gameObject();
}

// A call while already playing leaves generation_ alone, so a receiver making it does not drop the
// markers still due.
void SequencePlayer::Play() {
    if (playing_)
        return;
    playing_ = true;
    ++generation_;
}

void SequencePlayer::Pause() {
    if (!playing_)
        return;
    playing_ = false;
    ++generation_;
}

void SequencePlayer::Stop() {
    playing_ = false;
    time_ = 0;
    next_ = 0;
    pass_ = 0;
    ++generation_;
}

// The search finds the first marker at or after the new time: with markers at 1, 2 and 3, seeking
// to 2 sets next_ to 1, so the marker at 2 is still due. Without a track the duration is 0 and the
// playhead goes to 0.
void SequencePlayer::set_time(double seconds) {
    time_ = std::clamp(seconds, 0.0, duration());
    next_ = 0;
    if (track_) {
        const auto& markers = track_->markers();
        next_ = std::lower_bound(markers.begin(), markers.end(), time_,
                                 [](const std::unique_ptr<Marker>& m, double t) { return m->time() < t; }) -
                markers.begin();
    }
    ++generation_;
}

void SequencePlayer::OnEnable() {
    // autoPlayed_ stays set, so disabling and enabling again does not restart the track.
    if (playOnAwake && !autoPlayed_) {
        autoPlayed_ = true;
        Stop();
        Play();
    }
}

void SequencePlayer::Update() {
    float delta = world().time().deltaTime;
    if (!playing_ || !track_ || !(delta > 0))
        return;
    const double length = track_->duration();
    double end = time_ + delta;
    // Each turn plays one pass. With length 2, playhead 1.5 and delta 1, end is 2.5: the first
    // turn fires up to 2 and wraps, leaving 0.5, and the second fires up to 0.5 and stops there.
    for (int passes = 0;; ++passes) {
        if (!FireUpTo(std::min(end, length)))
            return;
        if (end < length) {
            time_ = end;
            return;
        }
        switch (wrapMode) {
            case SequenceWrapMode::None:
                time_ = 0;
                next_ = 0;
                pass_ = 0;
                playing_ = false;
                return;
            case SequenceWrapMode::Hold:
                time_ = length;
                playing_ = false;
                return;
            case SequenceWrapMode::Loop:
                break;
        }
        if (length <= 0) {  // a loop of no length would wrap forever: it fires once and waits
            // next_ stays past the fired markers, which keeps them from firing again next frame.
            time_ = 0;
            return;
        }
        end -= length;
        // The remainder is shorter than the track, so the next turn is the last: with length 0.01,
        // an end of 5.003 becomes about 0.003.
        if (passes >= kMaxPassesPerFrame)
            end = std::fmod(end, length);
        time_ = 0;
        next_ = 0;
        ++pass_;
    }
}

bool SequencePlayer::FireUpTo(double limit) {
    const unsigned generation = generation_;
    // Held here: a receiver may swap the track while its markers are being fired.
    std::shared_ptr<const MarkerTrack> track = track_;
    const auto& markers = track->markers();
    while (next_ < markers.size() && markers[next_]->time() <= limit) {
        // next_ advances before the receivers run, so a seek made by one of them is not disturbed
        // afterwards.
        const Marker& marker = *markers[next_++];
        auto* notification = dynamic_cast<const INotification*>(&marker);
        if (!notification)
            continue;
        // A receiver reading time() sees the marker's time, not the frame's end.
        time_ = marker.time();
        Notify(*track, *notification, marker.time());
        // generation_ reveals a seek, or a pause followed by play, that leaves playing_ true;
        // disabling the player does not bump it and needs its own test.
        if (generation != generation_ || !playing_ || !isActiveAndEnabled())
            return false;
    }
    return true;
}

void SequencePlayer::Notify(const MarkerTrack& track, const INotification& notification, double markerTime) {
    GameObject* target = binding();
    if (!target)
        return;
    receivers_.clear();
    target->GetComponents(receivers_);
    const NotificationContext context{track, markerTime, pass_};
    for (INotificationReceiver* receiver : receivers_) {
        // Re-checked before each one: an earlier receiver may have disabled or destroyed it.
        auto* component = dynamic_cast<Component*>(receiver);
        // A receiver need not be a Component or a Behaviour; one that is neither skips both tests
        // and is notified.
        if (component && component->IsDestroyRequested())
            continue;
        if (auto* behaviour = dynamic_cast<Behaviour*>(receiver);
            behaviour && !behaviour->isActiveAndEnabled())
            continue;
        try {
            receiver->OnNotify(*this, notification, context);
        } catch (const std::exception& e) {
            Log::Error("Sequence '{0}' on '{1}': a receiver failed at {2} s: {3}", track.name(),
                       gameObject().name(), markerTime, e.what());
        } catch (...) {
            Log::Error("Sequence '{0}' on '{1}': a receiver failed at {2} s", track.name(),
                       gameObject().name(), markerTime);
        }
    }
}

}  // namespace engine
