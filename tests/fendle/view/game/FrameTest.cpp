/*
 * Draws a small game frame into an offscreen picture and checks how it bakes its pieces into one
 * texture, drops that texture and bakes it again. FrameStage builds the whole chain that the tests
 * need: headless host, GL renderer, stage, context, textures, layout data and finally the frame.
 * The tests then fire texture restores through the shared AssetsManager and let the host's time
 * run past the bake delay. Environment, layout data and the margin switch are process-wide state,
 * so the fixture puts them back when it goes.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "engine/data/Json.h"
#include "engine/render/GlDevice.h"
#include "engine/scene/SceneApp.h"
#include "fendle/Context.h"
#include "fendle/view/game/Frame.h"
#include "fendle/view/game/Serializer.h"
#include "hosts/headless/HeadlessHost.h"

namespace fendle {
namespace {

// The picture has to hold the whole frame. Two tiles of 70 with edges of 8 on either side, placed
// at 30, cover 22 to 178 of the 200 units on each axis.
constexpr double SIDE = 200;
constexpr double FRAME_AT = 30;

// Colours are given with alpha already multiplied in, so no channel may exceed the last one. Drawn
// over the stage's 0x20, the red 100 of {100, 60, 0, 128} comes out near 100 + 32 * 127 / 255 =
// 116.
engine::Texture filled(int width, int height, std::array<std::uint8_t, 4> premultiplied) {
    engine::Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (std::size_t channel = 0; channel < 4; ++channel) {
                bitmap.at(x, y)[channel] = premultiplied[channel];
            }
        }
    }
    return engine::Texture::fromBitmap(std::move(bitmap));
}

/// A small frame on a stage drawn offscreen: plain tiles, and edges and corners that are half
/// see-through and reach out of the cells, one of them turned.
struct FrameStage {
    explicit FrameStage(bool mobile) : host({.size = {SIDE, SIDE}}) {
        host.picture(); // The renderer needs the offscreen context from the start.
        Context::registerEnvironment(mobile ? Context::MOBILE_ENVIRONMENT : "");
        app = std::make_unique<engine::SceneApp>(std::make_unique<engine::GlDevice>(), SIDE, SIDE);
        host.attach(*app);
        app->stage().setColor(0x202020);
        app->stage().addChild(root.get());
        // The textures below go into the AssetsManager registered here, so the context has to
        // exist before they are added and before the frame is made.
        context = std::make_unique<Context>(*root, [](Context::Container& container) {
            container.add<core::AssetsManager>(std::make_shared<core::AssetsManager>());
        });
        core::AssetsManager& assets = Context::assetsManager();
        assets.addTexture("frame/boardBack", filled(70, 70, {40, 30, 90, 255}));
        assets.addTexture("frame/boardBackLight", filled(70, 70, {60, 50, 120, 255}));
        assets.addTexture("frame/verticalEdge", filled(8, 70, {100, 60, 0, 128}));
        assets.addTexture("frame/horizontalEdge", filled(70, 8, {0, 90, 60, 128}));
        assets.addTexture("frame/exteriorCorner", filled(8, 8, {120, 120, 0, 160}));
        assets.addTexture("frame/interiorCorner", filled(8, 8, {0, 0, 200, 200}));
        // Positions are relative to a cell. The turned corner sits at x 78 because a quarter turn
        // about its top left swings its 8 units to the left: it then covers 70 to 78 across and -8
        // to 0 down, just outside the cell.
        core::LayoutManager::LAYOUT_DATA = *engine::Json::read(R"({"Frame": {
            "leftMargin": {"x": -8}, "rightMargin": {"x": 70},
            "topMargin": {"y": -8}, "bottomMargin": {"y": 70},
            "topLeftCorner": {"x": -8, "y": -8}, "topRightCorner": {"x": 78, "y": -8,
                "rotation": 1.5707963267948966},
            "bottomLeftCorner": {"x": -8, "y": 70}, "bottomRightCorner": {"x": 70, "y": 70},
            "topLeftIntCorner": {"x": 0, "y": 0}}})");
        // The old value is saved before the switch is set, and the switch is set before the frame
        // is made, so that the frame is built with its margins.
        margins = Frame::DRAW_MARGINS;
        Frame::DRAW_MARGINS = true;
        level.layout = Serializer::deserializeLayout("o o, o -").value();
        frame = engine::make<Frame>(level);
        frame->setPosition(FRAME_AT, FRAME_AT);
        root->addChild(frame.get());
    }
    // The frame is disposed while the context still lives, since it listens to the context's
    // AssetsManager. The statics are reset last, or later tests in the same process would inherit
    // this layout and environment.
    ~FrameStage() {
        frame->dispose();
        context.reset();
        Frame::DRAW_MARGINS = margins;
        core::LayoutManager::LAYOUT_DATA = engine::Value();
        Context::registerEnvironment("");
    }

    // Declared first and so destroyed last: the app's GL device works in the offscreen context
    // that the host provides.
    hosts::HeadlessHost host;
    std::unique_ptr<engine::SceneApp> app;
    engine::Ref<engine::Sprite> root = engine::make<engine::Sprite>();
    std::unique_ptr<Context> context;
    LevelVO level;
    engine::Ref<Frame> frame;
    bool margins = false;
};

// Compares the same frame drawn in both ways, pixel by pixel. The baked picture must be taken
// first, because createFrame(false) replaces the texture with loose pieces.
TEST(Frame, TheBakedFrameDrawsThePictureOfItsPiecesInOneImage) {
    FrameStage stage(false);
    ASSERT_NE(stage.frame->texture(), nullptr);
    ASSERT_EQ(stage.frame->numChildren(), 1);
    // The edges reach 8 units above and left of cell (0, 0), and the image starts there.
    EXPECT_EQ(stage.frame->getChildAt(0)->x(), -8);
    EXPECT_EQ(stage.frame->getChildAt(0)->y(), -8);
    const engine::Bitmap baked = stage.host.picture();

    stage.frame->createFrame(false);
    EXPECT_EQ(stage.frame->texture(), nullptr);
    const engine::Bitmap assembled = stage.host.picture();

    ASSERT_EQ(baked.width, assembled.width);
    int differing = 0;
    int drawn = 0;
    for (int y = 0; y < baked.height; ++y) {
        for (int x = 0; x < baked.width; ++x) {
            bool same = true;
            for (std::size_t channel = 0; channel < 3; ++channel) {
                // Blending half-transparent pieces into a texture and then onto the stage rounds
                // once more than drawing them directly, so a difference of 2 in 255 counts as
                // equal.
                same = same && std::abs(baked.at(x, y)[channel] - assembled.at(x, y)[channel]) <= 2;
            }
            differing += same ? 0 : 1;
            drawn += assembled.at(x, y)[0] != 0x20 || assembled.at(x, y)[2] != 0x20 ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    // Three cells, their edges and corners: the comparison is not of two empty pictures.
    EXPECT_GT(drawn, 3 * 70 * 70);
}

TEST(Frame, AfterARestoreOnMobileItShowsItsPiecesAtOnceAndBakesThemFiveSecondsLater) {
    FrameStage stage(true);
    Context::assetsManager().texturesRestored();
    EXPECT_EQ(stage.frame->texture(), nullptr);
    ASSERT_EQ(stage.frame->numChildren(), 1);
    // Holding a reference keeps the sprite readable after the frame has let go of it, which the
    // last check on isDisposed depends on.
    const engine::Ref<engine::Sprite> pieces(
        dynamic_cast<engine::Sprite*>(stage.frame->getChildAt(0)));
    ASSERT_NE(pieces, nullptr);
    EXPECT_TRUE(pieces->isFlattened());
    EXPECT_FALSE(pieces->isDisposed());
    // Three tiles, and the edges and corners of an L of three cells around a hole.
    EXPECT_EQ(pieces->numChildren(), static_cast<int>(Frame::piecesOf(stage.level.layout).size()));

    // A second restore on the way puts the bake off until five seconds after it.
    stage.host.run(1);
    Context::assetsManager().texturesRestored();
    // By now 5.9 seconds have passed since the first restore but only 4.9 since the second. A bake
    // still pending from the first would already have set the texture; the next 0.2 seconds cross
    // the second one's deadline.
    stage.host.run(Frame::RENDER_TO_TEXTURE_DELAY - 0.1);
    EXPECT_EQ(stage.frame->texture(), nullptr);
    stage.host.run(0.2);
    EXPECT_NE(stage.frame->texture(), nullptr);
    EXPECT_EQ(stage.frame->numChildren(), 1);
    EXPECT_TRUE(pieces->isDisposed());
}

TEST(Frame, OnTheWebARestoreLeavesTheBakedFrameAsItIs) {
    FrameStage stage(false);
    // The same pointer after the wait means that no bake took place, neither at once nor after the
    // delay.
    const engine::RenderTexture* baked = stage.frame->texture();
    Context::assetsManager().texturesRestored();
    stage.host.run(Frame::RENDER_TO_TEXTURE_DELAY + 1);
    EXPECT_EQ(stage.frame->texture(), baked);
}

// Disposes the frame while a bake is pending, which must cancel it. The fixture's destructor
// disposes the frame again, so a second dispose has to be harmless.
TEST(Frame, ADisposedFrameFreesItsTextureAndRebuildsNothing) {
    FrameStage stage(true);
    Context::assetsManager().texturesRestored();
    stage.frame->dispose();
    EXPECT_EQ(stage.frame->numChildren(), 0);
    stage.host.run(Frame::RENDER_TO_TEXTURE_DELAY + 1);
    EXPECT_EQ(stage.frame->texture(), nullptr);
    EXPECT_EQ(stage.frame->numChildren(), 0);

    // Nor does a restore that comes once it is gone.
    Context::assetsManager().texturesRestored();
    stage.host.run(Frame::RENDER_TO_TEXTURE_DELAY + 1);
    EXPECT_EQ(stage.frame->numChildren(), 0);
    // The frame has to remove its own listener in dispose; one left behind would be called on a
    // dead frame at the next restore.
    EXPECT_FALSE(Context::assetsManager().hasEventListener(core::AssetsManager::TEXTURES_RESTORED));
}

} // namespace
} // namespace fendle
