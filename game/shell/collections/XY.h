// A pair of whole numbers an asset may carry.
#pragma once

namespace frimble {

struct XY {
    int x = 0;
    int y = 0;
    int X() const { return x; }
    void SetX(int value) { x = value; }
    int Y() const { return y; }
    void SetY(int value) { y = value; }
};

}  // namespace frimble
