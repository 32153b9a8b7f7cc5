#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Random.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Stage.h"
#include "engine/time/Clock.h"
#include "fendle/Context.h"
#include "fendle/model/vos/LevelVO.h"
#include "fendle/view/game/Board.h"

namespace fendle {

/// A level played on its own board under virtual time, from a layout text and a seed.
///
///     Level level("1 1 1, 2 2 2");
///     level.removeAt({{1, 0}});
///     level.settle();
///     EXPECT_EQ(level.text(), "...");
class Level {
public:
    struct Cell {
        int row;
        int column;
    };

    /// A board of six colours, started and unlocked, with nothing in the way of its refill. In a
    /// context made by the test (with the play models) the board plays in that one.
    explicit Level(std::string_view layout, LevelVO level = {}, std::uint64_t seed = 1);
    ~Level();

    Board& board() { return *_board; }
    Gem* gemAt(int row, int column) const;
    /// The type of the resting piece at the cell, or "" for none.
    std::string typeAt(int row, int column) const;
    int colorAt(int row, int column) const;
    /// The board at rest as layout text: a colour digit and the codes of each piece.
    std::string text() const;

    /// Draws the chain through the cells' centres with one finger, and lets go.
    void playChain(const std::vector<Cell>& cells);
    /// The finger's three phases, at a cell's centre.
    void press(Cell cell);
    void drag(Cell cell);
    void release(Cell cell);
    /// Plays the chain and waits for the turn to close; false when it never did.
    bool playAndSettle(const std::vector<Cell>& cells, double seconds = 10);

    /// Starts the removal of each cell's piece, as a move does.
    void removeAt(const std::vector<Cell>& cells);
    /// Virtual time passes, frame by frame.
    void run(double seconds);
    /// Runs until the board is at rest with nothing pending, at most the seconds given; false
    /// when it never came to rest.
    bool settle(double seconds = 10);
    /// Milliseconds of virtual time since the level began.
    std::int64_t now() const { return _clock.now(); }

    /// The types of the events heard on the dispatcher and on the board, with their times.
    const std::vector<std::string>& log() const { return _log; }
    void clearLog() { _log.clear(); }

private:
    void listenToEvents();
    void touch(engine::PointerInput::Phase phase, Cell cell);

    engine::Clock _clock;
    engine::Tweener _tweener;
    engine::Random _random;
    engine::Ref<engine::Stage> _stage;
    engine::Ref<engine::Sprite> _root;
    std::optional<Context> _context;
    engine::Ref<Board> _board;
    engine::Ref<engine::Sprite> _listener;
    std::vector<std::string> _log;
};

} // namespace fendle
