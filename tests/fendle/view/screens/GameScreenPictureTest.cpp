#include <gmock/gmock.h>

#include "core/managers/ScreensManager.h"
#include "engine/data/Value.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/model/GameModel.h"
#include "fendle/view/PictureRoom.h"
#include "fendle/view/components/OfferBomb.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/Game.h"
#include "fendle/view/game/gems/Gem.h"
#include "fendle/view/screens/GameScreen.h"

namespace fendle {
namespace {

GameScreen* gameScreen() {
    return dynamic_cast<GameScreen*>(
        Context::screensManager().getScreen(GameApp::GAME_SCREEN).get());
}

/// Level 2 in play, after its start sequence, in each layout of the game screen, with a friend's
/// bomb offered and sent: a person compares these pictures with the look of the game.
TEST(GameScreenPicture, ShowsALevelInPlayInEachLayout) {
    for (const playtest::Layout layout : EVERY_LAYOUT) {
        SCOPED_TRACE(playtest::layoutName(layout));
        PictureRoom game(layout);
        ASSERT_TRUE(game.started) << game.room.failure();
        // This level offers a friend's bomb two moves into it.
        engine::Value config = Context::config();
        engine::Value offer = config["OFFER_BOMB"];
        offer.set("showAfterLevel", engine::Value(0));
        offer.set("showChance", engine::Value(1));
        offer.set("movesRange", engine::Value::list({engine::Value(2), engine::Value(2)}));
        config.set("OFFER_BOMB", offer);
        Context::registerConfig(config);
        ASSERT_TRUE(game.room.openLevel(2));
        game.room.run(2);
        game.keep("gameScreen");
        EXPECT_EQ(game.room.currentScreen(), "gameScreen");
        OfferBomb* card = gameScreen()->offerBomb();
        ASSERT_NE(card, nullptr);
        Context::gameModel().setMovesLeft(card->movesLeftNo());
        game.room.run(2);
        game.keep("offerBomb");
        card->acceptButton()->action()(engine::Value());
        game.room.run(0.4);
        game.keep("offerBomb-send");
    }
}

/// A tall board's every cell can be touched while a friend's bomb is offered on its card, on
/// a device held either way, which fits the board to the screen: level 30 has nine rows.
TEST(GameScreenPicture, LeavesEveryCellOfATallBoardFreeWhileABombIsOffered) {
    for (const playtest::Layout layout :
         {playtest::Layout::Landscape, playtest::Layout::Portrait}) {
        SCOPED_TRACE(playtest::layoutName(layout));
        PictureRoom game(layout);
        ASSERT_TRUE(game.started) << game.room.failure();
        engine::Value config = Context::config();
        engine::Value offer = config["OFFER_BOMB"];
        offer.set("showAfterLevel", engine::Value(0));
        offer.set("showChance", engine::Value(1));
        offer.set("movesRange", engine::Value::list({engine::Value(2), engine::Value(2)}));
        config.set("OFFER_BOMB", offer);
        Context::registerConfig(config);
        ASSERT_TRUE(game.room.openLevel(30));
        game.room.run(2);
        OfferBomb* card = gameScreen()->offerBomb();
        ASSERT_NE(card, nullptr);
        Context::gameModel().setMovesLeft(card->movesLeftNo());
        game.room.run(2);
        Board* board = gameScreen()->game()->board();
        ASSERT_EQ(board->rows(), 9);
        const GameModel& model = Context::gameModel();
        const double cell = Gem::GEM_SLOT_SIZE.x * model.boardScale();
        for (int row = 0; row < board->rows(); ++row) {
            for (int column = 0; column < board->columns(); ++column) {
                const engine::Point middle{model.boardPos().x + (column + 0.5) * cell,
                                           model.boardPos().y + (row + 0.5) * cell};
                const engine::DisplayObject* hit = Context::stage().hitTest(middle);
                while (hit != nullptr && hit != board) {
                    hit = hit->parent();
                }
                EXPECT_EQ(hit, board) << "row " << row << ", column " << column;
            }
        }
    }
}

} // namespace
} // namespace fendle
