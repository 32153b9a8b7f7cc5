#include <gtest/gtest.h>

#include "core/events/ScreenEvent.h"
#include "fendle/GameApp.h"
#include "fendle/controller/PlayReport.h"
#include "fendle/model/GameModel.h"
#include "fendle/view/game/gems/Gem.h"
#include "fendle/view/panels/PanelFixture.h"

namespace fendle {
namespace {

using engine::Value;

const Value* buttonNamed(const Value& report, std::string_view name) {
    for (const Value& button : report["buttons"].items()) {
        if (button["name"].asText() == name) {
            return &button;
        }
    }
    return nullptr;
}

bool links(const Value& cell, int down, int right) {
    for (const Value& step : cell["links"].items()) {
        if (step[0].asInt() == down && step[1].asInt() == right) {
            return true;
        }
    }
    return false;
}

/// The first level under its first tutorial step, as a script that plays it sees it: the board
/// with the chain the step asks for, and the veil that keeps every button out of reach.
TEST(PlayReport, TellsTheBoardItsChainsAndWhichButtonsATapWouldReach) {
    PanelFixture game(PanelFixture::Build::Landscape);
    core::ScreenEvent event;
    event.screenName = std::string(GameApp::GAME_SCREEN);
    event.initObj = Value::object({{"level", 1}, {"boosters", Value::list()}});
    Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, event);
    ASSERT_TRUE(game.chain.runUntil(
        [] {
            const Value report = PlayReport::describe();
            return report["tutorial"].asText() == "level1_1_match" &&
                   report["level"]["board"]["waiting"].asBool();
        },
        40));
    const Value report = PlayReport::describe();
    EXPECT_EQ(report["screen"].asText(), "gameScreen");
    EXPECT_EQ(report["level"]["number"].asInt(), 1);

    const Value& board = report["level"]["board"];
    const Value& rows = board["rows"];
    EXPECT_TRUE(rows[0][0].isNull()) << "the corner of the first board has no cell";
    // The three pieces of one colour in the middle of row 2 make a chain, from either end.
    const Value& middle = rows[2][3];
    EXPECT_EQ(middle["color"].asInt(), rows[2][2]["color"].asInt());
    EXPECT_TRUE(middle["starts"].asBool());
    EXPECT_TRUE(links(middle, 0, -1) && links(middle, 0, 1));
    EXPECT_TRUE(links(rows[2][2], 0, 1));
    // A link leads only to a piece of the same colour.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const Value& cell = rows[row][column];
            for (const Value& step : cell["links"].items()) {
                const Value& next = rows[row + step[0].asInt()][column + step[1].asInt()];
                EXPECT_EQ(next["color"].asInt(), cell["color"].asInt()) << row << "," << column;
            }
        }
    }
    const GameModel& model = Context::gameModel();
    EXPECT_DOUBLE_EQ(board["origin"][0].asNumber(), model.boardPos().x);
    EXPECT_DOUBLE_EQ(board["cell"].asNumber(), Gem::GEM_SLOT_SIZE.x * model.boardScale());

    // The step's veil lies over the settings button: it shows, and a tap would not reach it.
    const Value* settings = buttonNamed(report, "SettingsBar.settingsButton");
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE((*settings)["reached"].asBool());
}

} // namespace
} // namespace fendle
