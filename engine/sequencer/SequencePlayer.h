// Plays a marker track on scaled game time from its Update: each time the playhead reaches or
// passes a notification marker, every enabled receiver on the bound object (its own object unless
// bound elsewhere) is told, in component order. Markers fire once per pass, in time order; a frame
// with no scaled time (time scale 0, or paused) fires nothing. A receiver that throws is logged and
// the others still hear the marker. A receiver may stop, pause, seek or rebind the player; the
// markers still due in that frame are then dropped.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/sequencer/MarkerTrack.h"

namespace engine {

enum class SequenceWrapMode {
    None,  // at the end: back to the start, stopped
    Hold,  // at the end: stays there, stopped
    Loop,  // at the end: on from the start; every pass fires its markers again
};

class SequencePlayer final : public Behaviour {
public:
    SequencePlayer() { SetFrameMessages(kUpdate); }

    // Stops and rewinds; the new track plays from its start.
    void SetTrack(std::shared_ptr<const MarkerTrack> track);
    const std::shared_ptr<const MarkerTrack>& track() const { return track_; }

    // The object whose receivers hear the markers; nullptr binds the player's own object. Once a
    // bound object is destroyed the markers reach no one (binding() reads nullptr).
    void SetBinding(GameObject* target);
    GameObject* binding() const;

    SequenceWrapMode wrapMode = SequenceWrapMode::None;
    // Starts playing from the start when the behaviour is first enabled.
    bool playOnAwake = false;

    // Plays on from the playhead (after Stop or at the end of a None pass, from the start).
    void Play();
    // Keeps the playhead where it is.
    void Pause();
    // Back to the start, stopped.
    void Stop();
    bool isPlaying() const { return playing_; }

    double time() const { return time_; }
    // Moves the playhead without firing the markers skipped; a marker exactly at `seconds` fires
    // at the next advance.
    void set_time(double seconds);
    double duration() const { return track_ ? track_->duration() : 0.0; }

    void OnEnable() override;
    void Update() override;

private:
    // Fires the markers due up to `limit`; false when a receiver changed the player meanwhile.
    bool FireUpTo(double limit);
    void Notify(const MarkerTrack& track, const INotification& notification, double markerTime);

    std::shared_ptr<const MarkerTrack> track_;
    WeakRef<GameObject> binding_;
    bool explicitBinding_ = false;
    std::vector<INotificationReceiver*> receivers_;  // reused by every marker, so firing does not allocate
    double time_ = 0;
    size_t next_ = 0;  // first marker of this pass not yet fired
    int pass_ = 0;
    unsigned generation_ = 0;  // bumped by every change of playhead or track made from outside
    bool playing_ = false;
    bool autoPlayed_ = false;
};

}  // namespace engine
