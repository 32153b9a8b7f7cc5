#include "fendle/view/game/Game.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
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

Game::Game() : _container(engine::make<engine::Sprite>()) {
    _container->setVisible(!SetupMap::SHOW_LEVEL_INTRO);
}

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
    listen(app, SelectionEvent::SHOW_BLAST_AREA,
           [this](const SelectionEvent& event) { onShowBlastArea(event); });
    listen(app, SelectionEvent::HIDE_BLAST_AREAS, [this] { hideBlastAreas(); });
}

void Game::onStartGame(const GameEvent& /*event*/) {
    onEndGame();
    const LevelVO* level = Context::levelsModel().getLevel(Context::userModel().currentLevel());
    if (level == nullptr) {
        return;
    }
    _frame = engine::make<Frame>(*level);
    _container->addChild(_frame.get());
    if (level->mode == GameModel::JELLY_MODE) {
        _jellyLayer = engine::make<JellyLayer>(*level);
        _container->addChild(_jellyLayer.get());
    }
    _board = engine::make<Board>(*level);
    _container->addChild(_board.get());
    if (level->mode == GameModel::COLLECT_MODE) {
        _exitColumns = engine::make<ExitColumns>(*level);
        _container->addChild(_exitColumns.get());
    }
    addBlastLayer();
    fit();
    if (!SetupMap::SHOW_LEVEL_INTRO) {
        _container->setVisible(true);
    }
}

void Game::addBlastLayer() {
    if (_blastLayer == nullptr) {
        _blastLayer = engine::make<engine::Sprite>();
        _blastLayer->setTouchable(false);
    }
    _container->addChild(_blastLayer.get());
}

void Game::onShowBlastArea(const SelectionEvent& event) {
    if (_blastLayer == nullptr) {
        return;
    }
    _blastAreas.push_back(engine::make<BlastArea>(_blastLayer.get(), &event.area, event.row,
                                                  event.column, event.bombType, event.color));
}

void Game::hideBlastAreas() {
    for (const engine::Ref<BlastArea>& area : _blastAreas) {
        area->removeFromParent(true);
    }
    _blastAreas.clear();
}

void Game::fit() {
    if (_board == nullptr) {
        return;
    }
    const bool landscape = Context::isLandscape();
    const std::optional<engine::Rectangle> space = core::LayoutManager::askRectangle(
        engine::Value(landscape ? "GameScreen.boardSpace" : "GameScreen_Portrait.boardSpace"));
    double scale = 1;
    if (space) {
        engine::Rectangle room = *space;
        const double width = _board->columns() * Gem::GEM_SLOT_SIZE.x;
        const double height = _board->rows() * Gem::GEM_SLOT_SIZE.y;
        if (Context::isMobile()) {
            // The space takes the real stage while its margins stay as laid out.
            const engine::Point reference = core::LayoutManager::getDefaultLayoutSize(landscape);
            room.width = core::AlignUtil::STAGE_WIDTH - (reference.x - room.width);
            room.height = core::AlignUtil::STAGE_HEIGHT - (reference.y - room.height);
            if (landscape) {
                room.x += (core::AlignUtil::STAGE_WIDTH - reference.x) / 2;
            } else {
                room.y = static_cast<int>((core::AlignUtil::STAGE_HEIGHT - room.height) / 2);
            }
            if (width > 0 && height > 0) {
                scale = std::min(room.width / width, room.height / height);
            }
        }
        _container->setScaleX(scale);
        _container->setScaleY(scale);
        _container->setX(room.x + (room.width - width * scale) / 2);
        _container->setY(room.y + (room.height - height * scale) / 2);
    }
    tellBoardPlace();
}

void Game::tellBoardPlace() {
    if (_board == nullptr || !Context::container().has<GameModel>()) {
        return;
    }
    // Where the board stands on the stage, with every scale above it: the screen places and
    // scales the game as a whole.
    const engine::Point origin = _board->localToGlobal({0, 0});
    const engine::Point unit = _board->localToGlobal({1, 0});
    Context::gameModel().setBoardPos(origin);
    Context::gameModel().setBoardScale(std::hypot(unit.x - origin.x, unit.y - origin.y));
}

void Game::playIntro(const std::function<void()>& callback) {
    _container->setVisible(true);
    if (callback) {
        callback();
    }
}

void Game::onEndGame() {
    hideBlastAreas();
    if (SetupMap::SHOW_LEVEL_INTRO) {
        _container->setVisible(false);
    }
    if (_board != nullptr) {
        _board->removeFromParent(true);
        _board = nullptr;
    }
    for (engine::Ref<engine::Sprite>* layer : {&_frame, &_jellyLayer, &_exitColumns}) {
        if (*layer != nullptr) {
            (*layer)->removeFromParent(true);
            *layer = nullptr;
        }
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
