/*
 * Checks how clips are read from JSON and played. ClipLibrary::read turns the text into clips or
 * gives a reason for refusing it, and ClipPlayer then moves through the frames of one clip and
 * those nested in it. Most checks look at the flat list of items the player shows, with position,
 * colour and text already worked out from the keys. Others cover text slots, labels, end
 * callbacks, hit tests and the choice between layers of one name.
 */
#include <gmock/gmock.h>

#include "engine/motion/ClipPlayer.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The clips below name no frame rate, and advancing by this time moves them one frame.
constexpr double FRAME = 1.0 / 30;

// Neither clip states its number of frames. Intro gets 4, since its label "end" lies at frame 3.
// It stops at frame 1, where "txtLevel" first appears, and shows "character" up to frame 2. The
// slot "level" occurs in both clips, so that filling it can be tested across nesting.
constexpr std::string_view INTRO = R"({
  "main": "Intro",
  "clips": {
    "Intro": {
      "width": 760, "height": 650, "loops": false,
      "labels": {"start": 0, "end": 3}, "stops": [1],
      "layers": [
        {"name": "curtain", "kind": "shape", "width": 760, "height": 650, "color": "#35205e",
         "keys": [{"frame": 0, "alpha": 0, "ease": "quadOut"}, {"frame": 2, "alpha": 1}]},
        {"name": "txtLevel", "kind": "text", "text": "Level", "slot": "level", "x": 100, "from": 1},
        {"name": "okButton", "kind": "button", "width": 100, "height": 40, "x": 300, "y": 500},
        {"name": "character", "kind": "clip", "clip": "Hop", "x": 380, "y": 325,
         "scaleX": 2, "scaleY": 2, "to": 2}
      ]
    },
    "Hop": {
      "loops": false,
      "layers": [
        {"name": "body", "kind": "image", "texture": "intro/hop",
         "keys": [{"frame": 0, "y": 0, "tint": "#ff0000"}, {"frame": 3, "y": -30, "tint": "#ffffff"}]},
        {"name": "cap", "kind": "button", "width": 10, "height": 10, "x": -5, "y": -5},
        {"name": "label", "kind": "text", "slot": "level", "tint": "#00ff00"}
      ]
    }
  }
})";

struct Clips : testing::Test {
    Clips() {
        std::string error;
        // A failed read leaves an empty library and no player. The message then fails the
        // expectation below.
        library = ClipLibrary::read(INTRO, &error).value_or(ClipLibrary{});
        EXPECT_EQ(error, "");
        if (library.mainClip()) {
            player = std::make_unique<ClipPlayer>(library, *library.mainClip());
        }
    }

    std::vector<std::string> names() const {
        std::vector<std::string> shown;
        // Items are listed from back to front. A nested clip is represented by its own layers, so
        // "character" itself does not appear.
        for (const ClipItem& item : player->items()) {
            shown.push_back(item.layer->name);
        }
        return shown;
    }

    const ClipItem& item(std::string_view name) const {
        // The list is static so that the returned reference outlives the call. The next call
        // replaces it, so a result has to be used before asking for another item.
        static std::vector<ClipItem> items;
        items = player->items();
        for (const ClipItem& item : items) {
            if (item.layer->name == name) {
                return item;
            }
        }
        // Reached when the current frame does not show the layer; the exception fails the test.
        throw std::logic_error("not shown");
    }

    ClipLibrary library;
    std::unique_ptr<ClipPlayer> player;
};

