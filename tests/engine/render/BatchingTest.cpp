/*
 * Checks how a scene is cut into draw calls, without drawing a pixel. Each test builds a small
 * tree under the stage, runs one frame through SceneApp and reads what RecordingDevice noted:
 * vertices, picture, blend mode, scissor, target and effect. Children are drawn in the order they
 * were added, so the order of the add calls decides which neighbours can share a call. Vertex
 * positions are expected in stage units, but scissors and filter targets in pixels, two to the
 * unit unless a test resizes the app.
 */
#include <gmock/gmock.h>

#include "engine/render/RecordingDevice.h"
#include "engine/scene/ColorMatrixFilter.h"
#include "engine/scene/GlowFilter.h"
#include "engine/scene/Image.h"
#include "engine/scene/QuadBatch.h"
#include "engine/scene/SceneApp.h"
#include "engine/scene/TextureAtlas.h"

namespace engine {
namespace {

using Kind = ShaderEffect::Kind;

/// A stage of 100 by 100 logical units on a drawable twice as large.
struct Batching : testing::Test {
    Batching() {
        auto recording = std::make_unique<RecordingDevice>();
        // The raw pointer is taken before the device moves into the app, which owns it from then
        // on. It is therefore usable only while app lives.
        device = recording.get();
        app = std::make_unique<SceneApp>(std::move(recording), 100, 100);
        app->resize({200, 200}, 2);
        for (const char* name : {"a", "b", "c"}) {
            atlas.addRegion(name, {0, 0, 4, 4});
        }
    }

    template <class T, class... Arguments>
    Ref<T> add(DisplayObjectContainer& parent, Arguments&&... arguments) {
        auto object = make<T>(std::forward<Arguments>(arguments)...);
        parent.addChild(object);
        return object;
    }

    // Clears the record, runs one frame and returns the device's own list, not a copy. A reference
    // kept from an earlier draw shows the new frame's calls after the next one.
    std::vector<RecordingDevice::Call>& draw() {
        device->calls.clear();
        app->frame();
        return device->calls;
    }

    Clock clock;
    RecordingDevice* device;
    std::unique_ptr<SceneApp> app;
    Stage& stage() { return app->stage(); }
    TextureAtlas atlas{Texture::fromBitmap(Bitmap(16, 16)), {}};
    TextureAtlas other{Texture::fromBitmap(Bitmap(16, 16)), {}};
};

// The three names are regions of one atlas, so changing between them does not change the picture.
// Four vertices for each of 10000 images give the 40000 expected, and differing positions and
// rotations do not split the batch.
TEST_F(Batching, DrawsTenThousandImagesOfOneAtlasInOneCall) {
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 10000; ++i) {
        auto image = add<Image>(stage(), atlas.getTexture(names[i % 3]));
        image->setPosition(i % 100, i / 100);
        image->setRotation(i * 0.01);
    }
    EXPECT_EQ(draw().size(), 1U);
    EXPECT_EQ(device->calls[0].vertices.size(), 40000U);
    EXPECT_EQ(app->drawCalls(), 1);
}

// Six calls are expected: two atlas images, two plain quads with no picture, one image of the
// other atlas, two images under Add, one clipped image and one unclipped. The last three groups
// share a picture with the third, so blend mode and clip alone separate them.
TEST_F(Batching, SplitsWhereThePictureTheBlendModeOrTheClipChanges) {
    add<Image>(stage(), atlas.getTexture("a"));
    add<Image>(stage(), atlas.getTexture("b"));
    add<Quad>(stage(), 5, 5);
    add<Quad>(stage(), 5, 5);
    add<Image>(stage(), other.texture());
    auto glowing = add<Sprite>(stage());
    glowing->setBlendMode(BlendMode::Add);
    add<Image>(*glowing, other.texture());
    // Auto takes the blend mode of the parent, so this image joins the Add batch and brings it to
    // 8 vertices.
    add<Image>(*glowing, other.texture())->setBlendMode(BlendMode::Auto);
    auto clipped = add<Sprite>(stage());
    clipped->setClipRect(Rectangle{10, 10, 20, 20});
    clipped->setPosition(5, 0);
    add<Image>(*clipped, other.texture());
    add<Image>(stage(), other.texture());

    const auto& calls = draw();
    ASSERT_EQ(calls.size(), 6U);
    const Picture* first = atlas.texture().picture().get();
    const Picture* second = other.texture().picture().get();
    EXPECT_EQ(calls[0].picture, first);
    EXPECT_EQ(calls[0].vertices.size(), 8U);
    EXPECT_EQ(calls[1].picture, nullptr);
    EXPECT_EQ(calls[1].vertices.size(), 8U);
    EXPECT_EQ(calls[2].picture, second);
    EXPECT_EQ(calls[3].blend, BlendMode::Add);
    EXPECT_EQ(calls[3].vertices.size(), 8U);
    // The clip starts at 10 + 5 = 15 across and 10 down, which at two pixels per unit is 30 and
    // 20. Its 20 by 20 units become 40 by 40 pixels.
    EXPECT_EQ(calls[4].scissor, (PixelRectangle{30, 20, 40, 40}));
    EXPECT_EQ(calls[5].scissor, std::nullopt);
    EXPECT_EQ(calls[5].blend, BlendMode::Normal);
}

// A quarter turn sends (x, y) to (-y, x), so the 10 by 20 clip at (50, 50) covers 30 to 50 across
// and 50 to 60 down. Doubled, that is the scissor 60, 100, 40, 20. The second sprite's clip has no
// width, so its quad must make no call at all.
TEST_F(Batching, ClipsARotatedContainerByTheBoxAroundItsClip) {
    auto turned = add<Sprite>(stage());
    turned->setClipRect(Rectangle{0, 0, 10, 20});
    turned->setPosition(50, 50);
    turned->setRotation(PI / 2);
    add<Quad>(*turned, 100, 100);
    auto empty = add<Sprite>(stage());
    empty->setClipRect(Rectangle{0, 0, 0, 10});
    add<Quad>(*empty, 100, 100);

    const auto& calls = draw();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].scissor, (PixelRectangle{60, 100, 40, 20}));
}

