#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/managers/StorageManager.h"
#include "core/service/StoreAccounts.h"
#include "engine/base/Random.h"
#include "engine/data/Value.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/Stage.h"
#include "engine/time/Clock.h"
#include "fendle/Context.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/Game.h"
#include "hosts/headless/HeadlessHost.h"

namespace playtest {

/// A cell of the board, row first.
struct Cell {
    int row;
    int column;
};

/// The board at rest as layout text: a colour digit and the codes of each piece, "O" for an empty
/// cell and "-" for a hole.
std::string boardText(const fendle::Board& board);

/// The level with the layout read in (no rows when it cannot be read), six colours where it names
/// none and the score mode where it has no mode.
fendle::LevelVO withLayout(fendle::LevelVO level, std::string_view layout);

/// Whether the board rests with its turn over and nothing left to come: no motion, drop, refill,
/// pending hit or awaited pop.
bool boardAtRest(const fendle::Board& board);

/// Where a finger touches the cell's centre, on the stage.
engine::Point cellCentre(const fendle::Board& board, Cell cell);

/// A level of the game in play: the catalogue holds it alone, as level 1; the level view builds
/// its board, and the game's models count its moves and judge its goal and its end. The player
/// owns every booster and may buy moves and rescues for nothing.
struct InPlay {
    /// The level's row of the catalogue: number, mode, stars, settings and layout.
    engine::Value row;
};

/// A level's board on a stage of its own, with its own clock, seed and context, started and
/// unlocked, played by touch under virtual time.
class Table {
public:
    /// The board on its own, with no model of play behind it.
    Table(std::string_view layout, fendle::LevelVO level, std::uint64_t seed);
    /// The level ready to play, with the models and the level view; `loaded` tells whether the
    /// catalogue took its row, and `start` begins it.
    Table(const InPlay& level, std::uint64_t seed);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    fendle::Board& board() { return *_board; }
    /// The level view, or null for a board on its own.
    fendle::Game* game() { return _game.get(); }
    bool loaded() const { return _loaded; }
    /// Starts the level in play: the level view builds its board and brings it in, and the
    /// board opens; false when it never did.
    bool start();
    std::string text() const { return boardText(*_board); }
    /// Milliseconds of virtual time since the level began.
    std::int64_t now() const { return _clock.now(); }

    void press(Cell cell);
    void drag(Cell cell);
    void release(Cell cell);
    void playChain(const std::vector<Cell>& cells);
    /// Virtual time passes, frame by frame.
    void run(double seconds);
    /// Whether the board rests with its turn over and nothing left to come: no motion, drop,
    /// refill, pending hit or awaited pop.
    bool atRest() const;
    /// Runs until the board rests, at most the seconds given; false when it never did.
    bool settle(double seconds);
    /// Calls the function for each score event that the board sends, with the event's type.
    void onScore(std::function<void(std::string_view, const fendle::ScoreEvent&)> heard);

private:
    void touch(engine::PointerInput::Phase phase, Cell cell);
    void addModels(fendle::Context::Container& container);

    /// Only for a level in play; made first, so that the table's own clock and chance rule.
    std::unique_ptr<hosts::HeadlessHost> _host;
    engine::Clock _clock;
    engine::Tweener _tweener;
    engine::Random _random;
    engine::Ref<engine::Stage> _stage;
    engine::Ref<engine::Sprite> _root;
    std::shared_ptr<core::StorageManager> _store;
    std::unique_ptr<core::StoreAccounts> _accounts;
    fendle::Context _context;
    engine::Value _scoringBefore;
    engine::Ref<fendle::Game> _game;
    engine::Ref<fendle::Board> _board;
    engine::Ref<engine::Sprite> _listener;
    bool _loaded = false;
};

} // namespace playtest
