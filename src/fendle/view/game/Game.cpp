#include "fendle/view/game/Game.h"

#include "fendle/Context.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/UserModel.h"

namespace fendle {

namespace {

constexpr double DETONATOR_DELAY = 0.2;

void setActiveHelper(std::string helper) {
    if (Context::hasInstance() && Context::container().has<GameModel>()) {
        Context::gameModel().setActiveHelper(std::move(helper));
    }
}

} // namespace

Game::Game() : _container(engine::make<engine::Sprite>()) {}

void Game::onCreate() {
    addChild(_container.get());
    setupListeners();
}

void Game::setupListeners() {
    if (!Context::hasInstance()) {
        return;
    }
    engine::EventDispatcher* app = Context::dispatcher();
    listen(app, GameEvent::START_GAME, [this](const GameEvent& event) { onStartGame(event); });
    listen(app, GameEvent::END_GAME, [this] { onEndGame(); });
    listen(app, GameEvent::PAUSE_GAME, [this](const GameEvent& event) { onPauseGame(event); });
    listen(app, GameEvent::RESUME_GAME, [this](const GameEvent& event) { onResumeGame(event); });
    listen(app, GameEvent::END_PENDING, [this] { onEndPending(); });
    listen(app, GameEvent::CHECK_ENDING_AND_RESHUFFLE, [this] { onCheckEndingAndReshuffle(); });
    listen(app, HelperEvent::EXECUTE_HELPER,
           [this](const HelperEvent& event) { onExecuteHelper(event); });
    listen(app, HelperEvent::HELPER_USED, [] { setActiveHelper(""); });
}

void Game::onStartGame(const GameEvent& /*event*/) {
    onEndGame();
    const LevelVO* level = Context::levelsModel().getLevel(Context::userModel().currentLevel());
    if (level == nullptr) {
        return;
    }
    if (level->mode == GameModel::JELLY_MODE) {
        _jellyLayer = engine::make<JellyLayer>(*level);
        _container->addChild(_jellyLayer.get());
    }
    _board = engine::make<Board>(*level);
    _container->addChild(_board.get());
    if (Context::container().has<GameModel>()) {
        Context::gameModel().setBoardPos(
            {_board->x() + _container->x(), _board->y() + _container->y()});
        Context::gameModel().setBoardScale(_board->scaleX());
    }
}

void Game::onEndGame() {
    if (_board != nullptr) {
        _board->removeFromParent(true);
        _board = nullptr;
    }
    if (_jellyLayer != nullptr) {
        _jellyLayer->removeFromParent(true);
        _jellyLayer = nullptr;
    }
}

void Game::onPauseGame(const GameEvent& event) {
    if (_board != nullptr && event.lockBoard != 0) {
        _board->pause();
    }
}

void Game::onResumeGame(const GameEvent& event) {
    // Only the pause is undone: a move, a turn or an ending under way goes on as it was.
    if (_board != nullptr) {
        _board->resume(event.drop);
    }
}

void Game::onEndPending() {
    if (_board != nullptr && !_board->moving()) {
        _board->checkGameEnding();
    }
}

void Game::onCheckEndingAndReshuffle() {
    // After more moves are bought: the goal first, then whether a move exists, then the hint.
    if (_board == nullptr || _board->moving()) {
        return;
    }
    if (!_board->checkGameEnding()) {
        _board->checkReshuffle();
        _board->startHint();
    }
}

void Game::onExecuteHelper(const HelperEvent& event) {
    if (_board == nullptr) {
        return;
    }
    if (event.helper == Board::SWITCH_MODE || event.helper == Board::SMASH_MODE ||
        event.helper == Board::WAND_MODE) {
        _board->setMode(event.helper);
    } else if (event.helper == "detonator") {
        after(DETONATOR_DELAY, [this] {
            if (_board != nullptr) {
                _board->explodeBombs();
            }
        });
    }
    setActiveHelper(event.helper);
}

void Game::onDispose() {
    onEndGame();
    Sprite::onDispose();
}

} // namespace fendle
