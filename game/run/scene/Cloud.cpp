/*
 * Moves the cloud by speed times frame time and wraps it round; Update does nothing until Start
 * has cached the transform.
 */
#include "game/run/scene/Cloud.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/util/Random.h"

namespace frimble {

void Cloud::Start() {
    cachedTransform = &transform();
}

void Cloud::Update() {
    engine::Transform* t = cachedTransform.Get();
    if (!t)
        return;
    engine::Vector3 p = t->localPosition();
    p.x += speed * engine::Time::deltaTime();
    if (p.x > kRightEdge) {
        // The overshoot past the edge is dropped, and z goes back to 0.
        p = {kLeftEdge, engine::Random::Range(4.4f, 4.7f), 0};
        speed = engine::Random::Range(0.1f, 0.2f);
    }
    t->set_localPosition(p);
}

}  // namespace frimble
