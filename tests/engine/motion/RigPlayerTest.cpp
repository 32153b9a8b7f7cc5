/*
 * Plays a small rig with another rig nested in it and checks poses, events and timing against
 * numbers worked out from its JSON. The fixture reads the library once per test and hands out
 * players for the mascot; a test then moves a player by hand with advance or setTime, or lets a
 * RigClock do so on the frames of a Clock. Poses come back as a list in drawing order, and events
 * of nested rigs reach the handler of the outermost player with their depth. The last test feeds
 * broken JSON to the reader.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "engine/base/Actor.h"
#include "engine/motion/RigClock.h"
#include "engine/motion/RigPlayer.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The mascot runs at 20 frames a second, so its wave of 20 frames lasts 1 s and frame 10 falls at
// 0.5 s. The sparkle names no rate; the events expected below fit 30 a second, which makes its
// spin last 1 s too, with the flash at 0.5 s. Changing a number here shifts the places and times
// in the tests.
constexpr std::string_view MASCOT = R"({
  "name": "gameAnim",
  "rigs": {
    "mascot": {
      "frameRate": 20,
      "bones": [
        {"name": "root", "x": 100, "y": 100},
        {"name": "arm", "parent": "root", "x": 10, "rotation": 90},
        {"name": "hand", "parent": "arm", "x": 20}
      ],
      "slots": [
        {"name": "arm", "bone": "arm", "attachment": "arm",
         "attachments": {"arm": {"texture": "mascot/arm", "x": 5}}},
        {"name": "hand", "bone": "hand", "attachment": "open",
         "attachments": {"open": {"texture": "mascot/open"}, "fist": {"texture": "mascot/fist"}}},
        {"name": "star", "bone": "hand", "attachment": "sparkle", "alpha": 0.5,
         "attachments": {"sparkle": {"rig": "sparkle", "animation": "spin", "y": -10}}}
      ],
      "animations": {
        "wave": {
          "bones": {
            "root": [{"frame": 0, "x": 0}, {"frame": 4, "y": 8}, {"frame": 20, "x": 10}],
            "arm": [{"frame": 0, "rotation": 0, "ease": "quadIn"}, {"frame": 20, "rotation": 90}]
          },
          "slots": {
            "hand": [{"frame": 0, "alpha": 1, "ease": "step"}, {"frame": 10, "attachment": "fist"},
                     {"frame": 20, "alpha": 0}],
            "arm": [{"frame": 15, "visible": false}]
          },
          "drawOrder": [{"frame": 10, "order": ["hand", "arm"]}],
          "events": [{"frame": 5, "name": "wave"}]
        }
      }
    },
    "sparkle": {
      "bones": [{"name": "core"}],
      "slots": [{"name": "glow", "bone": "core", "attachment": "glow",
                 "attachments": {"glow": {"texture": "mascot/glow"}}}],
      "animations": {
        "spin": {
          "bones": {"core": [{"frame": 0, "rotation": 0}, {"frame": 30, "rotation": 360}]},
          "events": [{"frame": 15, "name": "flash"}]
        }
      }
    }
  }
})";

struct Rigs : testing::Test {
    // A failed read leaves an empty library and a non-empty error, which the check reports with
    // its text.
    Rigs() {
        std::string error;
        library = RigLibrary::read(MASCOT, &error).value_or(RigLibrary{});
        EXPECT_EQ(error, "");
    }

    // Needs the mascot in the library, since the pointer that rig() gives is dereferenced here.
    RigPlayer player() { return {library, *library.rig("mascot")}; }

    // Lists the pictures from back to front, so one comparison covers both what is drawn and in
    // which order.
    static std::vector<std::string> textures(const std::vector<SlotPose>& pose) {
        std::vector<std::string> names;
        for (const SlotPose& slot : pose) {
            names.push_back(slot.attachment->texture);
        }
        return names;
    }

    static void expectAt(const SlotPose& slot, Point place) {
        EXPECT_NEAR(slot.world.tx, place.x, 1e-9) << slot.attachment->texture;
        EXPECT_NEAR(slot.world.ty, place.y, 1e-9) << slot.attachment->texture;
    }

    RigLibrary library;
};

TEST_F(Rigs, StandAtRestBeforeAnyAnimation) {
    RigPlayer rig = player();
    const auto& pose = rig.pose();
    ASSERT_THAT(textures(pose), ElementsAre("mascot/arm", "mascot/open", "mascot/glow"));
    // The arm points down, so whatever hangs on it goes down the screen.
    expectAt(pose[0], {110, 105});
    // The root stands at (100, 100) and the arm 10 to its right. The arm's quarter turn points its
    // x axis down, so the hand's 20 along it end at (110, 120).
    expectAt(pose[1], {110, 120});
    EXPECT_NEAR(pose[1].world.rotation(), PI / 2, 1e-9);
    // The nested rig stands on the hand, moved along the hand's own axes.
    expectAt(pose[2], {120, 120});
    // Depth counts the rigs around the slot, so the glow inside the sparkle has 1. Its alpha comes
    // from the star slot that holds the nested rig.
    EXPECT_EQ(pose[2].depth, 1);
    EXPECT_EQ(pose[2].alpha, 0.5);
}

TEST_F(Rigs, FollowTheirKeysAtAndBetweenKeyTimes) {
    RigPlayer rig = player();
    ASSERT_TRUE(rig.play("wave", false));
    rig.advance(0.5);
    const auto& middle = rig.pose();
    // The hand comes to the back; the star, left out of the new order, stays in front.
    ASSERT_THAT(textures(middle), ElementsAre("mascot/fist", "mascot/arm", "mascot/glow"));
    // At frame 10 of 20 quadIn has covered 0.5² = 0.25 of the way. The keyed turn of 90 degrees is
    // added to the 90 at which the arm rests; it does not replace them.
    const double armTurn = PI / 2 + PI / 2 * 0.25;
    // The root's one key of y holds throughout; x goes on between its own keys.
    const Point arm{115, 108};
    // x is the root's 100, half of its keyed 10 and the arm's 10, thus 115; y is 100 and the keyed
    // 8. The arm's picture sits 5 along the turned bone, the hand 20.
    expectAt(middle[1], arm + Point{std::cos(armTurn), std::sin(armTurn)} * 5);
    expectAt(middle[0], arm + Point{std::cos(armTurn), std::sin(armTurn)} * 20);
    // A stepped key holds its value up to the next key.
    EXPECT_EQ(middle[0].alpha, 1);

    rig.advance(0.5);
    const auto& end = rig.pose();
    // The arm is hidden from frame 15 and drops out of the list, while the hand has faded to alpha
    // 0 and keeps its entry.
    ASSERT_THAT(textures(end), ElementsAre("mascot/fist", "mascot/glow"));
    // With the root at (110, 108) and the arm at 120, turned by 180 degrees in all, the hand's 20
    // point left, back to x = 100.
    expectAt(end[0], {100, 108});
    EXPECT_EQ(end[0].alpha, 0);
    EXPECT_FALSE(rig.isPlaying());

    // Going back in time undoes the keys passed since: at frame 5 the drawing order is the resting
    // one again, so the hand is at index 1. The turn is 0.25² of a quarter turn, PI / 32, and x
    // has moved by 2.5.
    rig.setTime(0.25);
    const double quarterTurn = PI / 2 + PI / 32;
    expectAt(rig.pose()[1],
             Point{112.5, 108} + Point{std::cos(quarterTurn), std::sin(quarterTurn)} * 20);
}

TEST_F(Rigs, RaiseNamedLoopAndCompletionEventsAlsoFromNestedRigs) {
    RigPlayer rig = player();
    std::vector<std::string> events;
    rig.setOnEvent([&](const RigEvent& event) {
        // Indexed by the event's kind, so the entries must follow the order of the enumerators:
        // loop, completion, then named events, which get no prefix.
        const char* kinds[] = {"loop ", "complete ", ""};
        events.push_back(kinds[static_cast<int>(event.kind)] + std::string(event.name) + "/" +
                         std::to_string(event.depth));
    });
    ASSERT_TRUE(rig.play("wave"));
    rig.advance(0.6);
    rig.advance(0.6);
    // The first step passes the wave event at 0.25 s and the flash at 0.5 s, the second both ends
    // at 1 s. It stops at 1.2 s, just before the next wave event. Within a step the holder's
    // events come before those of the nested rig.
    EXPECT_THAT(events, ElementsAre("wave/0", "flash/1", "loop wave/0", "loop spin/1"));

    events.clear();
    rig.play("wave", false);
    rig.advance(2);
    // Played again, the nested rig starts over with its holder, and goes on looping after it.
    EXPECT_THAT(events, ElementsAre("wave/0", "complete wave/0", "flash/1", "loop spin/1",
                                    "flash/1", "loop spin/1"));
    events.clear();
    rig.advance(0.5);
    EXPECT_THAT(events, ElementsAre("flash/1"));
    // An unknown name is refused and leaves the current animation in place.
    EXPECT_FALSE(rig.play("dance"));
    EXPECT_EQ(rig.animationName(), "wave");
}

TEST_F(Rigs, GiveTheRigNestedOnABoneToPlayOnItsOwn) {
    RigPlayer rig = player();
    rig.play("wave");
    RigPlayer* sparkle = rig.childOnBone("hand");
    ASSERT_NE(sparkle, nullptr) << "the star slot, not the hand's own picture";
    // Addresses are compared: the nested player uses the library's own rig, not a copy.
    EXPECT_EQ(&sparkle->rig(), library.rig("sparkle"));
    EXPECT_EQ(rig.childOnBone("arm"), nullptr) << "the arm shows only a texture";
    EXPECT_EQ(rig.childOnBone("tail"), nullptr);
    // Played once on its own, the nested rig stops at its end while its holder goes on.
    std::vector<std::string> events;
    rig.setOnEvent([&](const RigEvent& event) {
        if (event.kind == RigEventKind::Complete) {
            events.push_back("complete " + std::string(event.name) + "/" +
                             std::to_string(event.depth));
        }
    });
    EXPECT_TRUE(sparkle->play("spin", false));
    // The step passes the end of both animations at 1 s. The wave loops and so reports no
    // completion; the spin, told to play once, does.
    rig.advance(1.2);
    EXPECT_THAT(events, ElementsAre("complete spin/1"));
    EXPECT_FALSE(sparkle->isPlaying());
    EXPECT_TRUE(rig.isPlaying());
}

TEST_F(Rigs, RunOnOneClockInRealTimeAndEndWithTheirOwners) {
    Clock clock;
    RigClock rigs;
    Scope owner;
    RigPlayer waving = player();
    RigPlayer leaving = player();
    waving.play("wave");
    leaving.play("wave");
    // Takes the player off the clock from inside its own event, while the clock is moving its
    // rigs. The wave event at 0.25 s sets this off during the step to 0.3 s, and the time must
    // stand at 0.3 from then on.
    leaving.setOnEvent([&](const RigEvent&) { rigs.remove(leaving); });
    rigs.add(&owner, waving);
    rigs.add(&owner, leaving);

    clock.advanceTo(300);
    clock.runFrame();
    EXPECT_DOUBLE_EQ(waving.time(), 0.3);
    EXPECT_FALSE(rigs.contains(leaving));
    // The scene's frame animations stop; the rigs do not.
    clock.setAnimating(false);
    clock.advanceTo(400);
    clock.runFrame();
    EXPECT_DOUBLE_EQ(waving.time(), 0.4);
    // No frame for half a second: the next one covers all of it.
    clock.advanceTo(900);
    clock.runFrame();
    EXPECT_DOUBLE_EQ(waving.time(), 0.9);

    // Ending the owner takes waving off the clock, so the frame at 1000 leaves it at 0.9 and does
    // not bring it to 1.0.
    owner.cancelAll();
    clock.setAnimating(true);
    clock.advanceTo(1000);
    clock.runFrame();
    EXPECT_DOUBLE_EQ(waving.time(), 0.9);
    EXPECT_DOUBLE_EQ(leaving.time(), 0.3);
    EXPECT_FALSE(rigs.contains(waving));
}

TEST(RigLibraries, ThatAreBrokenAreRejectedWithAReason) {
    struct Case {
        std::string_view json;
        std::string_view reason;
    };
    // Each reason is a piece of the message that leads to the trouble: the unknown name, the key
    // with the wrong value, or a few words on the rule broken. Frame rates are refused at both
    // ends, 0 as well as 1e9, and 1e300 is turned down as a frame count although it has no
    // fraction.
    const Case cases[] = {
        {R"({"rigs": {"a": {"bones": [)", "malformed"},
        {R"([1, 2])", "not a JSON object"},
        {R"({"rigs": {"a": {"bones": [{"name": "b", "parent": "ghost"}]}}})", "ghost"},
        {R"({"rigs": {"a": {"bones": [{"name": "b", "x": "ten"}]}}})", "\"x\""},
        {R"({"rigs": {"a": {"slots": [{"name": "s", "bone": "none"}]}}})", "none"},
        {R"({"rigs": {"a": {"bones": [{"name": "b"}],
             "slots": [{"name": "s", "bone": "b", "attachment": "missing"}]}}})",
         "missing"},
        {R"({"rigs": {"a": {"bones": [{"name": "b"}],
             "slots": [{"name": "s", "bone": "b", "attachment": "n",
                        "attachments": {"n": {"rig": "elsewhere"}}}]}}})",
         "elsewhere"},
        {R"({"rigs": {"a": {"bones": [{"name": "b"}], "animations": {"go": {"bones": {"b":
             [{"frame": 0, "ease": "wobbly"}]}}}}}})",
         "wobbly"},
        {R"({"rigs": {"a": {"bones": [{"name": "b"}], "animations": {"go": {"bones": {"b":
             [{"frame": 0.5, "x": 1}]}}}}}})",
         "whole number"},
        {R"({"rigs": {"a": {"bones": [{"name": "b"}], "animations": {"go": {"bones": {"b":
             [{"x": 1}]}}}}}})",
         "\"frame\""},
        {R"({"rigs": {"a": {"bones": [{"name": "b"}], "animations": {"go": {"bones": {"b":
             {"x": 1}}}}}}})",
         "not a list"},
        {R"({"rigs": {"a": {"frameRate": 0}}})", "frame rate"},
        {R"({"rigs": {"a": {"frameRate": 1e9}}})", "frame rate"},
        {R"({"rigs": {"a": {"animations": {"go": {"frames": 1e300}}}}})", "whole number"},
        {R"({"rigs": {"a": {"animations": {"go": {"slots": {"s": []}}}}}})", "\"s\""},
        {R"({"rigs": []})", "\"rigs\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(RigLibrary::read(c.json, &error)) << c.json;
        EXPECT_THAT(error, HasSubstr(std::string(c.reason))) << c.json;
    }
}

} // namespace
} // namespace engine
