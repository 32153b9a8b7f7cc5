#include <gtest/gtest.h>

#include "hosts/browser/Premultiply.h"

namespace hosts {
namespace {

TEST(Premultiply, ScalesColoursByAlphaToTheNearestValue) {
    struct Case {
        std::array<std::uint8_t, 4> given;
        std::array<std::uint8_t, 4> expected;
    };
    const Case cases[] = {
        {{200, 100, 50, 255}, {200, 100, 50, 255}},
        {{255, 255, 255, 128}, {128, 128, 128, 128}},
        {{255, 1, 2, 0}, {0, 0, 0, 0}},
        // 100 x 51 / 255 is 20 exactly; 3 x 51 / 255 is 0.6, which rounds up.
        {{100, 3, 255, 51}, {20, 1, 51, 51}},
    };
    engine::Bitmap bitmap(static_cast<int>(std::size(cases)), 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::copy_n(cases[i].given.begin(), 4, bitmap.at(static_cast<int>(i), 0));
    }
    premultiply(bitmap);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::uint8_t* pixel = bitmap.at(static_cast<int>(i), 0);
        EXPECT_EQ((std::array{pixel[0], pixel[1], pixel[2], pixel[3]}), cases[i].expected) << i;
    }
}

} // namespace
} // namespace hosts
