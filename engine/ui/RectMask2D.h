// Clips the graphics below it to its rect, as a scrolling list's viewport needs: drawing is cut
// to the rect and raycasts outside it miss. Axis-aligned quads are cut exactly; a rotated quad,
// a fill triangle or a text that is partly inside is kept whole, one wholly outside is dropped.
#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectMask2D final : public UiBehaviour {};

}  // namespace engine
