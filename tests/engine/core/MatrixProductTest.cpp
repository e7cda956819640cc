// The matrix product sums each element from 0 over k in order, so that cached world matrices equal
// the plain formulas bit for bit: signed zeros, infinities and rounding included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Math.h"

namespace engine {
namespace {

Matrix4x4 InOrderProduct(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            volatile float s = 0;  // one rounding per step, in this order
            for (int k = 0; k < 4; ++k) {
                volatile float term = a.m[k][row] * b.m[c][k];
                s = s + term;
            }
            r.m[c][row] = s;
        }
    return r;
}

void ExpectSameBits(const Matrix4x4& got, const Matrix4x4& want) {
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            uint32_t g = 0, w = 0;
            std::memcpy(&g, &got.m[c][row], sizeof g);
            std::memcpy(&w, &want.m[c][row], sizeof w);
            EXPECT_EQ(g, w) << "element [" << c << "][" << row << "]: " << got.m[c][row] << " against "
                            << want.m[c][row];
        }
}

TEST(MatrixProductTest, SumsEveryElementInOrderBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    Matrix4x4 rotated =
        Matrix4x4::TRS({1.5f, -2.25f, 1e7f}, Quaternion::Euler({31, -47, 113}), {3, 0.1f, -2});
    Matrix4x4 tiny = Matrix4x4::TRS({1e-30f, 0, -0.0f}, Quaternion::Euler({0.001f, 90, 0}), {1e-20f, 1, 1});
    Matrix4x4 zeros;  // negative zeros whose sums come out +0 or -0 depending on the order
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            zeros.m[c][row] = (c + row) % 2 ? -0.0f : 0.0f;
    Matrix4x4 infinite = Matrix4x4::Identity();
    infinite.m[3][0] = inf;
    infinite.m[1][2] = -inf;
    const Matrix4x4 cases[] = {Matrix4x4::Identity(),
                               rotated,
                               tiny,
                               zeros,
                               infinite,
                               Matrix4x4::Perspective(60, 0.5625f, 0.3f, 100)};
    for (const Matrix4x4& a : cases)
        for (const Matrix4x4& b : cases)
            ExpectSameBits(a * b, InOrderProduct(a, b));
}

}  // namespace
}  // namespace engine
