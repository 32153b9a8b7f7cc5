/*
 * Checks the two steps from an XML description to textures: reading it into regions, then cutting
 * a picture up by them. A reading gives either an atlas or an error that tells the reason, and the
 * tests of broken input rely on exactly one of the two being there. The rest looks at what the
 * atlas hands out: sizes in logical units, names in order, and textures that keep the picture
 * alive.
 */
#include <gmock/gmock.h>

#include "engine/scene/Image.h"
#include "engine/scene/TextureAtlas.h"

namespace engine {
namespace {

using testing::ElementsAre;

// Passes the characters on as bytes without copying them, so `text` must last through the call.
AtlasReading read(std::string_view text) {
    return readAtlasDescription({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// At a scale of 2, the numbers below are pixels and count half in logical units. The region "far"
// ends at 68, beyond the picture of 64 that `commonAtlas()` makes.
constexpr std::string_view COMMON = R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="common.png" scale="2">
  <SubTexture name="panels/okButton" x="4" y="8" width="10" height="20"
              frameX="-2" frameY="-4" frameWidth="16" frameHeight="24"/>
  <SubTexture name="gems/connectLine_2" x="0" y="0" width="4" height="4"/>
  <SubTexture name="gems/connectLine_10" x="4" y="0" width="4" height="4"/>
  <SubTexture name="gems/connectLine_1" x="8" y="0" width="4" height="4"/>
  <SubTexture name="gemsBig" x="0" y="0" width="2" height="2"/>
  <SubTexture name="far" x="60" y="0" width="8" height="8"/>
</TextureAtlas>)";

TextureAtlas commonAtlas() {
    const AtlasReading reading = read(COMMON);
    // An EXPECT, because a googletest ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(reading.error, "");
    return TextureAtlas::fromBitmap(Bitmap(64, 64), *reading.atlas);
}

TEST(Atlases, PlaceTrimmedArtInItsWholeFrameInLogicalUnits) {
    const TextureAtlas atlas = commonAtlas();
    const Texture button = atlas.getTexture("panels/okButton");
    ASSERT_TRUE(button);
    EXPECT_EQ(button.width(), 8);
    EXPECT_EQ(button.height(), 12);
    // The frame of 16 by 24 pixels gives 8 by 12 units. The offset of (-2, -4) puts the art at (1,
    // 2) in it, and its 10 by 20 pixels give 5 by 10.
    EXPECT_EQ(button.drawnBounds(), (Rectangle{1, 2, 5, 10}));
    EXPECT_EQ(button.uv(), (Rectangle{4.0 / 64, 8.0 / 64, 10.0 / 64, 20.0 / 64}));

    const auto image = make<Image>(button);
    EXPECT_EQ(image->bounds(), (Rectangle{0, 0, 8, 12}));
    EXPECT_FALSE(atlas.getTexture("panels/cancelButton"));
}

TEST(Atlases, GiveFrameSetsByPrefixInNameOrder) {
    const TextureAtlas atlas = commonAtlas();
    // The order is that of the characters, not the numbers, so 10 comes before 2. Frames that
    // should play in order need leading zeros.
    EXPECT_THAT(atlas.getNames("gems/connectLine_"),
                ElementsAre("gems/connectLine_1", "gems/connectLine_10", "gems/connectLine_2"));
    const std::vector<Texture> frames = atlas.getTextures("gems/connectLine_");
    ASSERT_EQ(frames.size(), 3U);
    // The second frame is "connectLine_10", at 4 pixels or 2 units.
    EXPECT_EQ(frames[1].bounds().x, 2);
    // The prefix is compared as plain text and need not end at a slash, so "gemsBig" joins the
    // three lines.
    EXPECT_THAT(atlas.getNames("gems"), testing::SizeIs(4));
    EXPECT_THAT(atlas.getNames("panel"), ElementsAre("panels/okButton"));
    // A region that lies outside the picture is left out.
    EXPECT_FALSE(atlas.getTexture("far"));
}

TEST(Atlases, KeepTheirPictureForTheImagesThatShowIt) {
    // Watches the picture without keeping it alive. Once the atlas is gone at the end of the
    // block, the image's texture is its last owner.
    std::weak_ptr<Picture> picture;
    Ref<Image> image;
    {
        const TextureAtlas atlas = commonAtlas();
        picture = atlas.texture().picture();
        image = make<Image>(atlas.getTexture("gemsBig"));
    }
    EXPECT_FALSE(picture.expired());
    EXPECT_EQ(image->texture().picture(), picture.lock());
    image->setTexture({});
    EXPECT_TRUE(picture.expired());
}

TEST(Atlases, RefuseDescriptionsThatAreNotWhole) {
    // Pairs of a description and a part of the error it must give. Among the rules: a frame that
    // is begun needs its other values too, a name may occur once, and a scale must be a number
    // other than zero.
    const std::pair<const char*, const char*> broken[] = {
        {"", "no element"},
        {"<TextureAtlas><SubTexture", "not well-formed"},
        {"<Atlas/>", "root element"},
        {R"(<TextureAtlas><SubTexture x="0" y="0" width="1" height="1"/></TextureAtlas>)",
         "no name"},
        {R"(<TextureAtlas><SubTexture name="a" x="0" y="0" height="1"/></TextureAtlas>)",
         "no width"},
        {R"(<TextureAtlas><SubTexture name="a" x="left" y="0" width="1" height="1"/></TextureAtlas>)",
         "no number"},
        {R"(<TextureAtlas><SubTexture name="a" x="" y="0" width="1" height="1"/></TextureAtlas>)",
         "no number"},
        {R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="-1" height="1"/></TextureAtlas>)",
         "negative"},
        {R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="1" height="1" frameX="1"/></TextureAtlas>)",
         "no frameY"},
        {R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="1" height="1"/><SubTexture name="a" x="0" y="0" width="1" height="1"/></TextureAtlas>)",
         "twice"},
        {R"(<TextureAtlas scale="0"/>)", "scale"},
        {R"(<TextureAtlas scale="NaN"/>)", "no number"},
    };
    for (const auto& [text, reason] : broken) {
        SCOPED_TRACE(text);
        const AtlasReading reading = read(text);
        EXPECT_FALSE(reading.atlas);
        EXPECT_THAT(reading.error, testing::HasSubstr(reason));
    }
}

TEST(Atlases, RefuseEveryCutOffDescriptionCleanly) {
    int refused = 0;
    for (std::size_t length = 0; length < COMMON.size(); ++length) {
        const AtlasReading reading = read(COMMON.substr(0, length));
        // Exactly one of atlas and error must be there.
        EXPECT_NE(reading.atlas.has_value(), !reading.error.empty());
        refused += reading.atlas ? 0 : 1;
    }
    // The check above would also pass for a reader that took each cut for whole, so most of them
    // have to be refused.
    EXPECT_GT(refused, static_cast<int>(COMMON.size()) / 2);
}

TEST(Atlases, RefuseNestingDeeperThanAnyDescription) {
    std::string deep = "<TextureAtlas>";
    for (int i = 0; i < 100000; ++i) {
        // The "/>" stands inside a quoted value and does not close the element, so the depth grows
        // with each round. None of them is closed, yet the error must name the depth.
        deep += "<a x='/>'>";
    }
    EXPECT_THAT(read(deep).error, testing::HasSubstr("too deeply"));
    // Tags inside a comment open nothing.
    EXPECT_EQ(read("<TextureAtlas><!-- <a><b><c> --><SubTexture name=\"a\" x=\"0\" y=\"0\" "
                   "width=\"1\" height=\"1\"/></TextureAtlas>")
                  .error,
              "");
}

TEST(Atlases, TakeAScaleOfOneWhenNoneIsGiven) {
    const AtlasReading reading = read(
        R"(<TextureAtlas imagePath="map.png"><SubTexture name="a" x="1" y="2" width="3" height="4"/></TextureAtlas>)");
    ASSERT_TRUE(reading.atlas);
    EXPECT_EQ(reading.atlas->imagePath, "map.png");
    EXPECT_EQ(reading.atlas->scale, 1);
    EXPECT_EQ(reading.atlas->regions.at(0).bounds, (Rectangle{1, 2, 3, 4}));
    // No frame is made up for a region that gives none.
    EXPECT_FALSE(reading.atlas->regions.at(0).frame);
}

} // namespace
} // namespace engine
