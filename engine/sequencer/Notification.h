// What a sequence tells the objects it drives: a notification (a marker that means something to
// someone) and the receivers of it, found among the components of the object a player is bound to.
#pragma once

namespace engine {

class MarkerTrack;
class SequencePlayer;

class INotification {
public:
    virtual ~INotification() = default;
};

// Where in the sequence a notification was passed.
struct NotificationContext {
    const MarkerTrack& track;
    double time;  // the marker's time on the track, seconds
    int pass;     // 0 for the first pass; counts up each time a looping player wraps
};

class INotificationReceiver {
public:
    virtual ~INotificationReceiver() = default;
    virtual void OnNotify(SequencePlayer& origin, const INotification& notification,
                          const NotificationContext& context) = 0;
};

}  // namespace engine
