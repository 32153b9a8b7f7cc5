#include "playtest/Bot.h"

#include <algorithm>
#include <functional>
#include <map>

#include "fendle/view/game/BoardUtils.h"
#include "fendle/view/game/gems/Boss.h"
#include "playtest/Goal.h"

namespace playtest {

using fendle::Board;
using fendle::Gem;
using fendle::GemList;

namespace {

/// How long one action may take before the play counts as hung.
constexpr double MOST_SECONDS = 40;
constexpr int CHANCE_OF_BOOSTER = 12;
constexpr int CHANCE_OF_PAUSE = 12;

Gem* settledAt(Board& board, int row, int column) {
    return Board::at(board.settledGemsMatrix(), row, column);
}

std::string cellText(Cell cell) {
    return std::to_string(cell.row) + "," + std::to_string(cell.column);
}

/// The board's flags and what it waits for, to tell why it did not rest.
std::string flags(Board& board) {
    const std::pair<const char*, bool> named[] = {
        {"moving", board.moving()},
        {"locked", board.locked()},
        {"paused", board.paused()},
        {"helperUsed", board.helperUsed()},
        {"turnEnded", board.turnEnded()},
        {"endingInitiated", board.endingInitiated()},
        {"dropPending", board.isDropPending()},
        {"apart", !fendle::BoardUtils::compareGemsMatrix(board.settledGemsMatrix())}};
    std::string written;
    for (const auto& [name, set] : named) {
        written += set ? std::string(" ") + name : "";
    }
    return written + " fills " + std::to_string(board.fillPending()) + " steps " +
           std::to_string(board.pendingSteps()) + " pops " +
           std::to_string(board.removingGems().size()) + " board " + boardText(board);
}

bool inList(const GemList& list, const Gem* gem) {
    return std::find(list.begin(), list.end(), gem) != list.end();
}

/// A random mode with a goal that the board's pieces can meet: combos of the four colours,
/// tasks of a colour and of gingerbread men, cages or bosses to clear, or points.
void setGoal(fendle::LevelVO& level, std::mt19937& chance) {
    static const std::vector<std::string> MODES{"score", "captured", "boss", "combos", "tasks"};
    constexpr int COMBO_LENGTH = 4;
    constexpr int COLOR_TASK_AMOUNT = 12;
    level.mode = MODES[std::uniform_int_distribution<std::size_t>(0, MODES.size() - 1)(chance)];
    std::uniform_int_distribution<int> color(1, 4);
    if (level.mode == "combos") {
        level.combos = {{.color = color(chance), .amount = COMBO_LENGTH},
                        {.color = color(chance), .amount = COMBO_LENGTH}};
    } else if (level.mode == "tasks") {
        fendle::TaskVO byColor;
        byColor.taskType = fendle::TaskVO::COLOR_TASK;
        byColor.target = color(chance);
        byColor.amount = COLOR_TASK_AMOUNT;
        fendle::TaskVO freed;
        freed.taskType = fendle::TaskVO::GINGERBREAD_TASK;
        freed.target = "gingerbread";
        freed.amount = 1;
        level.tasks = {byColor, freed};
    }
}

} // namespace

std::string randomLayout(std::mt19937& chance, std::string_view mode) {
    const bool cagesCount = mode == "captured";
    static const std::vector<std::string> SPECIAL{
        "s", "S", "$", "=",   "c",   "C",   "F", "E", "G", "B",  "U", "N", "R", "W",
        "M", "D", "T", "P:3", "#:2", "@:2", "*", "_", "|", "\\", "/", "&", "O"};
    // Where the cages are the goal, nothing stands that would take one away unopened.
    static const std::vector<std::string> CAGE_SAFE = [] {
        std::vector<std::string> codes = SPECIAL;
        std::erase_if(codes, [](const std::string& code) { return code == "P:3" || code == "D"; });
        return codes;
    }();
    const std::vector<std::string>& specials = cagesCount ? CAGE_SAFE : SPECIAL;
    std::uniform_int_distribution<int> rows(3, 9);
    std::uniform_int_distribution<int> columns(3, 7);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> color(1, 4);
    std::uniform_int_distribution<std::size_t> special(0, specials.size() - 1);
    const int height = rows(chance);
    const int width = columns(chance);
    std::vector<std::vector<std::string>> cells(
        static_cast<std::size_t>(height),
        std::vector<std::string>(static_cast<std::size_t>(width)));
    for (auto& row : cells) {
        for (std::string& cell : row) {
            const int roll = percent(chance);
            cell = std::to_string(color(chance));
            if (roll < 4) {
                cell = "-";
            } else if (roll < 22) {
                const std::string& code = specials[special(chance)];
                if (code.starts_with("P") || code.starts_with("#") || code.starts_with("@")) {
                    // The colour goes before the count.
                    cell = code.substr(0, 1);
                    cell += std::to_string(color(chance));
                    cell += code.substr(1);
                } else if (code != "O") {
                    cell.insert(0, code);
                } else {
                    cell = code;
                }
            }
        }
    }
    // A cage at least, where the cages are the goal.
    if (cagesCount) {
        const auto row = std::uniform_int_distribution<std::size_t>(0, cells.size() - 1)(chance);
        const auto column =
            std::uniform_int_distribution<std::size_t>(0, cells[row].size() - 1)(chance);
        cells[row][column] = "#" + std::to_string(color(chance)) + ":2";
    }
    // Now and then a boss, whole inside the grid; always one where bosses are the goal.
    if (mode == "boss" || percent(chance) < 15) {
        const int row = std::uniform_int_distribution<int>(0, height - 2)(chance);
        const int column = std::uniform_int_distribution<int>(0, width - 2)(chance);
        cells[row][column] = "A";
        cells[row][column + 1] = "O";
        cells[row + 1][column] = "O";
        cells[row + 1][column + 1] = "O";
    }
    std::string written;
    for (std::size_t row = 0; row < cells.size(); ++row) {
        for (std::size_t column = 0; column < cells[row].size(); ++column) {
            written += (column > 0 ? " " : "") + cells[row][column];
        }
        written += row + 1 < cells.size() ? "," : "";
    }
    return written;
}

std::vector<Cell> findChain(Board& board, std::size_t longest,
                            const std::function<bool(const Gem&)>& from) {
    std::vector<Cell> best;
    std::vector<Cell> path;
    std::function<void(Gem*)> extend = [&](Gem* last) {
        if (path.size() > best.size()) {
            best = path;
        }
        if (best.size() >= longest) {
            return;
        }
        for (int down = -1; down <= 1; ++down) {
            for (int right = -1; right <= 1; ++right) {
                const Cell next{last->row() + down, last->column() + right};
                Gem* gem = settledAt(board, next.row, next.column);
                const bool used = std::any_of(path.begin(), path.end(), [&](Cell cell) {
                    return cell.row == next.row && cell.column == next.column;
                });
                if (gem != nullptr && !used && gem->row() == next.row &&
                    gem->column() == next.column && last->isMatched(gem)) {
                    path.push_back(next);
                    extend(gem);
                    path.pop_back();
                }
            }
        }
    };
    static const std::vector<std::string_view> STARTERS{"gem",       "rainbow",   "magician",
                                                        "movesBomb", "gingerman", "pancakeMaker"};
    for (int row = 0; row < board.rows() && best.size() < longest; ++row) {
        for (int column = 0; column < board.columns() && best.size() < longest; ++column) {
            Gem* gem = settledAt(board, row, column);
            const bool starts = gem != nullptr && gem->isMovable() && (!from || from(*gem)) &&
                                (gem->isExplosive() || std::find(STARTERS.begin(), STARTERS.end(),
                                                                 gem->type()) != STARTERS.end());
            if (starts) {
                path = {{row, column}};
                extend(gem);
            }
        }
    }
    return best.size() >= 3 ? best : std::vector<Cell>{};
}

std::string checkBoard(Board& board) {
    if (!fendle::BoardUtils::compareGemsMatrix(board.settledGemsMatrix())) {
        return "the matrices disagree";
    }
    if (!board.removingGems().empty()) {
        return "a removal still awaits its pop";
    }
    if (board.pendingSteps() != 0) {
        return "a step is still pending";
    }
    std::map<const Gem*, int> cells;
    for (int row = 0; row < board.rows(); ++row) {
        for (int column = 0; column < static_cast<int>(board.levelData()[row].size()); ++column) {
            Gem* gem = settledAt(board, row, column);
            if (gem == nullptr) {
                continue;
            }
            ++cells[gem];
            const std::string where = " at " + cellText({row, column});
            if (gem->removed() || gem->isDisposed()) {
                return "a piece that is gone stands" + where;
            }
            const bool boss = gem->type() == fendle::Boss::BOSS_TYPE;
            const bool here = boss ? row - gem->row() <= 1 && column - gem->column() <= 1 &&
                                         row >= gem->row() && column >= gem->column()
                                   : gem->row() == row && gem->column() == column;
            if (!here) {
                return "a piece stands away from its own cell" + where;
            }
            if (!board.existsAt(row, column) && !boss) {
                return "a piece stands outside the board" + where;
            }
        }
    }
    for (const auto& [gem, count] : cells) {
        if (count != (gem->type() == fendle::Boss::BOSS_TYPE ? 4 : 1)) {
            return "a piece stands in " + std::to_string(count) + " cells";
        }
    }
    const std::vector<std::pair<const GemList*, std::string_view>> lists{
        {&board.carousels(), "carusel"},       {&board.burners(), "burner"},
        {&board.bombers(), "bomber"},          {&board.muffinGens(), "muffinsGen"},
        {&board.gingerbreads(), "gingerman"},  {&board.ghosts(), "monster"},
        {&board.magicians(), "magician"},      {&board.movesBombs(), "movesBomb"},
        {&board.stoneMakers(), "pancakeMaker"}};
    for (const auto& [list, type] : lists) {
        for (const auto& [gem, count] : cells) {
            if ((gem->type() == type) != inList(*list, gem)) {
                return "the list of " + std::string(type) + " is not what stands";
            }
        }
        for (const engine::Ref<Gem>& listed : *list) {
            if (cells.find(listed.get()) == cells.end()) {
                return "the list of " + std::string(type) + " holds a piece that is gone";
            }
        }
    }
    GemList floating;
    for (const auto& [gem, count] : cells) {
        if (gem->isCaptured() && gem->floating()) {
            floating.emplace_back(const_cast<Gem*>(gem));
        }
    }
    for (const engine::Ref<Gem>& listed : board.floatingGems()) {
        if (!inList(floating, listed.get())) {
            return "the list of floating cages holds a piece that is not one";
        }
    }
    return {};
}

Play playRandom(std::uint64_t seed, int moves) {
    Play play;
    std::mt19937 chance(static_cast<unsigned>(seed));
    fendle::LevelVO data;
    data.colors = {1, 2, 3, 4};
    data.bossHits = 6;
    data.bombMoves = 5;
    data.bombRate = 3;
    data.muffinRate = 3;
    data.blockersRate = 3;
    data.stoneMakerRate = 3;
    data.stoneMakerMax = 1;
    data.stoneMakerMoves = 4;
    data.gingerbreadsMax = 2;
    data.gingerbreadTurnsDelay = 2;
    data.gingerbreadEntrances = {1, 0, 1, 0, 1, 0, 1};
    setGoal(data, chance);
    if (data.mode == "captured") {
        data.stoneMakerRate = 0;
        data.gingerbreadsMax = 0;
        data.gingerbreadEntrances.clear();
    }
    const std::string layout = randomLayout(chance, data.mode);
    Table table(layout, data, seed);
    Board& board = table.board();
    Goal goal(data, board);
    table.onScore([&goal](std::string_view type, const fendle::ScoreEvent& event) {
        goal.hear(type, event);
    });
    play.mode = data.mode;
    play.trace = "seed " + std::to_string(seed) + " mode " + data.mode + " layout " + layout;
    std::uniform_int_distribution<int> percent(0, 99);
    const auto fail = [&play](std::string what) {
        play.ok = false;
        play.failure = std::move(what);
    };
    for (int move = 0; move < moves; ++move) {
        if (std::string broken = checkBoard(board); !broken.empty()) {
            fail(broken);
            break;
        }
        if (std::string miscounted = goal.check(board); !miscounted.empty()) {
            fail(miscounted + " (" + goal.text() + ")");
            break;
        }
        if (goal.met()) {
            play.goalMet = true;
            play.trace += " | goal met";
            break;
        }
        const std::vector<Cell> chain = findChain(board);
        // An alert of the end of the turn holds the game until the player answers it.
        if (chain.empty() || board.paused()) {
            break;
        }
        const int roll = percent(chance);
        if (roll < CHANCE_OF_BOOSTER) {
            static const std::vector<std::string_view> BOOSTERS{"smash", "wand", "switch",
                                                                "detonator"};
            const std::string_view booster = BOOSTERS[static_cast<std::size_t>(roll) % 4];
            play.trace += " | " + std::string(booster);
            if (booster == "detonator") {
                board.explodeBombs();
            } else {
                board.setMode(booster);
                table.press(chain.front());
                table.release(chain.front());
                if (booster == "switch") {
                    table.press(chain.back());
                    table.release(chain.back());
                }
                play.trace += " " + cellText(chain.front());
            }
        } else {
            play.trace += " |";
            for (const Cell& cell : chain) {
                play.trace += " " + cellText(cell);
            }
            table.playChain(chain);
            ++play.moves;
            if (percent(chance) < CHANCE_OF_PAUSE) {
                // A pause at a random moment of the move, and the resumption.
                const double at = percent(chance) / 40.0;
                play.trace += " pause " + std::to_string(at);
                table.run(at);
                board.pause();
                table.run(1);
                board.resume();
            }
        }
        if (!table.settle(MOST_SECONDS) && !board.paused()) {
            fail("the board never came to rest:" + flags(board));
            break;
        }
        if (board.mode() != fendle::Board::NORMAL_MODE) {
            // A booster that found nothing to act on stays armed; the bot puts it down.
            board.setMode(fendle::Board::NORMAL_MODE);
        }
    }
    play.virtualMs = table.now();
    return play;
}

} // namespace playtest