TEST_F(Batching, ClipsAStageStretchedToAViewOfAnotherShapeOnEachAxisByItsOwnScale) {
    // The stage stays 100 by 100 units while the view is 200 by 100 pixels, so x is scaled by 2
    // and y by 1. The clip 10, 20, 30, 40 thus becomes 20, 20, 60, 40.
    app->resize({200, 100}, 2);
    auto clipped = add<Sprite>(stage());
    clipped->setClipRect(Rectangle{10, 20, 30, 40});
    add<Quad>(*clipped, 100, 100);
    const auto& calls = draw();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].scissor, (PixelRectangle{20, 20, 60, 40}));
}

TEST_F(Batching, PremultipliesEachCornersColourByAllTheAlphasAbove) {
    auto faded = add<Sprite>(stage());
    faded->setAlpha(0.5);
    auto quad = add<Quad>(*faded, 10, 10, 0xff8000);
    quad->setAlpha(0.5);
    quad->setVertexAlpha(3, 0);
    quad->setPosition(20, 30);
    const auto& vertices = draw().at(0).vertices;
    // The two alphas multiply to 0.25, which is 64 of 255. Red 255 then becomes 64 and green 128
    // becomes 32, already multiplied by alpha.
    EXPECT_EQ(vertices[0].color, (std::array<std::uint8_t, 4>{64, 32, 0, 64}));
    EXPECT_EQ(vertices[3].color, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    // Vertex 3 is the corner opposite vertex 0: 20 + 10 and 30 + 10. Its own alpha of zero clears
    // its colour as well.
    EXPECT_EQ(vertices[3].x, 30);
    EXPECT_EQ(vertices[3].y, 40);
}

TEST_F(Batching, DrawsAListOfGlyphQuadsWithAColourEach) {
    auto text = add<QuadBatch>(stage());
    text->setTexture(atlas.texture());
    text->addQuad({.bounds = {0, 0, 5, 8}, .uv = {0, 0, 0.5, 0.5}, .color = 0xff0000});
    text->addQuad({.bounds = {5, 0, 5, 8}, .uv = {0.5, 0, 0.5, 0.5}, .color = 0x0000ff});
    // This image uses the same atlas as the glyph quads, so a batch of quads and a plain image
    // have to end up in one call.
    add<Image>(stage(), atlas.getTexture("a"));
    const auto& calls = draw();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].vertices[0].color, (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(calls[0].vertices[4].color, (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
    // Vertices 4 to 7 belong to the second quad. Vertex 5 is on its right edge, where u is 0.5 +
    // 0.5 = 1.
    EXPECT_EQ(calls[0].vertices[5].u, 1);
    EXPECT_EQ(text->bounds(), (Rectangle{0, 0, 10, 8}));
}

// These quads need 80000 vertices, twice the 40000 that the atlas test fits into a single call.
TEST_F(Batching, SplitsABatchTooLargeForItsIndices) {
    for (int i = 0; i < 20000; ++i) {
        add<Quad>(stage(), 1, 1);
    }
    EXPECT_EQ(draw().size(), 2U);
}

TEST_F(Batching, DrawsAFilteredObjectIntoAPictureOfItsOwnFirst) {
    auto sprite = add<Sprite>(stage());
    sprite->setPosition(10, 10);
    add<Image>(*sprite, atlas.getTexture("a"));
    add<Image>(*sprite, atlas.getTexture("b"));
    auto filter = std::make_shared<ColorMatrixFilter>();
    filter->greyscale();
    sprite->setFilter(filter);
    add<Image>(stage(), atlas.getTexture("c"));

    const auto& calls = draw();
    // The first call draws both images into the target, the second puts that target on the stage
    // through the colour matrix, and the third is the image outside the filter.
    ASSERT_EQ(calls.size(), 3U);
    ASSERT_NE(calls[0].target, nullptr);
    // Eight pixels of a target whose size is rounded up.
    EXPECT_EQ(calls[0].target->width(), 32);
    // Inside the target the sprite's corner is at 0; its position of 10 is applied when the target
    // is drawn to the stage.
    EXPECT_EQ(calls[0].vertices[0].x, 0);
    EXPECT_EQ(calls[1].effect, Kind::ColorMatrix);
    EXPECT_EQ(calls[1].picture, calls[0].target);
    EXPECT_EQ(calls[1].vertices[0].x, 10);
    // The content is 8 pixels wide in a target of 32, so the right edge is sampled at 8 / 32 =
    // 0.25.
    EXPECT_EQ(calls[1].vertices[3].u, 0.25F);
    EXPECT_EQ(calls[2].target, nullptr);

    // This frame overwrites the list that `calls` refers to. The glow takes six calls in all: one
    // into the target, two blur passes, then three with no effect, the last being the image
    // outside the sprite.
    sprite->setFilter(std::make_shared<GlowFilter>(0xffff00, 1, 2));
    std::vector<std::optional<Kind>> effects;
    for (const auto& call : draw()) {
        effects.push_back(call.effect);
    }
    EXPECT_THAT(effects, testing::ElementsAre(std::nullopt, Kind::Blur, Kind::Blur, std::nullopt,
                                              std::nullopt, std::nullopt));
}

} // namespace
} // namespace engine
