#include <gmock/gmock.h>

#include "core/managers/ScreensManager.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/view/PictureRoom.h"
#include "fendle/view/game/SelectionController.h"
#include "fendle/view/screens/GameScreen.h"

namespace fendle {
namespace {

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
    PictureRoom game(playtest::Layout::Web);
    ASSERT_TRUE(game.started) << game.room.failure();
    // The level's lesson would hold the board; this picture is of free play.
    const bool tutorials = TutorialsModel::TUTORIALS_ENABLED;
    TutorialsModel::TUTORIALS_ENABLED = false;
    const bool opened = game.room.openLevel(2);
    TutorialsModel::TUTORIALS_ENABLED = tutorials;
    ASSERT_TRUE(opened);
    Board& board = *gameScreen()->game()->board();
    game.room.run(2);
    ASSERT_FALSE(board.moving());

    // The level's row bomb stands at (2, 2) in colour 2; the other chained pieces take that colour.
    const std::vector<Cell> cells{{1, 0}, {1, 1}, {2, 2}, {3, 2}, {3, 3}};
    for (const Cell cell : cells) {
        Board::at(board.allGemsMatrix(), cell.row, cell.column)->setColor(2);
    }
    Board::at(board.allGemsMatrix(), 3, 5)->setType(Gem::COLUMN_BOMB_TYPE);
    hosts::HeadlessHost& host = game.room.host();
    host.touchDown(1, onStage(board, cells.front()));
    host.step();
    for (std::size_t index = 1; index < cells.size(); ++index) {
        host.touchMove(1, onStage(board, cells[index]));
        host.step();
    }
    host.run(0.5);
    EXPECT_EQ(board.selectionCtr().selectedGems().size(), cells.size());
    EXPECT_EQ(board.outline().numSegments(), cells.size() - 1);
    // The row from the last cell, and the column of the bomb that it reaches.
    EXPECT_EQ(gameScreen()->game()->blastAreas().size(), 2U);
    game.keep("chain-held");
}

} // namespace
} // namespace fendle