TEST_F(Clips, ShowTheirLayersAsKeyedFrameByFrame) {
    ASSERT_TRUE(player);
    EXPECT_EQ(player->frameCount(), 4);
    EXPECT_THAT(names(), ElementsAre("curtain", "okButton", "body", "cap", "label"));
    EXPECT_EQ(item("curtain").alpha, 0);
    // The body lies at y 0 in its clip, which is placed at 325.
    EXPECT_EQ(item("body").world.ty, 325);
    EXPECT_EQ(item("body").world.scaleX(), 2);
    // Tint is held as red, green and blue from 0 to 1, so index 1 of pure red is 0.
    EXPECT_EQ(item("body").tint[1], 0);
    EXPECT_EQ(item("label").tint[0], 0);
    EXPECT_EQ(item("label").tint[1], 1);

    player->advance(FRAME);
    EXPECT_EQ(player->currentFrame(), 1);
    // Frame 1 is a stop frame; the nested clip plays on by itself.
    EXPECT_FALSE(player->isPlaying());
    // Frame 1 is halfway between the keys at 0 and 2, and the easing gives 1 - 0.5 * 0.5, which is
    // 0.75.
    EXPECT_DOUBLE_EQ(item("curtain").alpha, 0.75);
    EXPECT_THAT(names(), ElementsAre("curtain", "txtLevel", "okButton", "body", "cap", "label"));
    // One of three frames towards -30 is -10, doubled by the scale of the nested clip.
    EXPECT_DOUBLE_EQ(item("body").world.ty, 325 - 2 * 10);
    EXPECT_NEAR(item("body").tint[1], 1.0 / 3, 1e-9);

    player->advance(FRAME);
    EXPECT_EQ(player->currentFrame(), 1);
    // The outer clip stays on its stop frame while the body has moved on to -20, again doubled.
    EXPECT_DOUBLE_EQ(item("body").world.ty, 325 - 2 * 20);
}

TEST_F(Clips, FillTextSlotsThroughoutTheirNestedClips) {
    player->gotoAndStop(1);
    // Until its slot is filled a layer shows the text from the library, which for "label" is
    // empty.
    EXPECT_EQ(item("txtLevel").text, "Level");
    EXPECT_EQ(item("label").text, "");
    player->setText("level", "12");
    EXPECT_EQ(item("txtLevel").text, "12");
    EXPECT_EQ(item("label").text, "12");
    EXPECT_EQ(player->child("character")->text("level"), "12");
}

TEST_F(Clips, GoToLabelsAndReportEachEndOfPlay) {
    EXPECT_TRUE(player->gotoAndStop("end"));
    EXPECT_EQ(player->currentFrame(), 3);
    // An unknown label is refused and leaves the player where it was.
    EXPECT_FALSE(player->gotoAndPlay("middle"));
    EXPECT_EQ(player->currentFrame(), 3);

    // The nested player can be reached although frame 3 no longer shows its layer.
    ClipPlayer* hop = player->child("character");
    ASSERT_TRUE(hop);
    int ends = 0;
    hop->setOnEnd([&] { ++ends; });
    hop->gotoAndPlay(0);
    // Ten frames are more than the clip has. It stays on its last one and reports the end once,
    // not for each frame beyond.
    hop->advance(10 * FRAME);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(hop->currentFrame(), 3);
    EXPECT_FALSE(hop->isPlaying());

    // Works on a copy, so the clip in the fixture's library keeps its single run.
    ClipLibrary looping = library;
    looping.clips["Hop"].loops = true;
    ClipPlayer again(looping, *looping.clip("Hop"));
    again.setOnEnd([&] { ++ends; });
    again.advance(8 * FRAME);
    // Eight frames are two rounds of a clip of four, which adds two ends to the one counted before
    // and leads back to frame 0.
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(again.currentFrame(), 0);
}

TEST_F(Clips, FindTheFrontmostButtonUnderAPoint) {
    // The button covers x from 300 to 400 and y from 500 to 540.
    EXPECT_EQ(player->buttonAt({310, 510}), "okButton");
    // The nested clip's button is scaled with its clip, and lies in front of the curtain.
    EXPECT_EQ(player->buttonAt({371, 316}), "cap");
    // Scaled by 2 around 380, the cap reaches from 370 to 390, so 369 is just outside. The curtain
    // behind it is a shape and does not count as a button.
    EXPECT_EQ(player->buttonAt({369, 325}), std::nullopt);
    // Past its last frame the nested clip, and its button, are gone.
    player->gotoAndStop(3);
    EXPECT_EQ(player->buttonAt({380, 325}), std::nullopt);
}

