// Counts the writes that can change a canvas layout behind the canvas's back: a RectTransform's
// anchors, pivot, size or position set (or a Transform move it took as its position), a canvas
// component added, removed, enabled or disabled, an object with a RectTransform activated or
// deactivated, a canvas registered or dropped. The canvas lays out again whenever the count has
// grown since its last layout. One count for the process, as the main thread does all canvas
// work; a write in one world only costs another world one extra layout.
#pragma once

#include <cstdint>

namespace engine {

class CanvasLayoutVersion {
public:
    static uint64_t Current() { return count_; }
    static void Bump() { ++count_; }

private:
    static inline uint64_t count_ = 0;
};

}  // namespace engine
