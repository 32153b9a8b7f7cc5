#include <filesystem>
#include <string>

#include <gmock/gmock.h>

#include "core/ui/Button.h"
#include "fendle/controller/ChainFixture.h"
#include "fendle/view/screens/StartScreen.h"
#include "hosts/common/Framebuffer.h"

namespace fendle {
namespace {

bool isBlack(const std::uint8_t* pixel) {
    return pixel[0] < 8 && pixel[1] < 8 && pixel[2] < 8;
}

/// An Android phone, which loses its textures when it turns, turned upright while its start
/// screen offers Play: the screen is drawn again, upright, from edge to edge.
TEST(ATurnedDevice, DrawsTheStartScreenAgainUprightAndFromEdgeToEdge) {
    ChainFixture chain;
    chain.start({.mobile = true, .drawn = true});
    const auto offersPlay = [&chain] {
        StartScreen* start = chain.startScreen();
        return start && start->startGameButton() && start->startGameButton()->visible();
    };
    ASSERT_TRUE(chain.runUntil(offersPlay));
    chain.host().resize({540, 960});
    chain.host().run(1);
    const engine::Bitmap drawn = chain.host().picture();
    std::filesystem::create_directories(TEST_PICTURE_FOLDER);
    EXPECT_TRUE(hosts::savePng(drawn, std::string(TEST_PICTURE_FOLDER) + "/turned-start.png"));
    ASSERT_EQ(drawn.width, 540);
    ASSERT_EQ(drawn.height, 960);
    for (const int y : {2, 480, 957}) {
        for (const int x : {2, 270, 537}) {
            EXPECT_FALSE(isBlack(drawn.at(x, y))) << x << ", " << y;
        }
    }
    EXPECT_TRUE(Context::root().visible());
}

} // namespace
} // namespace fendle
