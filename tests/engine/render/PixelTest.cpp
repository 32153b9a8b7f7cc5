/*
 * Renders small scenes with the real GlDevice and checks the colour of chosen pixels. A test adds
 * objects to the stage, calls draw to take a screenshot, and reads it with at, which takes stage
 * units; what changes after draw is not seen until the next one. Colours are compared with Near,
 * since blending and filtering round. Where no off-screen context can be made, SetUp skips the
 * test.
 */
#include <GLES2/gl2.h>
#include <gmock/gmock.h>

#include "engine/render/GlDevice.h"
#include "engine/render/OffscreenGl.h"
#include "engine/scene/ColorMatrixFilter.h"
#include "engine/scene/DropShadowFilter.h"
#include "engine/scene/GlowFilter.h"
#include "engine/scene/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/SceneApp.h"
#include "engine/scene/SliceImage.h"

namespace engine {
namespace {

using Rgba = std::array<int, 4>;

constexpr int PIXELS = 64;
// Half of PIXELS, which gives the two pixels per unit that resize is told and that at multiplies
// by.
constexpr double UNITS = 32;

// Writes the four bytes as given, so a translucent colour must be passed already multiplied by its
// alpha.
Bitmap filled(int width, int height, Rgba color) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (std::size_t channel = 0; channel < 4; ++channel) {
                bitmap.at(x, y)[channel] = static_cast<std::uint8_t>(color[channel]);
            }
        }
    }
    return bitmap;
}

// Holds when each of the four channels is within 3 of the expected one; otherwise the failure
// message shows the colour found.
MATCHER_P(Near, expected, "") {
    constexpr int CLOSE = 3;
    for (std::size_t channel = 0; channel < 4; ++channel) {
        if (std::abs(arg[channel] - expected[channel]) > CLOSE) {
            *result_listener << "is " << arg[0] << " " << arg[1] << " " << arg[2] << " " << arg[3];
            return false;
        }
    }
    return true;
}

/// A stage of 32 by 32 units drawn into 64 by 64 pixels of an offscreen context, on black.
struct Pixels : testing::Test {
    void SetUp() override {
        // GlDevice is created only after this check, so it has a current context to work with. On
        // a skip, app stays null.
        if (!gl.isReady()) {
            GTEST_SKIP() << "No offscreen OpenGL ES 2 here";
        }
        app = std::make_unique<SceneApp>(std::make_unique<GlDevice>(), UNITS, UNITS);
        app->resize({PIXELS, PIXELS}, 2);
    }

    template <class T, class... Arguments>
    Ref<T> add(DisplayObjectContainer& parent, Arguments&&... arguments) {
        auto object = make<T>(std::forward<Arguments>(arguments)...);
        parent.addChild(object);
        return object;
    }

    /// The pixel under a point of the stage.
    Rgba at(double x, double y) {
        // The coordinates are cut to whole pixels, so (0.2, 0.2) reads pixel (0, 0). The point
        // must lie on the stage, as nothing here checks it.
        const std::uint8_t* pixel = picture.at(static_cast<int>(x * 2), static_cast<int>(y * 2));
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }

    void draw() { picture = app->screenshot(); }

    Stage& stage() { return app->stage(); }

    Clock clock;
    // Declared before app so that it is destroyed after it: the app's GPU objects go while the
    // context still exists.
    OffscreenGl gl{PIXELS, PIXELS};
    std::unique_ptr<SceneApp> app;
    Bitmap picture;
};

TEST_F(Pixels, ShowColoursWhereTheyArePlaced) {
    add<Quad>(stage(), 8, 8, 0xff0000)->setPosition(0, 0);
    add<Quad>(stage(), 8, 8, 0x00ff00)->setPosition(24, 24);
    auto tinted = add<Image>(stage(), Texture::fromBitmap(filled(4, 4, {255, 255, 255, 255})));
    tinted->setColor(0x0000ff);
    tinted->setPosition(24, 0);
    draw();
    EXPECT_THAT(at(2, 2), Near(Rgba{255, 0, 0, 255}));
    EXPECT_THAT(at(30, 30), Near(Rgba{0, 255, 0, 255}));
    EXPECT_THAT(at(26, 2), Near(Rgba{0, 0, 255, 255}));
    // Nothing is placed here, so the opaque black background shows.
    EXPECT_THAT(at(2, 30), Near(Rgba{0, 0, 0, 255}));
}

