// Road ids: a road segment's id (also its entity type id) reads 70000 + road type x 100 + variant,
// the variant counting from 1 within its type. The finish road 70001 falls under type 0.
#pragma once

namespace frimble::RoadId {

inline constexpr int kBase = 70000;
inline constexpr int kTypeStep = 100;

inline constexpr int TypeOf(int roadId) {
    return (roadId - kBase) / kTypeStep;
}
inline constexpr int Make(int roadType, int variant) {
    return kBase + roadType * kTypeStep + variant;
}

}  // namespace frimble::RoadId
