#include <filesystem>
#include <string>

#include <gmock/gmock.h>

#include "engine/render/GlDevice.h"
#include "fendle/GameBase.h"
#include "fendle/controller/InjectorMap.h"
#include "hosts/common/Framebuffer.h"
#include "hosts/headless/HeadlessHost.h"

namespace fendle {
namespace {

constexpr engine::Color WHITE = 0xffffff;

engine::Color colorAt(const engine::Bitmap& picture, int x, int y) {
    const std::uint8_t* pixel = picture.at(x, y);
    return engine::Color(pixel[0]) << 16 | engine::Color(pixel[1]) << 8 | pixel[2];
}

/// The web program drawn offscreen, before any art has loaded.
struct WebStart {
    explicit WebStart(engine::Point size) : host({.size = size}) {
        host.picture(); // Makes the offscreen context, which the renderer needs from the start.
        program.emplace(std::make_unique<engine::GlDevice>(),
                        GameApp::Setup{.instances = &InjectorMap::map, .startLoading = nullptr});
        program->start();
        host.attach(*program);
    }
    engine::Bitmap picture(const char* name) {
        host.run(0.5);
        engine::Bitmap drawn = host.picture();
        std::filesystem::create_directories(TEST_PICTURE_FOLDER);
        EXPECT_TRUE(hosts::savePng(drawn, std::string(TEST_PICTURE_FOLDER) + "/" + name));
        return drawn;
    }

    hosts::HeadlessHost host;
    std::optional<GameBase> program;
};

TEST(GameBasePicture, ShowsThePreloaderInTheMiddleOfAWhitePage) {
    WebStart web({760, 650});
    const engine::Bitmap drawn = web.picture("web-start.png");
    EXPECT_EQ(colorAt(drawn, 5, 5), WHITE);
    EXPECT_NE(colorAt(drawn, 380, 150), WHITE);
    EXPECT_EQ(colorAt(drawn, 380, 100), WHITE);
}

TEST(GameBasePicture, FillsTheSidesOfAFullScreenWithTheBars) {
    WebStart web({1600, 900});
    Context::setFullscreen(true);
    web.host.resize({1600, 900});
    const engine::Bitmap drawn = web.picture("web-fullscreen.png");
    // The scene is 1052 pixels wide in the middle; the bars fill the 274 pixels either side.
    EXPECT_NE(colorAt(drawn, 10, 450), WHITE);
    EXPECT_NE(colorAt(drawn, 1590, 450), WHITE);
    EXPECT_EQ(colorAt(drawn, 300, 20), WHITE);
    EXPECT_EQ(colorAt(drawn, 1300, 20), WHITE);
    // The preloader stands in the middle of the screen.
    EXPECT_NE(colorAt(drawn, 800, 450), WHITE);
    EXPECT_EQ(colorAt(drawn, 320, 450), WHITE);
}

} // namespace
} // namespace fendle
