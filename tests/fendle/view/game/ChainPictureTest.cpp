#include <filesystem>

#include <gmock/gmock.h>
// Private to this file, so that other tests may write pictures their own way.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "core/events/ScreenEvent.h"
#include "core/managers/ScreensManager.h"
#include "engine/data/Value.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/controller/ChainFixture.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/PlayContext.h"
#include "fendle/view/alerts/AlertCallbacks.h"
#include "fendle/view/game/SelectionController.h"
#include "fendle/view/screens/GameScreen.h"

namespace fendle {
namespace {

std::filesystem::path pictureFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "pictures";
}

void keep(const engine::Bitmap& picture, const std::string& name) {
    std::filesystem::create_directories(pictureFolder());
    stbi_write_png((pictureFolder() / name).c_str(), picture.width, picture.height, 4,
                   picture.pixels.data(), picture.width * 4);
}

GameScreen* gameScreen() {
    return dynamic_cast<GameScreen*>(
        Context::screensManager().getScreen(GameApp::GAME_SCREEN).get());
}

struct Cell {
    int row;
    int column;
};

engine::Point onStage(Board& board, Cell cell) {
    return board.localToGlobal(
        {(cell.column + 0.5) * Gem::GEM_SLOT_SIZE.x, (cell.row + 0.5) * Gem::GEM_SLOT_SIZE.y});
}

/// Level 2 in the web game, with a chain of five held through its row bomb and bent
/// round its cage, and a column bomb further along the row that the chain's bomb would set off: a
/// person looks at the line between the chained pieces and at the two blast lines.
TEST(ChainPicture, ShowsTheLineOfAHeldChainAndWhereItsBombsWouldBlast) {
    ChainFixture chain;
    const server::testing::Player player = chain.server.client().signIn("Ada");
    chain.start({.page = chain.webPage(player), .drawn = true});
    chain.host().resize({760, 650});
    ASSERT_TRUE(chain.runUntil([] { return Context::hasInstance() && gameScreen(); }, 40));
    ASSERT_TRUE(
        chain.runUntil([] { return !Context::screensManager().currentScreenName().empty(); }, 40));
    if (!Context::container().has<ModelCalls>()) {
        Context::container().add<ModelCalls>(std::make_shared<ReportedCalls>());
    }
    Context::dispatcher()->addEventListener(
        OpenAlertEvent::LEVEL_GOAL_ALERT, engine::Owner::forever(),
        [](const OpenAlertEvent& alert) {
            AlertCallbacks::take(alert.initObj["onClose"].asInt())();
        });
    core::ScreenEvent event;
    event.screenName = std::string(GameApp::GAME_SCREEN);
    event.initObj = engine::Value::object({{"level", 2}, {"boosters", engine::Value::list()}});
    Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, event);
    ASSERT_TRUE(chain.runUntil(
        [] {
            GameScreen* screen = gameScreen();
            return screen->game() && screen->game()->board() && Context::gameModel().playing();
        },
        40));
    Board& board = *gameScreen()->game()->board();
    // The level's intro plays first; the board opens once it is over.
    ASSERT_TRUE(chain.runUntil([&board] { return !board.locked() && board.stage(); }, 20));
    chain.host().run(2);
    ASSERT_FALSE(board.moving());

    // The level's row bomb stands at (2, 2) in colour 2; the other chained pieces take that colour.
    const std::vector<Cell> cells{{1, 0}, {1, 1}, {2, 2}, {3, 2}, {3, 3}};
    for (const Cell cell : cells) {
        Board::at(board.allGemsMatrix(), cell.row, cell.column)->setColor(2);
    }
    Board::at(board.allGemsMatrix(), 3, 5)->setType(Gem::COLUMN_BOMB_TYPE);
    chain.host().touchDown(1, onStage(board, cells.front()));
    chain.host().step();
    for (std::size_t index = 1; index < cells.size(); ++index) {
        chain.host().touchMove(1, onStage(board, cells[index]));
        chain.host().step();
    }
    chain.host().run(0.5);
    EXPECT_EQ(board.selectionCtr().selectedGems().size(), cells.size());
    EXPECT_EQ(board.outline().numSegments(), cells.size() - 1);
    // The row from the last cell, and the column of the bomb that it reaches.
    EXPECT_EQ(gameScreen()->game()->blastAreas().size(), 2U);
    keep(chain.host().picture(), "chain.held.png");
}

} // namespace
} // namespace fendle