TEST(ClipLibraries, ThatAreBrokenAreRejectedWithAReason) {
    struct Case {
        std::string_view json;
        // A part of the message that must appear, enough to tell which check refused the text.
        std::string_view reason;
    };
    // Besides malformed text these cover names that lead nowhere, two clips that contain each
    // other and so could not be laid out, and numbers of the wrong kind or size. 1e300, for one,
    // is far beyond what a frame count can hold.
    const Case cases[] = {
        {R"({"main": "A", "clips": {"A": {)", "malformed"},
        {R"({"main": "A", "clips": {}})", "main"},
        {R"({"main": "A", "clips": {"A": {"layers": [{"kind": "sound"}]}}})", "sound"},
        {R"({"main": "A", "clips": {"A": {"layers": [{"kind": "clip", "clip": "B"}]}}})", "\"B\""},
        {R"({"main": "A", "clips": {"A": {"layers": [{"kind": "clip", "clip": "B"}]},
             "B": {"layers": [{"kind": "clip", "clip": "A"}]}}})",
         "plays itself"},
        {R"({"main": "A", "clips": {"A": {"layers": [{"kind": "shape", "color": "red"}]}}})",
         "colour"},
        {R"({"main": "A", "clips": {"A": {"layers": [{"kind": "shape",
             "keys": [{"frame": 0, "ease": "jumpy"}]}]}}})",
         "jumpy"},
        {R"({"main": "A", "clips": {"A": {"frames": 0}}})", "frame count"},
        {R"({"main": "A", "clips": {"A": {"frames": 1e300}}})", "whole number"},
        {R"({"main": "A", "clips": {"A": {"frameRate": 1e9}}})", "frame rate"},
        {R"({"main": "A", "clips": {"A": {"layers": [{"kind": "shape", "to": -5}]}}})",
         "whole number"},
        {R"({"main": "A", "clips": {"A": {"stops": [1.5]}}})", "whole number"},
        {R"({"main": "A", "clips": {"A": {"loops": "yes"}}})", "\"loops\""},
    };
    for (const Case& c : cases) {
        // A fresh message for each case, so that one left from an earlier case cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(ClipLibrary::read(c.json, &error)) << c.json;
        EXPECT_THAT(error, HasSubstr(std::string(c.reason))) << c.json;
    }
}

TEST(ClipPlayer, OfLayersOfOneNameGivesTheOneThatTheFrameShows) {
    // Each frame holds a character of its own, as an intro clip does for each of its intros.
    const std::optional<ClipLibrary> library = ClipLibrary::read(R"({
      "main": "Intros",
      "clips": {
        "Intros": {"frames": 3, "loops": false, "layers": [
          {"name": "character", "kind": "clip", "clip": "One", "from": 1, "to": 1},
          {"name": "character", "kind": "clip", "clip": "Two", "from": 2, "to": 2}]},
        "One": {"frames": 10, "loops": false, "layers": []},
        "Two": {"frames": 20, "loops": false, "layers": []}
      }
    })");
    ASSERT_TRUE(library);
    ClipPlayer player(*library, *library->mainClip());
    player.gotoAndStop(2);
    ASSERT_NE(player.child("character"), nullptr);
    // The two nested clips differ in length, so the frame count tells which of them was found: 20
    // for "Two" and 10 for "One".
    EXPECT_EQ(player.child("character")->frameCount(), 20);
    player.gotoAndStop(1);
    EXPECT_EQ(player.child("character")->frameCount(), 10);
    // A frame that shows none gives the first.
    player.gotoAndStop(0);
    EXPECT_EQ(player.child("character")->frameCount(), 10);
}

} // namespace
} // namespace engine
