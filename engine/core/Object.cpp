/*
 * Ties each object's life token to it from construction until destruction.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() : life_(std::make_shared<LifeToken>()) {
    life_->target = this;
}

Object::~Object() {
    life_->target = nullptr;
}

}  // namespace engine
