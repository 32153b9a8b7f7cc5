/*
 * Steps a sequence of three frames through time and compares the frame shown after each step,
 * along with the number of passes that ended in it. The cases cover looping, stopping at either
 * end, frames with times of their own and a sequence without frames.
 */
#include <string>

#include <gmock/gmock.h>

#include "engine/motion/FrameSequence.h"

namespace engine {
namespace {

using testing::ElementsAre;

constexpr double PIECE_FRAME_RATE = 24;

struct Sequences : testing::Test {
    /// Plays in steps and notes the frame and the passes that ended after each.
    std::vector<std::string> play(int steps, double seconds) {
        std::vector<std::string> shown;
        for (int i = 0; i < steps; ++i) {
            const int ends = sequence.advance(seconds);
            // An ended pass is marked behind the frame: "a!1" means that the step came to a and
            // passed one end.
            shown.push_back(sequence.frame() + (ends > 0 ? "!" + std::to_string(ends) : ""));
        }
        return shown;
    }

    FrameSequence<std::string> sequence{{"a", "b", "c"}, PIECE_FRAME_RATE};
};

TEST_F(Sequences, ShowTheFrameOfTheTimeAndReportEachEndOfAPassOnce) {
    sequence.play();
    EXPECT_EQ(sequence.frame(), "a");
    EXPECT_THAT(play(7, 1 / PIECE_FRAME_RATE), ElementsAre("b", "c", "a!1", "b", "c", "a!1", "b"));
    // One long step may pass the end more than once.
    EXPECT_THAT(play(1, 6 / PIECE_FRAME_RATE), ElementsAre("b!2"));
}

TEST_F(Sequences, ThatDoNotLoopStopOnTheirLastFrame) {
    sequence.setLoops(false);
    sequence.play();
    // The last frame gets its full time before the end counts, so c comes once without a mark and
    // then with it.
    EXPECT_THAT(play(4, 1 / PIECE_FRAME_RATE), ElementsAre("b", "c", "c!1", "c"));
    EXPECT_FALSE(sequence.isPlaying());
    sequence.setCurrentFrame(0);
    sequence.play();
    EXPECT_THAT(play(1, 1), ElementsAre("c!1"));
}

TEST_F(Sequences, PlayBackwardsFromWhereTheyStand) {
    sequence.setLoops(false);
    sequence.setCurrentFrame(1);
    sequence.setReversed(true);
    EXPECT_EQ(sequence.frame(), "b");
    sequence.play();
    EXPECT_THAT(play(3, 1 / PIECE_FRAME_RATE), ElementsAre("a", "a!1", "a"));
}

TEST_F(Sequences, GiveFramesTimesOfTheirOwn) {
    sequence.setFrameDuration(1, 0.5);
    EXPECT_DOUBLE_EQ(sequence.totalDuration(), 2 / PIECE_FRAME_RATE + 0.5);
    sequence.play();
    // The first step uses up a's 1/24 s and stands 0.208 s into b; the second stands 0.458 s into
    // it, still short of 0.5.
    EXPECT_THAT(play(2, 0.25), ElementsAre("b", "b"));
    EXPECT_THAT(play(1, 1 / PIECE_FRAME_RATE), ElementsAre("c"));
    EXPECT_THAT(play(1, 1 / PIECE_FRAME_RATE), ElementsAre("a!1"));
    sequence.setFrameRate(2);
    EXPECT_DOUBLE_EQ(sequence.totalDuration(), 1.5);
}

TEST(EmptySequences, NeverPlay) {
    FrameSequence<int> empty({}, PIECE_FRAME_RATE);
    empty.play();
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_EQ(empty.advance(1), 0);
}

} // namespace
} // namespace engine
