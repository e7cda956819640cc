// Scene and template registration of the feedback components: FeedbackSequence, whose "steps" are
// a list of step objects played in order:
//     {"type": "ScalePunch", "duration": 0.2, "punch": [0.2, 0.2, 0.2], "swings": 3,
//      "target": {"ref": "icon"}}
//     {"type": "PositionShake", "duration": 0.3, "amplitude": [0.1, 0.1, 0], "frequency": 20}
//     {"type": "Pause", "duration": 0.5}
// Every key but "type" may be left out (the step's default); "target" null or absent moves the
// sequence's own transform.
#pragma once

namespace engine {

class ComponentRegistry;

void RegisterFeedbackComponents(ComponentRegistry& registry);

}  // namespace engine
