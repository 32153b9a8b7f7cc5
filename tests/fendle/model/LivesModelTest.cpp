/*
 * Drives a LivesModel by loading a record, moving the host's time forward and reading the lives,
 * events, queued calls and notifications that result. Lives grow by one in 600 seconds up to the
 * number of slots, and tests count on that rate. The date is pinned before a record is loaded, so
 * the growth since a record's stamp can be worked out exactly.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/managers/LangManager.h"
#include "fendle/events/LifeEvent.h"
#include "fendle/model/PlayContext.h"

namespace fendle {
namespace {

using engine::Value;
using testing::ElementsAre;
using testing::IsEmpty;

// In seconds, as the host's run takes them.
constexpr double FREE_LIFE_TIME = 600;
// In milliseconds, like the stamp of a record.
constexpr double NOW = 1.8e12;

/// A player whose lives hear the clock, counting what they announce.
struct Lives : PlayContext {
    // The listeners capture this object, so a Lives has to stay where it was made.
    explicit Lives(bool mobile = false) : PlayContext(mobile) {
        engine::Clock::current().setDate(NOW);
        root->addEventListener(LifeEvent::LIVES_CHANGE, engine::Owner::forever(),
                               [this] { ++changes; });
        root->addEventListener(LifeEvent::LIVES_TICK, engine::Owner::forever(),
                               [this] { ++ticks; });
    }
    /// A record of lives written the seconds ago.
    void load(double count, int slots, int unlimited = 0, double secondsAgo = 0) {
        Value record =
            Value::object({{"lives", count}, {"lifeSlots", slots}, {"freeLives", unlimited}});
        // Without a time the record carries no stamp at all; a negative time puts the stamp in the
        // future.
        if (secondsAgo != 0) {
            record.set("timeStamp", NOW - secondsAgo * 1000);
        }
        lives().loadLives(record);
    }
    int changes = 0;
    int ticks = 0;
};

TEST(LivesModel, WithoutARecordHasFourFullLivesAndNoClock) {
    Lives player;
    player.lives().loadLives(Value());
    EXPECT_EQ(player.lives().fullLives(), 4);
    EXPECT_EQ(player.lives().lifeSlots(), 4);
    EXPECT_TRUE(player.lives().hasMaximumLives());
    EXPECT_EQ(player.changes, 1);
    player.host.run(3);
    EXPECT_EQ(player.ticks, 0);
}

// From 2.5 lives, 1200 seconds add 2 and give 4.5, and 3600 seconds would give 8.5 but stop at the
// 5 slots. Of 300.7 seconds the whole 300 count, which makes exactly 3. A stamp in the future
// takes nothing away.
TEST(LivesModel, ARecordGrowsByTheTimeSinceItsStampButNeverBackwards) {
    struct Case {
        double secondsAgo;
        double lives;
    };
    for (const Case& each : {Case{2 * FREE_LIFE_TIME, 4.5}, Case{6 * FREE_LIFE_TIME, 5},
                             Case{FREE_LIFE_TIME / 2 + 0.7, 3}, Case{-5 * FREE_LIFE_TIME, 2.5}}) {
        Lives player;
        player.load(2.5, 5, 0, each.secondsAgo);
        EXPECT_DOUBLE_EQ(player.lives().lives(), each.lives) << each.secondsAgo << " s ago";
    }
}

TEST(LivesModel, SpendingAndReturningQueueTheirCallsWithinTheSlots) {
    Lives player;
    player.load(3, 5);
    player.lives().removeLife();
    player.lives().addLife();
    player.lives().addLife();
    EXPECT_EQ(player.lives().fullLives(), 4);
    EXPECT_THAT(player.queued(), ElementsAre("removeLife[]", "addLife[]", "addLife[]"));

    // Neither a life added at full slots nor one spent from less than a whole life changes the
    // count or queues a call.
    player.load(5, 5);
    player.lives().addLife();
    player.load(0.7, 5);
    player.lives().removeLife();
    EXPECT_DOUBLE_EQ(player.lives().lives(), 0.7);
    EXPECT_EQ(player.queued().size(), 3u) << "nothing more was queued";
}

TEST(LivesModel, UnlimitedLivesCostNothingAndCountDownOnePerTick) {
    Lives player;
    player.load(2, 5, 3);
    // While unlimited time runs fullLives answers 1, whatever the record holds; the 2 stored lives
    // show again once it ends.
    EXPECT_EQ(player.lives().fullLives(), 1);
    player.lives().removeLife();
    player.lives().addLife();
    EXPECT_THAT(player.queued(), IsEmpty());
    EXPECT_DOUBLE_EQ(player.lives().lives(), 2);

    // Loading announces changes as well, so the count starts afresh here.
    player.changes = 0;
    // Three seconds of unlimited time need three ticks, and the extra tenth lets the last one
    // happen.
    player.host.run(3.1);
    EXPECT_FALSE(player.lives().hasUnlimitedLives());
    EXPECT_EQ(player.changes, 1) << "the end of unlimited lives";
    EXPECT_EQ(player.lives().fullLives(), 2);
}

TEST(LivesModel, GrowsFromTheRestartOfItsClockNotFromTimeSpentFull) {
    Lives player;
    player.load(4, 5);
    player.host.run(FREE_LIFE_TIME);
    EXPECT_TRUE(player.lives().hasMaximumLives());
    // A little time past the moment of filling up, so that the count of ticks is taken when the
    // clock should already rest.
    player.host.run(5);
    const int ticks = player.ticks;
    player.host.run(3 * FREE_LIFE_TIME);
    EXPECT_EQ(player.ticks, ticks) << "no clock runs at full lives";

    // The wait at full lives was long enough for three more. If growth were reckoned from before
    // it, the spent life would be back at once.
    player.lives().removeLife();
    EXPECT_EQ(player.lives().fullLives(), 4) << "the wait at full lives grows nothing";
    EXPECT_EQ(player.lives().timeToNextLife(), FREE_LIFE_TIME);
    player.host.run(FREE_LIFE_TIME / 2);
    // The clock moves in ticks, hence the tolerance of one second.
    EXPECT_NEAR(player.lives().timeToNextLife(), FREE_LIFE_TIME / 2, 1);
    player.host.run(FREE_LIFE_TIME / 2 + 1);
    EXPECT_TRUE(player.lives().hasMaximumLives());
}

TEST(LivesModel, TellsTheUnlimitedTimeInTheLargestWholeUnit) {
    Lives player;
    Context::langManager().loadLangObject(
        Value::object({{"timeLeft_days", "%0 d"}, {"timeLeft_hours", "%0 h"}}), "en");
    Context::langManager().setLocale("en");
    struct Case {
        int seconds;
        std::string text;
    };
    // 25 hours show as one day with the odd hour dropped, and a second short of an hour falls to
    // minutes and seconds.
    for (const Case& each : {Case{25 * 3600, "1 d"}, Case{2 * 3600, "2 h"}, Case{3599, "59:59"}}) {
        player.load(1, 5, each.seconds);
        EXPECT_EQ(player.lives().timeLeftForUnlimitedLives(), each.text);
    }
}

TEST(LivesModel, OnMobileKeepsItsRecordAndNotifiesWhenTheLivesWillBeFull) {
    {
        // The block ends this player before the next is made, and the setting for notifications is
        // still off here.
        Lives early(true);
        EXPECT_TRUE(early.host.profileDevice().isRegisteredForNotifications())
            << "registered before the build's settings are applied";
    }
    LivesModel::ENABLE_LOCAL_NOTIFICATIONS = true;
    Lives player(true);
    player.load(3, 5);
    const auto& scheduled = player.host.profileDevice().notifications();
    ASSERT_EQ(scheduled.count(LivesModel::FULL_LIVES_NOTIFICATION), 1u);
    // Two of five slots are empty, so the lives are full after 2 times 600 seconds, while the next
    // single life is 600 away.
    EXPECT_EQ(scheduled.at(LivesModel::FULL_LIVES_NOTIFICATION).delay, 2 * FREE_LIFE_TIME);
    EXPECT_EQ(player.lives().timeToNextLife(), FREE_LIFE_TIME);

    player.lives().removeLife();
    // No time has been run, so the stamp of the saved record is still NOW.
    EXPECT_EQ(
        player.record()["lives"],
        Value::object({{"lives", 2}, {"lifeSlots", 5}, {"freeLives", 0}, {"timeStamp", NOW}}));
    player.lives().refillLives();
    // The reference shows the device's current list, from which filling the slots has removed the
    // entry.
    EXPECT_EQ(scheduled.count(LivesModel::FULL_LIVES_NOTIFICATION), 0u);
    EXPECT_THAT(player.queued(), ElementsAre("removeLife[]")) << "a refill is the server's own";
    // The setting is static and would carry over into later tests.
    LivesModel::ENABLE_LOCAL_NOTIFICATIONS = false;
}

TEST(LivesModel, AFailedReadOfTheServersLivesChangesNothing) {
    Lives player;
    player.load(3, 5);
    player.host.setOffline(true);
    std::vector<Value> heard;
    engine::Scope owner;
    // The callback is expected once even though the call fails, so a caller that waits for it is
    // not left hanging.
    player.lives().getLives({&owner, [&](const Value& answer) { heard.push_back(answer); }});
    player.host.run(2);
    EXPECT_EQ(heard.size(), 1u);
    // Two seconds of growth add about 0.003 of a life, well inside the tolerance.
    EXPECT_NEAR(player.lives().lives(), 3, 0.01) << "only the clock moved them";
    EXPECT_EQ(player.lives().lifeSlots(), 5);
}

} // namespace
} // namespace fendle