TEST_F(Pixels, BlendPremultipliedColours) {
    add<Quad>(stage(), 32, 32, 0x0000ff);
    add<Quad>(stage(), 16, 32, 0xffffff)->setAlpha(0.5);
    auto added = add<Quad>(stage(), 16, 32, 0xff0000);
    added->setX(16);
    added->setBlendMode(BlendMode::Add);
    // Half-transparent picture pixels arrive premultiplied: red at half alpha.
    add<Image>(stage(), Texture::fromBitmap(filled(8, 8, {128, 0, 0, 128})))->setY(24);
    draw();
    // White at half alpha adds 128 to each channel and keeps half of the blue below: 128, 128 and
    // 128 + 128, capped at 255.
    EXPECT_THAT(at(4, 4), Near(Rgba{128, 128, 255, 255}));
    EXPECT_THAT(at(20, 4), Near(Rgba{255, 0, 255, 255}));
    // The picture's red of 128 is added as it is over half of the earlier result: 128 + 64 = 192,
    // 64 and 128. Multiplying it by alpha again would give about 128 red.
    EXPECT_THAT(at(4, 28), Near(Rgba{192, 64, 128, 255}));
}

TEST_F(Pixels, MeetWhatIsBeneathByTheirBlendMode) {
    // Each row holds a mode, the colour below, the colour above and the result. Add gives 128 + 64
    // = 192, and Screen 128 + 128 - 128 * 128 / 255, about 192. Erase takes away what is covered
    // by the opaque quad, alpha included, whatever its colour.
    const std::tuple<BlendMode, Color, Color, Rgba> modes[] = {
        {BlendMode::Normal, 0x808080, 0xff0000, {255, 0, 0, 255}},
        {BlendMode::None, 0x808080, 0x00ff00, {0, 255, 0, 255}},
        {BlendMode::Add, 0x808080, 0x404040, {192, 192, 192, 255}},
        {BlendMode::Multiply, 0xffffff, 0x808080, {128, 128, 128, 255}},
        {BlendMode::Screen, 0x808080, 0x808080, {192, 192, 192, 255}},
        {BlendMode::Erase, 0xffffff, 0x000000, {0, 0, 0, 0}},
    };
    for (std::size_t i = 0; i < std::size(modes); ++i) {
        const auto& [mode, below, above, result] = modes[i];
        // Each mode has its own column 4 units wide, so the six fill 24 of the 32 units, and the
        // check reads 2 units in, at the middle.
        const double x = static_cast<double>(i) * 4;
        add<Quad>(stage(), 4, 4, below)->setX(x);
        auto top = add<Quad>(stage(), 4, 4, above);
        top->setX(x);
        top->setBlendMode(mode);
    }
    draw();
    for (std::size_t i = 0; i < std::size(modes); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THAT(at(static_cast<double>(i) * 4 + 2, 2), Near(std::get<3>(modes[i])));
    }
}

TEST_F(Pixels, KeepTheTintOfAnyImageInABatchOfPlainOnes) {
    const Texture white = Texture::fromBitmap(filled(4, 4, {255, 255, 255, 255}));
    add<Image>(stage(), white)->setPosition(0, 0);
    auto tinted = add<Image>(stage(), white);
    tinted->setColor(0xff0000);
    tinted->setPosition(8, 0);
    auto faded = add<Image>(stage(), white);
    faded->setAlpha(0.5);
    faded->setPosition(16, 0);
    add<Image>(stage(), white)->setPosition(24, 0);
    draw();
    // The single call matters: the colours below must hold when tinted, faded and plain images
    // share one batch. The faded one is white at half alpha over black, hence 128.
    ASSERT_EQ(app->drawCalls(), 1);
    EXPECT_THAT(at(2, 2), Near(Rgba{255, 255, 255, 255}));
    EXPECT_THAT(at(10, 2), Near(Rgba{255, 0, 0, 255}));
    EXPECT_THAT(at(18, 2), Near(Rgba{128, 128, 128, 255}));
    EXPECT_THAT(at(26, 2), Near(Rgba{255, 255, 255, 255}));
}

// So many images that a rasteriser on the CPU is given them in parts.
TEST_F(Pixels, OfALargeBatchArriveWholeAndInOrder) {
    constexpr int IMAGES = 10000;
    // The last four indices, 9996 to 9999, leave remainders 0 to 3, so each spot gets exactly one
    // green image on top.
    constexpr int SPOTS = 4;
    const Texture white = Texture::fromBitmap(filled(4, 4, {255, 255, 255, 255}));
    // The first image lies apart from the spots, so it shows whether the start of the batch
    // arrives, as the green ones show its end.
    auto first = add<Image>(stage(), white);
    first->setColor(0x0000ff);
    first->setPosition(0, 24);
    for (int index = 1; index < IMAGES; ++index) {
        auto image = add<Image>(stage(), white);
        // The last image at each spot is green, over the red ones before it.
        image->setColor(index >= IMAGES - SPOTS ? 0x00ff00 : 0xff0000);
        image->setPosition(index % SPOTS * 8, 8);
    }
    draw();
    ASSERT_EQ(app->drawCalls(), 1);
    EXPECT_THAT(at(2, 26), Near(Rgba{0, 0, 255, 255}));
    for (int spot = 0; spot < SPOTS; ++spot) {
        SCOPED_TRACE(spot);
        EXPECT_THAT(at(spot * 8 + 2, 10), Near(Rgba{0, 255, 0, 255}));
    }
}

