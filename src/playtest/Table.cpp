#include "playtest/Table.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "fendle/view/game/BoardUtils.h"
#include "fendle/view/game/Serializer.h"
#include "fendle/view/game/gems/Boss.h"

namespace playtest {

using fendle::Board;
using fendle::Gem;

namespace {

constexpr std::int64_t FRAME_MS = 33;
constexpr double STAGE_SIZE = 1000;

/// The score events that the board and its layers send.
constexpr std::array BOARD_EVENTS{
    fendle::ScoreEvent::SCORE_MATCH,       fendle::ScoreEvent::SCORE_STRIPED_BOMB,
    fendle::ScoreEvent::SCORE_HAMMER_HIT,  fendle::ScoreEvent::SCORE_BOMBER_HIT,
    fendle::ScoreEvent::SCORE_COMBO,       fendle::ScoreEvent::SCORE_MOVES_TO_STRIPE,
    fendle::ScoreEvent::DESTROY_GEM,       fendle::ScoreEvent::COMPACT_GEM,
    fendle::ScoreEvent::REMOVE_ICE,        fendle::ScoreEvent::REMOVE_CHOCOLATE,
    fendle::ScoreEvent::REMOVE_BLOCKER,    fendle::ScoreEvent::BREAK_STONE,
    fendle::ScoreEvent::REMOVE_MOVES_BOMB, fendle::ScoreEvent::SCORE_KILL_BOSS,
    fendle::ScoreEvent::REMOVE_JELLY,      fendle::ScoreEvent::REMOVE_COLLECTABLE,
    fendle::ScoreEvent::REMOVE_MUFFIN,     fendle::ScoreEvent::REMOVE_CAPTURED,
    fendle::ScoreEvent::MATCH_CAPTURED,    fendle::ScoreEvent::REMOVE_GINGERBREAD,
    fendle::ScoreEvent::SCORE_USE_WAND,
};

std::string codeOf(const Gem& gem) {
    static const std::vector<std::pair<std::string_view, std::string_view>> CODES{
        {"rowBomb", "_"},
        {"columnBomb", "|"},
        {"leftDiagonalBomb", "\\"},
        {"rightDiagonalBomb", "/"},
        {"rainbow", "W"},
        {"magician", "M"},
        {"carusel", "R"},
        {"monster", "T"},
        {"collectable1", "&"},
        {"burner", "U"},
        {"pancakeMaker", "P"},
        {"muffin1", "F"},
        {"muffin2", "E"},
        {"muffinsGen", "G"},
        {"bomber", "N"},
        {"gingerman", "D"},
        {"movesBomb", "B"},
        {"blocker1", "="},
        {"blocker2", "="},
        {"stone1", "s"},
        {"stone2", "S"},
        {"stone3", "$"},
        {"chocolate", "c"},
        {"chocolateGen", "C"},
        {"boss", "A"}};
    std::string code;
    for (const auto& [type, written] : CODES) {
        if (gem.type() == type) {
            code = written;
        }
    }
    if (gem.isIced()) {
        code += "*";
    }
    if (gem.isCaptured()) {
        code += gem.floating() ? "@" : "#";
    }
    if (gem.color() != 0) {
        code += std::to_string(gem.color());
    }
    if (gem.isCaptured() || gem.type() == "pancakeMaker") {
        code += ":" + std::to_string(gem.matchesLeft());
    }
    return code;
}

} // namespace

fendle::LevelVO withLayout(fendle::LevelVO level, std::string_view layout) {
    auto read = fendle::Serializer::deserializeLayout(layout);
    level.layout = read ? read.value() : fendle::Layout{};
    if (level.colors.empty()) {
        level.colors = {1, 2, 3, 4, 5, 6};
    }
    if (level.mode.empty()) {
        level.mode = "score";
    }
    return level;
}

bool boardAtRest(const Board& board) {
    return !board.moving() && !board.helperUsed() && !board.isDropPending() && !board.locked() &&
           board.removingGems().empty() && board.fillPending() == 0 && board.pendingSteps() == 0 &&
           fendle::BoardUtils::compareGemsMatrix(const_cast<Board&>(board).settledGemsMatrix());
}

engine::Point cellCentre(const Board& board, Cell cell) {
    const engine::Point centre{(cell.column + 0.5) * Gem::GEM_SLOT_SIZE.x,
                               (cell.row + 0.5) * Gem::GEM_SLOT_SIZE.y};
    return board.localToGlobal(centre);
}

std::string boardText(const Board& board) {
    std::string written;
    const fendle::Layout& layout = board.levelData();
    auto& settled = const_cast<Board&>(board).settledGemsMatrix();
    for (int row = 0; row < static_cast<int>(layout.size()); ++row) {
        if (row > 0) {
            written += ",";
        }
        for (int column = 0; column < static_cast<int>(layout[row].size()); ++column) {
            if (column > 0) {
                written += " ";
            }
            const Gem* gem = Board::at(settled, row, column);
            const Gem* before = Board::at(settled, row, column - 1);
            const Gem* up = Board::at(settled, row - 1, column);
            const bool bossRest = gem != nullptr && gem->type() == fendle::Boss::BOSS_TYPE &&
                                  (before == gem || up == gem);
            written += !layout[row][column].exists() ? "-"
                       : gem == nullptr || bossRest  ? "O"
                                                     : codeOf(*gem);
        }
    }
    return written;
}

Table::Table(std::string_view layout, fendle::LevelVO level, std::uint64_t seed)
    : _random(seed),
      _stage(engine::make<engine::Stage>(STAGE_SIZE, STAGE_SIZE)),
      _root(engine::make<engine::Sprite>()),
      _context(*_root, [](fendle::Context::Container&) {}),
      _board(engine::make<Board>(withLayout(std::move(level), layout))),
      _listener(engine::make<engine::Sprite>()) {
    _stage->addChild(_root.get());
    _root->addChild(_board.get());
    _board->setLocked(false);
    _board->setPlaying(true);
}

Table::~Table() {
    _board->removeFromParent(true);
    _board = nullptr;
}

void Table::touch(engine::PointerInput::Phase phase, Cell cell) {
    _stage->pointer({.id = 1, .phase = phase, .position = cellCentre(*_board, cell)});
}

void Table::press(Cell cell) {
    touch(engine::PointerInput::Phase::Began, cell);
}

void Table::drag(Cell cell) {
    touch(engine::PointerInput::Phase::Moved, cell);
}

void Table::release(Cell cell) {
    touch(engine::PointerInput::Phase::Ended, cell);
}

void Table::playChain(const std::vector<Cell>& cells) {
    if (cells.empty()) {
        return;
    }
    press(cells.front());
    for (std::size_t index = 1; index < cells.size(); ++index) {
        drag(cells[index]);
    }
    release(cells.back());
}

void Table::run(double seconds) {
    const std::int64_t end = _clock.now() + static_cast<std::int64_t>(seconds * 1000);
    while (_clock.now() < end) {
        _clock.advanceTo(std::min(end, _clock.now() + FRAME_MS));
        _clock.runFrame();
    }
}

bool Table::atRest() const {
    return boardAtRest(*_board);
}

bool Table::settle(double seconds) {
    const std::int64_t end = _clock.now() + static_cast<std::int64_t>(seconds * 1000);
    while (_clock.now() < end) {
        run(static_cast<double>(FRAME_MS) / 1000);
        if (atRest()) {
            return true;
        }
    }
    return false;
}

void Table::onScore(std::function<void(std::string_view, const fendle::ScoreEvent&)> heard) {
    auto shared =
        std::make_shared<std::function<void(std::string_view, const fendle::ScoreEvent&)>>(
            std::move(heard));
    for (const auto& type : BOARD_EVENTS) {
        _listener->listen(fendle::Context::dispatcher(), type,
                          [shared, name = type.name](const fendle::ScoreEvent& event) {
                              (*shared)(name, event);
                          });
    }
}

} // namespace playtest
