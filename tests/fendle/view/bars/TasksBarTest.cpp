/*
 * Starts a one-level game in a chosen mode, sends score events to the root and steps a clock by
 * hand to watch the goals bar. An event changes the game's count at once, but a goal with an icon
 * shows the new count only when the flying piece lands on it. Flights therefore have to be run to
 * their end before an amount is read. The level, the art and the running game must be in place
 * before the bar is made, since it builds its entries from them.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "engine/base/Random.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/Stage.h"
#include "engine/time/Clock.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/model/PlayContext.h"
#include "fendle/view/bars/TasksBar.h"

namespace fendle {
namespace {

using engine::Value;

// Steps of 33 milliseconds come to about thirty frames a second.
constexpr std::int64_t FRAME_MS = 33;

/// The art the bar asks for, but for the icons of gingerbread men and of colour 5, so that a
/// goal without its icon can be seen too.
constexpr std::string_view ART[] = {
    "movesBar",
    "bars/targetBar2",
    "bars/targetBar3",
    "bars/taskSupport",
    "panels/checkMark",
    "tasks/score",
    "tasks/jelly",
    "tasks/coffee",
    "tasks/muffin",
    "tasks/combo1",
    "tasks/combo2",
    "tasks/combo3",
    "bars/movesBar2",
    "bars/movesMeter",
    "gems/muffin1-idle_00",
    "gems/coffee-idle_00",
    "particles/trailing",
    "particles/taskContribution",
    "particles/taskCompleted",
};

/// A level of one mode in play, with its goals bar on a stage of its own under virtual time.
struct Goals : PlayContext {
    Goals(std::string_view mode, std::string_view settings,
          std::string_view layout = "1 2 1, 2 1 2", bool mobile = false,
          engine::Point size = {760, 650})
        : PlayContext(mobile), stage(engine::make<engine::Stage>(size.x, size.y)) {
        // The mode and the layout are put between quotes while the settings go in as they are, so
        // the settings must be valid JSON and the other two must hold no quotes.
        const std::string row = "[[1, \"" + std::string(mode) + R"(", [50, 75, 90], )" +
                                std::string(settings) + ", \"" + std::string(layout) +
                                R"(", null, ""]])";
        EXPECT_TRUE(levels().loadLevels(json(row)));
        user().loadUserData(json("{}"));
        lives().loadLives(Value());
        // The textures are added before the bar is made, because a goal gets its icon only if the
        // art for it is found.
        for (const std::string_view name : ART) {
            Context::assetsManager().addTexture(std::string(name),
                                                engine::Texture::fromBitmap(engine::Bitmap(8, 8)));
        }
        stage->addChild(root.get());
        // The bar reads the goals of the level in play, so the game is started before the bar is
        // built.
        game().startGame(1, {});
        game().setPlaying(true);
        bar = engine::make<TasksBar>();
        root->addChild(bar.get());
    }
    // The bar is taken down in the destructor's body, while the clock, the tweener and the stage
    // still exist; the members are destroyed only after it.
    ~Goals() { bar->removeFromParent(true); }

    // Sent on the root, one event both moves the game's count and makes the bar react.
    void send(const engine::EventType<ScoreEvent>& type, ScoreEvent event = {}) {
        root->dispatch(type, event);
    }
    void run(double seconds) {
        // The last step is cut short, so time stops exactly at the end and successive runs add up.
        // From zero, run(0.1) goes to 33, 66, 99 and then 100 milliseconds.
        const std::int64_t end = clock.now() + static_cast<std::int64_t>(seconds * 1000);
        while (clock.now() < end) {
            clock.advanceTo(std::min(end, clock.now() + FRAME_MS));
            clock.runFrame();
        }
    }
    // Keeps three cases apart in one string: an entry with no amount field, one whose field is
    // hidden, and one that shows its text, which may be empty.
    std::string amount(int entry) const {
        engine::TextField* text = bar->amountText(entry);
        return text == nullptr ? "(none)" : text->visible() ? text->text() : "(hidden)";
    }
    bool ticked(int entry) const { return bar->checkMark(entry)->visible(); }
    /// The centre of an entry's icon, where the pieces of a task land.
    engine::Point iconCentre(int entry) const {
        // The bounds are taken in the bar's own coordinates, the ones in which a flight, as a
        // child of the bar, has its position.
        const engine::Rectangle bounds = bar->icon(entry)->getBounds(bar.get());
        return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    }

    engine::Clock clock;
    engine::Tweener tweener;
    // A fixed seed makes whatever is drawn at random the same in every run.
    engine::Random random{5};
    engine::Ref<engine::Stage> stage;
    engine::Ref<TasksBar> bar;
};

TEST(TasksBar, BuildsAnEntryForEachGoalOfTheLevel) {
    struct Case {
        std::string_view mode;
        std::string_view settings;
        std::vector<std::string> amounts;
        std::vector<std::string> tips;
        std::vector<bool> icons;
    };
    const Case cases[] = {
        {"score", R"({"score": 1000, "moves": 10})", {"500"}, {"tooltip_task_score"}, {true}},
        {"jelly", R"({"moves": 10})", {"2"}, {"tooltip_task_jelly"}, {true}},
        {"tasks",
         R"({"moves": 10, "tasks": [{"taskType": "colorTask", "target": 3, "amount": 20},
             {"taskType": "collectTask", "target": "muffin", "amount": 4},
             {"taskType": "gingerbreadTask", "target": "gingerman", "amount": 2}]})",
         {"20", "4", "2"},
         {"tooltip_task_gem3", "tooltip_task_collectMuffins", "tooltip_task_collectGingerbreads"},
         {true, true, false}},
        {"collect",
         R"({"moves": 10, "collect": [3, 2]})",
         {"3", "2"},
         {"tooltip_task_collect", "tooltip_task_collect"},
         {true, true}},
        {"combos",
         R"({"moves": 10, "combos": [{"color": 2, "amount": 6}]})",
         {"(none)"},
         {"tooltip_task_combos"},
         {true}},
        // The clock is the goal of a time level: its entry has nothing of its own to show.
        {"time", R"({"time": 60})", {""}, {""}, {false}},
    };
    for (const Case& each : cases) {
        // Two cells marked with j give the jelly level its goal of 2.
        Goals goals(each.mode, each.settings, "1j 2j 1, 2 1 2");
        ASSERT_EQ(goals.bar->entries(), static_cast<int>(each.amounts.size())) << each.mode;
        for (int entry = 0; entry < goals.bar->entries(); ++entry) {
            const auto at = static_cast<std::size_t>(entry);
            EXPECT_EQ(goals.amount(entry), each.amounts[at]) << each.mode << " " << entry;
            EXPECT_EQ(goals.bar->toolTipKey(entry), each.tips[at]) << each.mode << " " << entry;
            EXPECT_EQ(goals.bar->icon(entry) != nullptr, each.icons[at]) << each.mode;
            EXPECT_FALSE(goals.ticked(entry));
        }
    }
}

TEST(TasksBar, JellyFliesToItsGoalAndItsLandingShowsTheCountOfThatMoment) {
    // Three cells marked with j make a goal of 3.
    Goals goals("jelly", R"({"moves": 10})", "1j 2j 1j, 2 1 2");
    EXPECT_EQ(goals.amount(0), "3");
    goals.send(ScoreEvent::REMOVE_JELLY, {.pos = {300, 400}});
    goals.run(0.1);
    goals.send(ScoreEvent::REMOVE_JELLY, {.pos = {340, 400}});
    EXPECT_EQ(goals.bar->flights(), 2);
    EXPECT_EQ(goals.amount(0), "3") << "nothing changes before a piece lands";
    // The first piece is now 1.55 seconds old and the second 1.45, so only the first has landed.
    // The amount still drops from 3 to 1, because it is read from the game at the landing and not
    // lowered by one per piece.
    goals.run(1.45);
    EXPECT_EQ(goals.amount(0), "1") << "the first landing shows both removals";
    goals.run(0.1);
    EXPECT_EQ(goals.amount(0), "1");
    // A piece goes on counting as a flight while it fades, so this waits for the end of the fade
    // and not just for the landing.
    goals.run(1.1);
    EXPECT_EQ(goals.bar->flights(), 0) << "each flight fades away after it lands";
    // The third removal brings the goal to zero, which swaps the amount for the check mark once
    // the piece has landed.
    goals.send(ScoreEvent::REMOVE_JELLY, {.pos = {300, 400}});
    goals.run(1.6);
    EXPECT_EQ(goals.amount(0), "(hidden)");
    EXPECT_TRUE(goals.ticked(0));
}

TEST(TasksBar, ATaskFliesToTheLaterEntryOfItsKeyAndEveryEntryOfItIsRefreshed) {
    Goals goals("tasks", R"({"moves": 10, "tasks": [
        {"taskType": "colorTask", "target": 3, "amount": 2},
        {"taskType": "colorTask", "target": 3, "amount": 5},
        {"taskType": "gingerbreadTask", "target": "gingerman", "amount": 2}]})");
    // Each gem counts for both entries of colour 3. After three of them the first entry would be
    // at 2 - 3 and is held at zero, while the second is at 5 - 3 = 2.
    goals.send(ScoreEvent::DESTROY_GEM, {.pos = {200, 300}, .color = 3});
    goals.send(ScoreEvent::DESTROY_GEM, {.pos = {200, 300}, .color = 3});
    goals.send(ScoreEvent::DESTROY_GEM, {.pos = {200, 300}, .color = 3});
    ASSERT_EQ(goals.bar->flights(), 3);
    // The newest flight is the bar's last child. The pointer does not keep it alive, so its
    // position is read before it has faded and been removed.
    engine::DisplayObject* flight = goals.bar->getChildAt(goals.bar->numChildren() - 1);
    // The extra 0.05 seconds let the landing frame run but stop short of the end of the fade.
    goals.run(TasksBar::FLIGHT_TIME + 0.05);
    const engine::Point landed{flight->x(), flight->y()};
    // A landing point is cut to whole units, so the icon's centre is cut in the same way before
    // the two are compared.
    EXPECT_EQ(landed.x, std::trunc(goals.iconCentre(1).x));
    EXPECT_EQ(landed.y, std::trunc(goals.iconCentre(1).y));
    // A task never shows less than nothing: the first is done, with its mark.
    EXPECT_EQ(goals.amount(0), "(hidden)");
    EXPECT_TRUE(goals.ticked(0));
    EXPECT_EQ(goals.amount(1), "2");
    EXPECT_FALSE(goals.ticked(1));
    // A goal without its icon takes no flight: its count changes at once.
    goals.send(ScoreEvent::REMOVE_GINGERBREAD);
    // No time has run since the event: 2 - 1 = 1 shows straight away.
    EXPECT_EQ(goals.amount(2), "1");
}

TEST(TasksBar, ACollectedPieceFliesToTheEntryOfItsKind) {
    Goals goals("collect", R"({"moves": 10, "collect": [3, 2]})");
    goals.send(ScoreEvent::REMOVE_COLLECTABLE, {.pos = {200, 300}, .collectable = 1});
    goals.send(ScoreEvent::REMOVE_COLLECTABLE, {.pos = {200, 300}, .collectable = 7});
    EXPECT_EQ(goals.bar->flights(), 1) << "a kind without an entry is left alone";
    goals.run(TasksBar::FLIGHT_TIME + 0.05);
    // The expected amounts are read from the game, so these checks hold the bar to the model's own
    // counts, entry by entry.
    EXPECT_EQ(goals.amount(0), std::to_string(goals.game().collectables()[0]));
    EXPECT_EQ(goals.amount(1), std::to_string(goals.game().collectables()[1]));
}

TEST(TasksBar, TheCombosMeterFillsAsTheChainsAreMadeAndTheLastOneTicksTheGoal) {
    Goals goals("combos", R"({"moves": 10, "combos": [{"color": 2, "amount": 3},
        {"color": 1, "amount": 4}]})");
    EXPECT_EQ(goals.bar->support()->height(), TasksBar::COMBOS_HEIGHT);
    EXPECT_EQ(goals.bar->comboText()->text(), "3");
    ASSERT_NE(goals.bar->nextComboIcon(), nullptr);
    EXPECT_TRUE(goals.bar->nextComboIcon()->visible());
    EXPECT_EQ(goals.bar->progress()->value(), 0);

    // One combo of two fills the meter to 1 / 2. The text moves on to the 4 of the second combo,
    // and the icon for the one after it hides because none follows.
    goals.send(ScoreEvent::SCORE_COMBO, {.combos = {{.color = 2, .quantity = 3}}});
    goals.run(2);
    EXPECT_DOUBLE_EQ(goals.bar->progress()->value(), 0.5);
    EXPECT_EQ(goals.bar->comboText()->text(), "4");
    EXPECT_FALSE(goals.bar->nextComboIcon()->visible());
    EXPECT_FALSE(goals.ticked(0));

    // A chain of 5 meets a goal of 4: making more than was asked completes the combo too.
    goals.send(ScoreEvent::SCORE_COMBO, {.combos = {{.color = 1, .quantity = 5}}});
    goals.run(2);
    EXPECT_DOUBLE_EQ(goals.bar->progress()->value(), 1);
    EXPECT_EQ(goals.bar->comboText()->text(), "");
    EXPECT_TRUE(goals.ticked(0));
}

TEST(TasksBar, OnMobileTurningTheDeviceRebuildsTheBarInTheNewOrientation) {
    Goals goals("tasks", R"({"moves": 10, "tasks": [
        {"taskType": "colorTask", "target": 3, "amount": 4},
        {"taskType": "colorTask", "target": 1, "amount": 2}]})",
                "1 2 1, 2 1 2", true, {768, 1024});
    // The icons are asked for at each call, so after the rebuild the test measures the new ones
    // and not those it saw first.
    const auto sideBySide = [&goals] {
        return goals.iconCentre(1).y == goals.iconCentre(0).y &&
               goals.iconCentre(1).x > goals.iconCentre(0).x;
    };
    EXPECT_TRUE(sideBySide()) << "the entries stand in a row in portrait";
    goals.send(ScoreEvent::DESTROY_GEM, {.pos = {200, 300}, .color = 3});
    // The stage gets its new size before the event goes out, as the bar picks its orientation when
    // it hears of the change.
    goals.stage->setStageSize(1024, 768);
    goals.root->dispatch(core::ScreenEvent::RESIZE);
    EXPECT_FALSE(sideBySide()) << "and in a column in landscape";
    // The rebuild drops the piece in flight. Its gem was already counted by the game, so 4 - 1 = 3
    // shows without a landing.
    EXPECT_EQ(goals.bar->flights(), 0);
    EXPECT_EQ(goals.amount(0), "3") << "the rebuilt bar shows what is left";
}

} // namespace
} // namespace fendle