TEST_F(Pixels, StayInsideTheClip) {
    auto clipped = add<Sprite>(stage());
    // Moved by the sprite's 16 units, the clip covers 20 to 28 across and 4 to 12 down. The three
    // points checked are inside it, left of it and below it, and the quad would cover all three.
    clipped->setClipRect(Rectangle{4, 4, 8, 8});
    clipped->setPosition(16, 0);
    add<Quad>(*clipped, 32, 32, 0xffffff);
    draw();
    EXPECT_THAT(at(22, 6), Near(Rgba{255, 255, 255, 255}));
    EXPECT_THAT(at(18, 6), Near(Rgba{0, 0, 0, 255}));
    EXPECT_THAT(at(22, 14), Near(Rgba{0, 0, 0, 255}));
}

TEST_F(Pixels, PassThroughAColourMatrix) {
    auto grey = add<Sprite>(stage());
    add<Quad>(*grey, 8, 8, 0xff0000);
    auto filter = std::make_shared<ColorMatrixFilter>();
    filter->greyscale();
    grey->setFilter(filter);
    auto bright = add<Quad>(stage(), 8, 8, 0x404040);
    bright->setX(16);
    auto brighter = std::make_shared<ColorMatrixFilter>();
    brighter->adjustBrightness(0.5);
    bright->setFilter(brighter);
    draw();
    // Red counts for about 0.3 of the grey, and 0.3 * 255 is about 76.
    EXPECT_THAT(at(4, 4), Near(Rgba{76, 76, 76, 255}));
    // Brightness 0.5 adds about half of the range: 64 + 128 = 192.
    EXPECT_THAT(at(20, 4), Near(Rgba{192, 192, 192, 255}));
    // Outside the shape the filter adds nothing, brightness or not.
    EXPECT_THAT(at(20, 12), Near(Rgba{0, 0, 0, 255}));
}

TEST_F(Pixels, GlowAroundTheShapeOnly) {
    auto quad = add<Quad>(stage(), 8, 8, 0xffffff);
    quad->setPosition(12, 12);
    quad->setFilter(std::make_shared<GlowFilter>(0xff0000, 1, 4));
    draw();
    EXPECT_THAT(at(16, 16), Near(Rgba{255, 255, 255, 255}));
    // One unit left of the quad, which begins at 12. Low green tells the red glow from the white
    // of the shape spreading outwards.
    const Rgba halo = at(11, 16);
    EXPECT_GT(halo[0], 40);
    EXPECT_LT(halo[1], 4);
    EXPECT_THAT(at(2, 2), Near(Rgba{0, 0, 0, 255}));
}

TEST_F(Pixels, CastAShadowDownAndToTheRight) {
    // The white ground makes a black shadow visible.
    add<Quad>(stage(), 32, 32, 0xffffff);
    auto quad = add<Quad>(stage(), 8, 8, 0x0000ff);
    quad->setPosition(12, 12);
    quad->setFilter(std::make_shared<DropShadowFilter>(4, 45, 0x000000, 1, 1));
    draw();
    EXPECT_THAT(at(16, 16), Near(Rgba{0, 0, 255, 255}));
    // Four units at 45 degrees move the shadow by about 2.8 each way, so it reaches to about 22.8
    // while the quad ends at 20. This point is near the blurred edge, so it is only required to be
    // dark.
    EXPECT_LT(at(22, 22)[0], 80);
    EXPECT_THAT(at(10, 10), Near(Rgba{255, 255, 255, 255}));
}

TEST_F(Pixels, StretchASliceImageWithoutItsCorners) {
    // A 4 by 4 picture with a white corner at the top left and red elsewhere.
    Bitmap art = filled(4, 4, {255, 0, 0, 255});
    for (std::uint8_t* pixel : {art.at(0, 0)}) {
        // Red is 255 already, so raising green and blue makes the pixel white.
        pixel[1] = pixel[2] = 255;
    }
    // At two pixels per unit the art is 2 by 2 units, and the grid leaves corners of 0.5, one
    // pixel each. Stretched to 24, the white corner must keep that size and the middle fill with
    // red.
    auto panel =
        add<SliceImage>(stage(), Texture::fromBitmap(std::move(art), 2), Rectangle{0.5, 0.5, 1, 1});
    panel->setWidth(24);
    panel->setHeight(24);
    draw();
    EXPECT_THAT(at(0.2, 0.2), Near(Rgba{255, 255, 255, 255}));
    EXPECT_THAT(at(12, 12), Near(Rgba{255, 0, 0, 255}));
    EXPECT_THAT(at(26, 26), Near(Rgba{0, 0, 0, 255}));
}

