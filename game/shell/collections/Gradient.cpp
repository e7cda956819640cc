/*
 * Evaluates a gradient by sampling its colour keys and alpha keys separately at one clamped time,
 * then joining the results. Sampling walks the keys in order and relies on them being sorted, so
 * SortKeys must run after keys change and before Evaluate.
 */
#include "game/shell/collections/Gradient.h"

#include <algorithm>

namespace frimble {

namespace {

// The value of sorted keys at `t`: held before the first and after the last key, blended or held
// between two.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Get get) {
    // Reads the first key unconditionally, so the list must not be empty; Evaluate checks this
    // before each call.
    if (t <= keys.front().time)
        return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        if (t > b.time)
            continue;
        const Key& a = keys[i - 1];
        if (mode == Gradient::Mode::Fixed)
            return t < b.time ? get(a) : get(b);
        const float span = b.time - a.time;
        // With keys at 0.2 and 0.6, t = 0.3 gives 0.1 / 0.4 = 0.25. Sorted keys make the span
        // positive here, since t is past a and not past b.
        const float share = span > 0 ? (t - a.time) / span : 1.0f;
        return get(a) + (get(b) - get(a)) * share;
    }
    return get(keys.back());
}

}  // namespace

engine::Color Gradient::Evaluate(float time) const {
    const float t = engine::Mathf::Clamp01(time);
    engine::Color c = engine::Color::White();
    if (!colorKeys.empty()) {
        auto rgb = Sample(colorKeys, t, mode, [](const ColorKey& k) {
            return engine::Vector3{k.color.r, k.color.g, k.color.b};
        });
        c = {rgb.x, rgb.y, rgb.z, 1};
    }
    if (!alphaKeys.empty())
        c.a = Sample(alphaKeys, t, mode, [](const AlphaKey& k) { return k.alpha; });
    return c;
}

void Gradient::SortKeys() {
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
}

}  // namespace frimble
