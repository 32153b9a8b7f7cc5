#include <gtest/gtest.h>

#include "hosts/browser/FramePacer.h"

namespace hosts {
namespace {

// How many frames are drawn in a second of refreshes at the given screen rate.
int framesInOneSecond(double refreshesPerSecond) {
    FramePacer pacer(30);
    int frames = 0;
    const double refresh = 1000 / refreshesPerSecond;
    for (double now = 0; now < 1000 - refresh / 2; now += refresh) {
        frames += pacer.isDue(now) ? 1 : 0;
    }
    return frames;
}

TEST(FramePacer, KeepsThirtyFramesWhateverTheScreenRate) {
    for (const double rate : {30.0, 50.0, 60.0, 75.0, 120.0, 144.0}) {
        SCOPED_TRACE(rate);
        EXPECT_NEAR(framesInOneSecond(rate), 30, 1);
    }
}

TEST(FramePacer, DrawsEveryOtherRefreshOfASixtyHertzScreen) {
    FramePacer pacer(30);
    const double refresh = 1000.0 / 60;
    // Refreshes jitter by a millisecond either way.
    const double jitter[] = {0, 0.9, -0.8, 0.7, -1, 0.4, 0, -0.6};
    std::string drawn;
    for (int i = 0; i < 8; ++i) {
        drawn += pacer.isDue(i * refresh + jitter[i]) ? 'x' : '.';
    }
    EXPECT_EQ(drawn, "x.x.x.x.");
}

TEST(FramePacer, StartsAfreshAfterAPause) {
    FramePacer pacer(30);
    EXPECT_TRUE(pacer.isDue(0));
    // A hidden page gets no refreshes; once back, it draws one frame, not a burst to catch up.
    EXPECT_TRUE(pacer.isDue(10000));
    EXPECT_FALSE(pacer.isDue(10016));
    EXPECT_TRUE(pacer.isDue(10033));
}

} // namespace
} // namespace hosts