TEST_F(Pixels, StretchATrimmedSliceImageFromItsOwnRegionOnly) {
    // Art 4 by 4 with its top row trimmed away; below it on the sheet lies a green neighbour.
    Bitmap sheet = filled(4, 4, {255, 0, 0, 255});
    for (int x = 0; x < 4; ++x) {
        sheet.at(x, 3)[0] = 0;
        sheet.at(x, 3)[1] = 255;
    }
    // The region takes the three red rows, and the frame begins one unit above it. The art is thus
    // 4 units high, with row 0 empty and red from 1 to 4.
    const Texture art =
        Texture::fromBitmap(std::move(sheet)).region({0, 0, 4, 3}, Rectangle{0, -1, 4, 4});
    auto ribbon = add<SliceImage>(stage(), art, Rectangle{1, 0, 2, 4});
    ribbon->setWidth(24);
    draw();
    EXPECT_THAT(at(12, 0.5), Near(Rgba{0, 0, 0, 255})) << "the trimmed row stays clear";
    // The side columns keep their width of 1 unit, so these three x values fall in the left, the
    // stretched and the right column.
    for (const double x : {0.5, 12.0, 23.5}) {
        for (const double y : {1.5, 2.5, 3.0}) {
            EXPECT_THAT(at(x, y), Near(Rgba{255, 0, 0, 255})) << x << ", " << y;
        }
    }
    EXPECT_THAT(at(12, 4.5), Near(Rgba{0, 0, 0, 255})) << "nothing of the neighbour";
}

TEST_F(Pixels, OfARenderTextureSurviveALostContext) {
    auto frame = make<Sprite>();
    add<Quad>(*frame, 4, 4, 0x00ff00);
    add<Quad>(*frame, 4, 4, 0xff0000)->setX(4);
    RenderTexture baked(8, 4, 2);
    baked.draw(*frame);
    // The frame is disposed before anything is shown, so the texture has to hold the pixels by
    // itself.
    frame.dispose();
    auto image = add<Image>(stage(), baked.texture());
    image->setPosition(8, 8);
    draw();
    EXPECT_THAT(at(10, 10), Near(Rgba{0, 255, 0, 255}));
    EXPECT_THAT(at(14, 10), Near(Rgba{255, 0, 0, 255}));

    // With this one the stage shows both a picture made from a bitmap and one made by drawing, and
    // both must come back after restoreGraphics.
    add<Image>(stage(), Texture::fromBitmap(filled(4, 4, {0, 0, 255, 255})))->setPosition(0, 24);
    draw();
    app->restoreGraphics();
    draw();
    EXPECT_THAT(at(2, 26), Near(Rgba{0, 0, 255, 255}));
    EXPECT_THAT(at(10, 10), Near(Rgba{0, 255, 0, 255}));
    EXPECT_THAT(at(14, 10), Near(Rgba{255, 0, 0, 255}));
    EXPECT_THAT(at(10, 14), Near(Rgba{0, 0, 0, 255}));
}

TEST_F(Pixels, ShowAPictureChangedInPlace) {
    const Texture page = Texture::fromBitmap(filled(4, 4, {255, 0, 0, 255}));
    add<Image>(stage(), page);
    // Drawing the red version first means that the second draw has to replace a picture already in
    // use, with no change to the image that shows it.
    draw();
    EXPECT_THAT(at(1, 1), Near(Rgba{255, 0, 0, 255}));
    page.picture()->update(filled(4, 4, {0, 255, 0, 255}));
    draw();
    EXPECT_THAT(at(1, 1), Near(Rgba{0, 255, 0, 255}));
}

TEST_F(Pixels, LetTheGpuGoOfAPictureWithItsLastHandle) {
    auto image = add<Image>(stage(), Texture::fromBitmap(filled(4, 4, {0, 0, 255, 255})));
    draw();
    // The name is noted while the image is still there to ask. It follows a draw because
    // glIsTexture is true only for a name that has been bound.
    const GLuint name = image->texture().picture()->handle().texture;
    ASSERT_EQ(glIsTexture(name), GL_TRUE);
    image->removeFromParent(true);
    image = nullptr;
    // Comes last, when neither the stage nor the local reference holds the image any longer.
    Object::freeUnreferenced();
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
}

} // namespace
} // namespace engine
