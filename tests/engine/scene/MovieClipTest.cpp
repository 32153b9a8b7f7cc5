/*
 * Steps a frame animation by hand and checks which frame it shows, when it reports completion and
 * how play, pause, stop and the jumps differ. The fixture fills an atlas, makes a clip from the
 * regions that share a prefix and counts its completions. Its play() only runs the clock and notes
 * frames, so a test must start the clip itself with the clip's own play().
 */
#include <gmock/gmock.h>

#include "engine/scene/MovieClip.h"
#include "engine/scene/TextureAtlas.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// A clip of four frames at ten frames a second, on a clock whose frames fall every 100 ms.
struct MovieClipTest : testing::Test {
    MovieClipTest() {
        // The last name lacks the prefix, so the clip must come out with four frames and not five.
        for (const char* name : {"walk_00", "walk_01", "walk_02", "walk_03", "other"}) {
            atlas.addRegion(name, {0, 0, 4, 4});
        }
        clip = make<MovieClip>(atlas.getTextures("walk_"), 10);
        listenToCompletion(clip);
    }

    // Takes the clip as an argument because one test replaces the fixture's clip, and the new one
    // has no listener yet.
    void listenToCompletion(MovieClip* movie) {
        movie->addEventListener(Event::COMPLETE, &observer, [this] { ++completions; });
    }

    /// Runs frames of 100 ms and notes the frame shown after each.
    std::vector<std::size_t> play(int count) {
        std::vector<std::size_t> shown;
        for (int i = 0; i < count; ++i) {
            clock.advanceTo(clock.now() + 100);
            clock.runFrame();
            shown.push_back(clip->currentFrame());
        }
        return shown;
    }

    Clock clock;
    Owner observer;
    TextureAtlas atlas{Texture::fromBitmap(Bitmap(16, 16)), {}};
    Ref<MovieClip> clip;
    int completions = 0;
};

TEST_F(MovieClipTest, ShowsTheFramesOfItsPrefixInTurnAndReportsEveryPass) {
    ASSERT_EQ(clip->numFrames(), 4U);
    clip->play();
    // The clip starts on frame 0, so the first step already shows 1. Steps 4 and 8 wrap round to
    // 0, which makes two passes.
    EXPECT_THAT(play(9), ElementsAre(1, 2, 3, 0, 1, 2, 3, 0, 1));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(clip->texture(), atlas.getTexture("walk_01"));
    EXPECT_FALSE(clip->isComplete());
}

TEST_F(MovieClipTest, WithoutLoopStopsOnItsLastFrameAndStartsOverWhenPlayedAgain) {
    clip->setLoop(false);
    clip->play();
    EXPECT_THAT(play(6), ElementsAre(1, 2, 3, 3, 3, 3));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(clip->isComplete());
    EXPECT_FALSE(clip->isPlaying());

    // Playing a finished clip begins again from frame 0, so the next step shows 1.
    clip->play();
    EXPECT_THAT(play(2), ElementsAre(1, 2));
}

TEST_F(MovieClipTest, StandsStillWhileTheSceneIsStopped) {
    clip->play();
    play(1);
    clock.setAnimating(false);
    EXPECT_THAT(play(3), ElementsAre(1, 1, 1));
    clock.setAnimating(true);
    // The clip goes on from 1 to 2, so the 300 ms spent stopped are not caught up.
    EXPECT_THAT(play(1), ElementsAre(2));
}

TEST_F(MovieClipTest, PauseKeepsTheFrameStopRewindsAndGotoJumps) {
    clip->play();
    play(2);
    clip->pause();
    EXPECT_THAT(play(2), ElementsAre(2, 2));
    clip->play();
    EXPECT_THAT(play(1), ElementsAre(3));

    clip->stop();
    EXPECT_EQ(clip->currentFrame(), 0U);
    EXPECT_THAT(play(1), ElementsAre(0));

    clip->gotoAndStop(2);
    EXPECT_THAT(play(1), ElementsAre(2));
    EXPECT_EQ(clip->texture(), atlas.getTexture("walk_02"));
    clip->gotoAndPlay(1);
    EXPECT_THAT(play(2), ElementsAre(2, 3));
    // Pause, stop and the jumps kept the clip from ever running past frame 3, so no pass was
    // completed.
    EXPECT_EQ(completions, 0);
}

TEST_F(MovieClipTest, ASlowFrameCoversSeveralFramesAndPasses) {
    clip->play();
    // One step of 900 ms is worth nine frames: two passes of four and one more, which ends on
    // frame 1.
    clock.advanceTo(900);
    clock.runFrame();
    EXPECT_EQ(clip->currentFrame(), 1U);
    EXPECT_EQ(completions, 2);
}

TEST_F(MovieClipTest, AHandlerMayDisposeOfTheClipThatCompleted) {
    clip->setLoop(false);
    // Disposes of the clip while its event is still being handled. The fixture's reference keeps
    // the object, so the steps that follow can still ask for its frame.
    clip->addEventListener(Event::COMPLETE, &observer, [this] { clip->dispose(); });
    clip->play();
    play(5);
    EXPECT_TRUE(clip->isDisposed());
    EXPECT_EQ(completions, 1);
}

TEST_F(MovieClipTest, WithoutFramesShowsNothingAndNeverPlays) {
    // No region has this prefix, so the clip gets an empty list, and even a jump to frame 3 must
    // do nothing.
    clip = make<MovieClip>(atlas.getTextures("missing_"));
    listenToCompletion(clip);
    clip->play();
    clip->gotoAndPlay(3);
    play(3);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_FALSE(clip->texture());
    EXPECT_EQ(completions, 0);
}

} // namespace
} // namespace engine
