/*
 * Runs a number counter under a virtual clock and checks the numbers it shows, how long it takes
 * and how often it reports completion. A test sets a target, advances time through the stage
 * driver, then compares the counter's current value, the text of the field it writes to and the
 * completion count. The counter and the test share one text field, so text written from outside
 * can reveal whether the counter wrote again.
 */
#include <gmock/gmock.h>

#include "core/managers/SoundPlayer.h"
#include "core/ui/TweenedTextField.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/Stage.h"
#include "engine/scene/StageDriver.h"

namespace core {
namespace {

// Keeps the id of each sound asked for, in order, and ignores the second argument.
struct CountingSounds : SoundPlayer {
    void play(std::string_view id, double) override { played.emplace_back(id); }
    std::vector<std::string> played;
};

/// A coin counter under virtual time.
struct Counter : testing::Test {
    engine::Ref<TweenedTextField> counter(std::string_view delay) {
        return engine::make<TweenedTextField>(field, delay, 0, nullptr, [this] { ++completed; });
    }

    engine::Clock clock;
    engine::Tweener tweener;
    engine::Ref<engine::Stage> stage = engine::make<engine::Stage>(100, 100);
    engine::test::StageDriver time{*stage};
    engine::Ref<engine::TextField> field = engine::make<engine::TextField>(100, 20);
    int completed = 0;
};

TEST_F(Counter, TakesItsTimePerUnitOrAFixedTime) {
    // Set here because the fixed cases below depend on it; the variable ones do not.
    TweenedTextField::FIXED_TWEEN_DURATION = 0.7;
    struct Case {
        std::string_view delay;
        int target;
        double seconds;
    };
    // Variable time is 0.003 seconds a unit, so 250 takes 0.75 and 1000 takes 3, while fixed time
    // is 0.7 for either target.
    for (const Case& each : {Case{TweenedTextField::VARIABLE_DELAY, 250, 0.75},
                             Case{TweenedTextField::VARIABLE_DELAY, 1000, 3},
                             Case{TweenedTextField::FIXED_DELAY, 250, 0.7},
                             Case{TweenedTextField::FIXED_DELAY, 5000, 0.7}}) {
        completed = 0;
        auto count = counter(each.delay);
        count->setText(each.target);
        // Looks 0.1 seconds before the expected end and again 0.1 after it, which pins the
        // duration from both sides.
        time.seconds(each.seconds - 0.1);
        EXPECT_LT(count->currentValue(), each.target) << each.target;
        EXPECT_EQ(completed, 0);
        time.seconds(0.2);
        EXPECT_EQ(count->currentValue(), each.target) << each.target;
        EXPECT_EQ(field->text(), std::to_string(each.target));
        EXPECT_EQ(completed, 1);
        // The next case makes another counter on the same field, so this one must be finished with
        // first.
        count->dispose();
    }
}

TEST_F(Counter, WritesEveryWholeNumberOnTheWayWithATick) {
    std::vector<int> written;
    auto count =
        engine::make<TweenedTextField>(field, TweenedTextField::VARIABLE_DELAY, 0, [&](int value) {
            // The callback both records the number and supplies the text, so the list shows each
            // write.
            written.push_back(value);
            return std::to_string(value) + " coins";
        });
    CountingSounds sounds;
    count->setSound("coinTick", &sounds);
    count->setText(99.9); // The fraction is cut.
    time.seconds(1);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), 99);
    EXPECT_TRUE(std::is_sorted(written.begin(), written.end()));
    EXPECT_GT(written.size(), 5u);
    EXPECT_EQ(field->text(), "99 coins");
    // One tick for each write, no more and no fewer.
    EXPECT_EQ(sounds.played.size(), written.size());
    EXPECT_EQ(sounds.played.front(), "coinTick");
}

TEST_F(Counter, OnlyCompletesWhenTheTargetIsShownAlready) {
    auto count = counter(TweenedTextField::VARIABLE_DELAY);
    count->setInitialText(40);
    EXPECT_EQ(field->text(), "40");
    // A marker that would be overwritten if the counter wrote 40 again.
    field->setText("edited elsewhere");
    count->setText(40);
    time.frames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(field->text(), "edited elsewhere");
}

TEST_F(Counter, StartsANewTargetFromTheNumberReached) {
    auto count = counter(TweenedTextField::VARIABLE_DELAY);
    count->setText(1000);
    // At 0.003 seconds a unit, about 333 is reached by now.
    time.seconds(1);
    const int reached = count->currentValue();
    EXPECT_GT(reached, 200);
    count->setText(0);
    time.frames(1);
    EXPECT_LT(count->currentValue(), reached);
    // One frame takes off less than 20, so the count goes on from the number reached and does not
    // jump.
    EXPECT_GT(count->currentValue(), reached - 20);
    // The time follows the distance left: from 333 down to 0 takes about 1 second.
    time.seconds(reached * TweenedTextField::VARIABLE_TWEEN_DURATION + 0.1);
    EXPECT_EQ(count->currentValue(), 0);
    // The interrupted run to 1000 never reports completion; only the run to 0 does.
    EXPECT_EQ(completed, 1);

    count->clear();
    EXPECT_EQ(field->text(), "");
}

} // namespace
} // namespace core
