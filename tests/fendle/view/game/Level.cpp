/*
 * Runs a board on a private stage under virtual time and records what it reports. Touches enter
 * through the stage's pointer input, as a finger's would, while removeAt starts removals directly
 * on the pieces. Neither lets time pass: pops, falls and refills happen when run or settle
 * advances the clock. Events from the board and from the application's dispatcher end up in one
 * log, in the order heard, as a time in milliseconds followed by a name.
 */
#include "Level.h"

#include <algorithm>

#include "fendle/events/GameEvent.h"
#include "fendle/events/HelperEvent.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/view/game/gems/Gem.h"
#include "playtest/Table.h"

namespace fendle {

namespace {

constexpr std::int64_t FRAME_MS = 33;
constexpr double STAGE_SIZE = 1000;

} // namespace

Level::Level(std::string_view layout, LevelVO level, std::uint64_t seed)
    : _random(seed),
      _stage(engine::make<engine::Stage>(STAGE_SIZE, STAGE_SIZE)),
      _root(engine::make<engine::Sprite>()),
      _listener(engine::make<engine::Sprite>()) {
    // A context made earlier by the test is used as it is, and _context then stays empty. One has
    // to exist before listenToEvents, which asks it for the dispatcher.
    if (!Context::hasInstance()) {
        _context.emplace(*_root, [](Context::Container&) {});
    }
    _board = engine::make<Board>(playtest::withLayout(std::move(level), layout));
    _stage->addChild(_root.get());
    _root->addChild(_board.get());
    _board->setLocked(false);
    _board->setPlaying(true);
    // Listening starts last, so events dispatched during the set-up above do not enter the log.
    listenToEvents();
}

// Members are destroyed in reverse order of declaration, which would end the context before _root.
// The board is therefore taken off _root here, while context, clock and tweener still exist.
Level::~Level() {
    _board->removeFromParent(true);
    _board = nullptr;
}

void Level::listenToEvents() {
    auto note = [this](std::string_view type) {
        // The name is copied into the callback, so the entry does not depend on the view it was
        // built from.
        return [this, type = std::string(type)] {
            _log.push_back(std::to_string(_clock.now()) + " " + type);
        };
    };
    for (const auto& type : {BoardEvent::STABLE_BOARD}) {
        _listener->listen(_board.get(), type, note(type.name));
    }
    engine::EventDispatcher* app = Context::dispatcher();
    _listener->listen(app, GameEvent::END_TURN, note(GameEvent::END_TURN.name));
    for (const auto& type :
         {ScoreEvent::REMOVE_COLLECTABLE, ScoreEvent::SCORE_MATCH, ScoreEvent::SCORE_COMBO,
          ScoreEvent::COMPACT_GEM, ScoreEvent::SCORE_STRIPED_BOMB, ScoreEvent::REMOVE_ICE,
          ScoreEvent::BREAK_STONE, ScoreEvent::MATCH_CAPTURED, ScoreEvent::REMOVE_CAPTURED,
          ScoreEvent::REMOVE_BLOCKER, ScoreEvent::REMOVE_MUFFIN, ScoreEvent::REMOVE_CHOCOLATE,
          ScoreEvent::DESTROY_GEM, ScoreEvent::SCORE_MOVES_TO_STRIPE, ScoreEvent::SCORE_USE_WAND}) {
        _listener->listen(app, type, note(type.name));
    }
    _listener->listen(app, GameEvent::END_GAME_INITIATED, note(GameEvent::END_GAME_INITIATED.name));
    _listener->listen(app, OpenAlertEvent::NO_POSSIBLE_MOVES_ALERT,
                      note(OpenAlertEvent::NO_POSSIBLE_MOVES_ALERT.name));
    _listener->listen(app, HelperEvent::HELPER_USED, [this](const HelperEvent& event) {
        _log.push_back(std::to_string(_clock.now()) + " helperUsed " + event.helper);
    });
}

// Looks among the settled pieces, so a piece still falling gives null here although the board's
// allGemsMatrix() already holds it.
Gem* Level::gemAt(int row, int column) const {
    return Board::at(_board->settledGemsMatrix(), row, column);
}

std::string Level::typeAt(int row, int column) const {
    const Gem* gem = gemAt(row, column);
    return gem != nullptr ? gem->type() : "";
}

int Level::colorAt(int row, int column) const {
    const Gem* gem = gemAt(row, column);
    // -1 stands for no piece because 0 is a real colour value, carried by rainbows and stones.
    return gem != nullptr ? gem->color() : -1;
}

std::string Level::text() const {
    return playtest::boardText(*_board);
}

void Level::touch(engine::PointerInput::Phase phase, Cell cell) {
    // The constant id makes began, moved and ended belong to the same finger.
    _stage->pointer({.id = 1,
                     .phase = phase,
                     .position = playtest::cellCentre(*_board, {cell.row, cell.column})});
}

void Level::press(Cell cell) {
    touch(engine::PointerInput::Phase::Began, cell);
}

void Level::drag(Cell cell) {
    touch(engine::PointerInput::Phase::Moved, cell);
}

void Level::release(Cell cell) {
    touch(engine::PointerInput::Phase::Ended, cell);
}

// Needs at least one cell, since the first and last are read unchecked. A single cell becomes a
// press and a release without a drag.
void Level::playChain(const std::vector<Cell>& cells) {
    press(cells.front());
    for (std::size_t index = 1; index < cells.size(); ++index) {
        drag(cells[index]);
    }
    release(cells.back());
}

bool Level::playAndSettle(const std::vector<Cell>& cells, double seconds) {
    playChain(cells);
    return settle(seconds);
}

void Level::removeAt(const std::vector<Cell>& cells) {
    for (const Cell& cell : cells) {
        if (Gem* gem = gemAt(cell.row, cell.column)) {
            gem->remove();
        }
    }
    // The flags put the board in the state of a move under way whose turn has ended, so that it
    // drops, refills and closes the turn as time passes. Cells without a settled piece were
    // skipped above.
    _board->setMoving(true);
    _board->setTurnEnded(true);
}

void Level::run(double seconds) {
    const std::int64_t end = _clock.now() + static_cast<std::int64_t>(seconds * 1000);
    while (_clock.now() < end) {
        // The last frame is cut short to stop exactly at the end: 0.64 s is 19 frames of 33 ms and
        // one of 13.
        _clock.advanceTo(std::min(end, _clock.now() + FRAME_MS));
        _clock.runFrame();
    }
}

bool Level::settle(double seconds) {
    const std::int64_t end = _clock.now() + static_cast<std::int64_t>(seconds * 1000);
    while (_clock.now() < end) {
        // A frame passes before the first check, so a limit of 0 returns false without looking at
        // the board. The limit is tested between frames and can be overrun by part of one.
        run(static_cast<double>(FRAME_MS) / 1000);
        // The turn is over too: the board is open again and no removal awaits its pop.
        if (playtest::boardAtRest(*_board)) {
            return true;
        }
    }
    return false;
}

} // namespace fendle
