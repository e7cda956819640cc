// Vector helpers.
#pragma once

#include "engine/core/Math.h"

namespace frimble::VectorExtension {

// `vector` turned by `angle` degrees about `axis`.
inline engine::Vector3 RotateWithAxis(const engine::Vector3& vector, const engine::Vector3& axis,
                                      float angle) {
    return engine::Quaternion::AngleAxis(angle, axis) * vector;
}

}  // namespace frimble::VectorExtension
