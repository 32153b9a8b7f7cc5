/*
 * Plays one random level in virtual time and reports the first broken rule it meets. playRandom()
 * draws a goal and a layout, loads them into a Table, then loops: wait for a turn, answer an open
 * alert, or use a booster or play a chain found by search. While it waits, each rest of the board
 * is checked once against the board's own rules and the bot's own count. The bot's choices come
 * from one generator seeded at the start, so adding, removing or reordering a draw changes what an
 * old seed plays.
 */
#include "playtest/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>

#include "engine/base/Object.h"
#include "fendle/events/GameEvent.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/view/game/BoardUtils.h"
#include "fendle/view/game/SelectionController.h"
#include "fendle/view/game/gems/Boss.h"
#include "playtest/Goal.h"

namespace playtest {

using fendle::Board;
using fendle::Gem;
using fendle::GemList;

namespace {

/// How long one action may take before the play counts as hung.
constexpr double MOST_SECONDS = 40;
// The chances are percents, compared with a roll from 0 to 99: `roll < 12` holds for 12 rolls in
// 100.
constexpr int CHANCE_OF_BOOSTER = 12;
constexpr int CHANCE_OF_PAUSE = 12;

// May be null. findChain() asks for cells one step past the edge, such as row -1, and counts on
// null there.
Gem* settledAt(Board& board, int row, int column) {
    return Board::at(board.settledGemsMatrix(), row, column);
}

std::string cellText(Cell cell) {
    return std::to_string(cell.row) + "," + std::to_string(cell.column);
}

/// The board's flags and what it waits for, to tell why it did not rest.
std::string flags(Board& board) {
    // Just the names that are set get written, each after a space, so callers can append the text
    // straight after a colon. "apart" is the negated one: it is set when the matrices disagree.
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
    for (int row = 0; row < board.rows(); ++row) {
        for (int column = 0; column < board.columns(); ++column) {
            // Looks in the matrix of all gems, not the settled one, so a selected piece that has
            // not settled is told too.
            const Gem* gem = Board::at(board.allGemsMatrix(), row, column);
            if (gem != nullptr && gem->selected()) {
                written += " selected " + cellText({row, column});
            }
        }
    }
    return written + " fills " + std::to_string(board.fillPending()) + " steps " +
           std::to_string(board.pendingSteps()) + " pops " +
           std::to_string(board.removingGems().size()) + " board " + boardText(board);
}

// Compares by identity: two different pieces of the same type and colour do not match.
bool inList(const GemList& list, const Gem* gem) {
    return std::find(list.begin(), list.end(), gem) != list.end();
}

/// A random mode with a goal that the board's pieces can meet: combos of the four colours,
/// tasks of a colour and of gingerbread men, cages or bosses to clear, or points.
void setGoal(fendle::LevelVO& level, std::mt19937& chance) {
    // Only "combos" and "tasks" need data of their own here. For "captured" and "boss" the goal is
    // what randomLayout() places, and "score" uses the points in levelRow().
    static const std::vector<std::string> MODES{"score", "captured", "boss", "combos", "tasks"};
    constexpr int COMBO_LENGTH = 4;
    constexpr int COLOR_TASK_AMOUNT = 12;
    level.mode = MODES[std::uniform_int_distribution<std::size_t>(0, MODES.size() - 1)(chance)];
    // The same four colours that playRandom() gives the level and randomLayout() draws, so a goal
    // never names a colour the level lacks.
    std::uniform_int_distribution<int> color(1, 4);
    if (level.mode == "combos") {
        // The two colours are drawn apart and may be equal. A braced list is evaluated from left
        // to right, so the order of the draws is fixed.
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

// Fills a grid of 3 to 9 rows and 3 to 7 columns cell by cell, then writes the goal's pieces over
// it. The result has spaces between cells and commas between rows, as in "1 s2 3,4 - 1,2 2 #3:2".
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
    // The upper bound comes from the list chosen above; the cage list is shorter, so a bound taken
    // from the full list could index past its end.
    std::uniform_int_distribution<std::size_t> special(0, specials.size() - 1);
    const int height = rows(chance);
    const int width = columns(chance);
    std::vector<std::vector<std::string>> cells(
        static_cast<std::size_t>(height),
        std::vector<std::string>(static_cast<std::size_t>(width)));
    for (auto& row : cells) {
        for (std::string& cell : row) {
            // Rolls 0 to 3 give "-", 4 to 21 a special and 22 to 99 a plain colour: 4, 18 and 78
            // cells in 100 on average.
            const int roll = percent(chance);
            // Drawn for every cell, also where "-" or a counted code then replaces it; the
            // one-part codes below are put in front of this colour.
            cell = std::to_string(color(chance));
            if (roll < 4) {
                cell = "-";
            } else if (roll < 22) {
                const std::string& code = specials[special(chance)];
                if (code.starts_with("P") || code.starts_with("#") || code.starts_with("@")) {
                    // The colour goes before the count.
                    cell = code.substr(0, 1);
                    // A new colour goes between the letter and the count: "P:3" with colour 2
                    // becomes "P2:3", and "#:2" with colour 4 becomes "#4:2".
                    cell += std::to_string(color(chance));
                    cell += code.substr(1);
                } else if (code != "O") {
                    // The code goes before the colour already in the cell, so "s" and 3 give "s3".
                    // "O" takes no colour and replaces the cell.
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
        // The corner stops one short of the last row and column, because the block also fills row
        // + 1 and column + 1. With height 3 the row is 0 or 1. The least size of 3 keeps both
        // ranges valid.
        const int row = std::uniform_int_distribution<int>(0, height - 2)(chance);
        const int column = std::uniform_int_distribution<int>(0, width - 2)(chance);
        cells[row][column] = "A";
        cells[row][column + 1] = "O";
        cells[row + 1][column] = "O";
        cells[row + 1][column + 1] = "O";
    }
    std::string written;
    // A separator is written between neighbours only, so neither a row nor the whole text ends
    // with one.
    for (std::size_t row = 0; row < cells.size(); ++row) {
        for (std::size_t column = 0; column < cells[row].size(); ++column) {
            written += (column > 0 ? " " : "") + cells[row][column];
        }
        written += row + 1 < cells.size() ? "," : "";
    }
    return written;
}

// Searches depth first from each fitting piece and stops at the first chain of `longest` cells;
// failing that, it gives the longest one found. `from` limits the first piece only, and an empty
// function lets every piece through. An empty result means that no chain of three exists.
std::vector<Cell> findChain(Board& board, std::size_t longest,
                            const std::function<bool(const Gem&)>& from) {
    std::vector<Cell> best;
    std::vector<Cell> path;
    std::function<void(Gem*)> extend = [&](Gem* last) {
        // Strictly longer, so among chains of equal length the first found is kept and the result
        // is the same for the same board.
        if (path.size() > best.size()) {
            best = path;
        }
        // Once the best is long enough, the calls still open up the stack may try more neighbours,
        // but each such call returns here.
        if (best.size() >= longest) {
            return;
        }
        for (int down = -1; down <= 1; ++down) {
            for (int right = -1; right <= 1; ++right) {
                // The offsets cover all eight neighbours and also 0,0, the piece itself, which
                // `used` rules out since the path already holds it.
                const Cell next{last->row() + down, last->column() + right};
                Gem* gem = settledAt(board, next.row, next.column);
                const bool used = std::any_of(path.begin(), path.end(), [&](Cell cell) {
                    return cell.row == next.row && cell.column == next.column;
                });
                // A boss stands in four cells but has one home cell. Asking that the piece's own
                // row and column equal this cell keeps it from being entered through the other
                // three.
                if (gem != nullptr && !used && gem->row() == next.row &&
                    gem->column() == next.column && last->isMatched(gem)) {
                    path.push_back(next);
                    extend(gem);
                    // Takes the step back, so the next neighbour is tried from the same path as
                    // this one was.
                    path.pop_back();
                }
            }
        }
    };
    // Types that may begin a chain. Explosive pieces may begin one too, whatever their type, and
    // both kinds must be movable.
    static const std::vector<std::string_view> STARTERS{"gem",       "rainbow",   "magician",
                                                        "movesBomb", "gingerman", "pancakeMaker"};
    for (int row = 0; row < board.rows() && best.size() < longest; ++row) {
        for (int column = 0; column < board.columns() && best.size() < longest; ++column) {
            Gem* gem = settledAt(board, row, column);
            const bool starts = gem != nullptr && gem->isMovable() && (!from || from(*gem)) &&
                                (gem->isExplosive() || std::find(STARTERS.begin(), STARTERS.end(),
                                                                 gem->type()) != STARTERS.end());
            if (starts) {
                // extend() expects its piece to be on the path already, so each search begins with
                // the starting cell in place and nothing left from the last start.
                path = {{row, column}};
                extend(gem);
            }
        }
    }
    return best.size() >= 3 ? best : std::vector<Cell>{};
}

// Gives the first broken rule as text, or an empty string. It holds for a board at rest only:
// while pieces fall or wait for a pop these rules are broken in the normal course of play, so
// checkRest() asks quiet() first.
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
    // Counts the settled cells each piece fills; the keys then serve as the set of pieces that
    // stand, against which the board's lists are compared.
    std::map<const Gem*, int> cells;
    for (int row = 0; row < board.rows(); ++row) {
        // Takes the width from the level's own row, not from columns().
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
            // A boss fills the two by two block down and right of its home cell: one with home 2,3
            // may be met at rows 2 to 3 and columns 3 to 4. Other pieces must be met at home.
            const bool here = boss ? row - gem->row() <= 1 && column - gem->column() <= 1 &&
                                         row >= gem->row() && column >= gem->column()
                                   : gem->row() == row && gem->column() == column;
            if (!here) {
                return "a piece stands away from its own cell" + where;
            }
            constexpr double NEAR = 0.5;
            // Measured from the home cell and not from the cell being visited, so all four cells
            // of a boss expect the same position. Half a unit of drift is allowed on each axis.
            if (std::abs(gem->x() - gem->column() * Gem::GEM_SLOT_SIZE.x) > NEAR ||
                std::abs(gem->y() - gem->row() * Gem::GEM_SLOT_SIZE.y) > NEAR) {
                return "a piece is drawn away from its own cell" + where + " (" + gem->type() +
                       " at " + std::to_string(gem->x()) + "," + std::to_string(gem->y()) + ")";
            }
            if (!board.existsAt(row, column) && !boss) {
                return "a piece stands outside the board" + where;
            }
        }
    }
    for (const auto& [gem, count] : cells) {
        // Each cell is visited once and the test above keeps a boss inside its block, so a count
        // of four means that it fills the whole block.
        if (count != (gem->type() == fendle::Boss::BOSS_TYPE ? 4 : 1)) {
            return "a piece stands in " + std::to_string(count) + " cells";
        }
    }
    // Pairs each list the board keeps with the type that belongs in it. A new list of this kind
    // needs a row here to be checked.
    const std::vector<std::pair<const GemList*, std::string_view>> lists{
        {&board.carousels(), "carusel"},       {&board.burners(), "burner"},
        {&board.bombers(), "bomber"},          {&board.muffinGens(), "muffinsGen"},
        {&board.gingerbreads(), "gingerman"},  {&board.ghosts(), "monster"},
        {&board.magicians(), "magician"},      {&board.movesBombs(), "movesBomb"},
        {&board.stoneMakers(), "pancakeMaker"}};
    for (const auto& [list, type] : lists) {
        for (const auto& [gem, count] : cells) {
            // Fails both ways: a piece of the type that is not listed, and a standing piece of
            // another type that is.
            if ((gem->type() == type) != inList(*list, gem)) {
                return "the list of " + std::string(type) + " is not what stands";
            }
        }
        for (const engine::Ref<Gem>& listed : *list) {
            // The loop above sees standing pieces only, so a listed piece that stands nowhere has
            // to be looked for from the list's side.
            if (cells.find(listed.get()) == cells.end()) {
                return "the list of " + std::string(type) + " holds a piece that is gone";
            }
        }
    }
    GemList floating;
    for (const auto& [gem, count] : cells) {
        if (gem->isCaptured() && gem->floating()) {
            // The map's keys are const but a GemList holds references to plain gems, hence the
            // cast; the pieces are only compared.
            floating.emplace_back(const_cast<Gem*>(gem));
        }
    }
    // The two loops compare the lists as sets, one direction each, so the order of the floating
    // cages does not matter.
    for (const engine::Ref<Gem>& listed : board.floatingGems()) {
        if (!inList(floating, listed.get())) {
            return "the list of floating cages holds a piece that is not one";
        }
    }
    for (const engine::Ref<Gem>& standing : floating) {
        if (!inList(board.floatingGems(), standing.get())) {
            return "a floating cage is missing from its list";
        }
    }
    return {};
}

namespace {

// Virtual time between two looks at the board. At this step the 40 seconds of MOST_SECONDS are
// about 1,212 looks.
constexpr double FRAME_SECONDS = 0.033;
/// The ending fires every bomb and turns each move left into one: it may take a long time.
constexpr double MOST_ENDING_SECONDS = 300;
// Counts rescues over the whole play, not per alert.
constexpr int MOST_PURCHASES = 2;
constexpr int CHANCE_OF_EARLY_ACTION = 30;
constexpr int CHANCE_OF_DETONATOR_IN_MOVE = 8;
constexpr int CHANCE_OF_RESCUE = 60;
/// Up to this many seconds after an action, the pause comes.
constexpr double LATEST_PAUSE = 3;
constexpr double PAUSE_SECONDS = 1;
// Virtual time run after an alert is raised and again after a rescue, before play resumes.
constexpr double ALERT_OPENING = 0.4;

/// The level's catalogue row: the mode's goal in its settings, four colours, and points that a
/// few long chains reach.
engine::Value levelRow(const fendle::LevelVO& data, const std::string& layout) {
    // Puts the settings under the keys of a catalogue row. The score is fixed at 3000, while the
    // moves and rates come from `data`.
    engine::Value settings =
        engine::Value::object({{"score", 3000},
                               {"moves", data.moves},
                               {"bossHits", data.bossHits},
                               {"bombMoves", data.bombMoves},
                               {"bombRate", data.bombRate},
                               {"muffinRate", data.muffinRate},
                               {"blockersRate", data.blockersRate},
                               {"stoneMakerRate", data.stoneMakerRate},
                               {"stoneMakerMax", data.stoneMakerMax},
                               {"stoneMakerMoves", data.stoneMakerMoves},
                               {"gingerbreadsMax", data.gingerbreadsMax},
                               {"gingerbreadTurnsDelay", data.gingerbreadTurnsDelay}});
    engine::Value colors = engine::Value::list();
    for (const int color : data.colors) {
        colors.push(color);
    }
    settings.set("colors", colors);
    // An empty list leaves the key out altogether, as happens in "captured" mode, whereas combos
    // and tasks are set even when empty.
    if (!data.gingerbreadEntrances.empty()) {
        engine::Value entrances = engine::Value::list();
        for (const int entrance : data.gingerbreadEntrances) {
            entrances.push(entrance);
        }
        settings.set("gingerbreadEntrances", entrances);
    }
    engine::Value combos = engine::Value::list();
    for (const fendle::ComboVO& combo : data.combos) {
        combos.push(combo.toObject());
    }
    settings.set("combos", combos);
    engine::Value tasks = engine::Value::list();
    for (const fendle::TaskVO& task : data.tasks) {
        tasks.push(task.toObject());
    }
    settings.set("tasks", tasks);
    // A plain list, so a value is known by its place: the mode is second, the settings fourth and
    // the layout fifth.
    return engine::Value::list(
        {1, data.mode, engine::Value::list({50, 75, 90}), settings, layout, nullptr, "0,0"});
}

/// A piece that shows itself chained while no chain and no swap holds it, or empty.
std::string strayChained(Board& board) {
    // The piece in selectedGem() is let through as well, since a piece held for a swap is selected
    // without being in the chain.
    const GemList& chain = board.selectionCtr().selectedGems();
    for (int row = 0; row < board.rows(); ++row) {
        for (int column = 0; column < board.columns(); ++column) {
            const Gem* gem = settledAt(board, row, column);
            if (gem != nullptr && gem->selected() && !inList(chain, gem) &&
                gem != board.selectedGem()) {
                return "a piece left out of every chain shows itself chained at " +
                       cellText({row, column});
            }
        }
    }
    return {};
}

/// Whether a touch on the board reaches its pieces.
bool inputOpen(const Board& board) {
    // Says nothing of rest: input can be open while a drop or a late step is pending, which is
    // when the bot may act early.
    return !board.locked() && !board.paused() && !board.moving() && !board.endingInitiated();
}

/// Whether nothing moves, falls, refills, waits for a pop or a late step, and the matrices
/// agree: the board rests, whether or not its input is open.
bool quiet(const Board& board) {
    // The matrices are compared last, only when all counters and flags are still. The cast is
    // there because settledGemsMatrix() is called on a board that is not const.
    return !board.moving() && !board.helperUsed() && !board.isDropPending() &&
           !board.isCheckPending() && board.removingGems().empty() && board.fillPending() == 0 &&
           board.pendingSteps() == 0 &&
           fendle::BoardUtils::compareGemsMatrix(const_cast<Board&>(board).settledGemsMatrix());
}

/// What the game model counts and the board or the bot's own count does not, or empty.
std::string miscounted(const fendle::GameModel& model, const Goal& goal, Board& board) {
    // Words a mismatch, as in "the game counts 2 cages where 3 are".
    const auto differs = [](std::string_view what, int counted, int other) {
        return "the game counts " + std::to_string(counted) + " " + std::string(what) + " where " +
               std::to_string(other) + " are";
    };
    // Cages and bosses are compared only in the mode that counts them, though other modes can have
    // them on the board too.
    if (model.mode() == fendle::GameModel::CAPTURED_MODE &&
        model.capturedLeft() != Goal::cagesStanding(board)) {
        return differs("cages", model.capturedLeft(), Goal::cagesStanding(board));
    }
    if (model.mode() == fendle::GameModel::BOSS_MODE &&
        model.bossesLeft() != Goal::bossesStanding(board)) {
        return differs("bosses", model.bossesLeft(), Goal::bossesStanding(board));
    }
    // The bot's own tally is compared in every mode, and goal.check() has the last word on the
    // board.
    if (std::string counted = goal.compare(model); !counted.empty()) {
        return counted;
    }
    return goal.check(board);
}

} // namespace

Play playRandom(std::uint64_t seed, int moves) {
    Play play;
    // The generator takes the low 32 bits of the seed while the Table gets all 64. Seeds 5 and
    // 4294967301 therefore draw the same goal and layout but hand the table different seeds.
    std::mt19937 chance(static_cast<unsigned>(seed));
    fendle::LevelVO data;
    data.colors = {1, 2, 3, 4};
    data.moves = moves;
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
    // The mode must be drawn first: the changes below and the layout both depend on it.
    setGoal(data, chance);
    if (data.mode == "captured") {
        // Turned off because the cages are the goal here, in line with the shorter list of
        // specials in randomLayout().
        data.stoneMakerRate = 0;
        data.gingerbreadsMax = 0;
        data.gingerbreadEntrances.clear();
    }
    const std::string layout = randomLayout(chance, data.mode);
    play.mode = data.mode;
    // Written before the table loads, so that even a level that cannot be played leaves its seed
    // and layout to repeat it with.
    play.trace = "seed " + std::to_string(seed) + " mode " + data.mode + " moves " +
                 std::to_string(moves) + " layout " + layout;
    std::uniform_int_distribution<int> percent(0, 99);
    // Overwrites the last text, so callers must stop after a failure for the first one to be the
    // one reported.
    const auto fail = [&play](std::string what) {
        play.ok = false;
        play.failure = std::move(what);
    };
    {
        // The inner block ends the lives of the table and the local references before the
        // unreferenced objects are freed at the end.
        Table table(InPlay{levelRow(data, layout)}, seed);
        if (!table.loaded()) {
            fail("the level cannot be played");
            return play;
        }
        fendle::GameModel& model = fendle::Context::gameModel();
        bool ended = false;
        std::string alert;
        // The listeners are added before table.start(), so an ending or alert raised while the
        // level begins is heard.
        engine::Ref<engine::Sprite> ear = engine::make<engine::Sprite>();
        ear->listen(fendle::Context::dispatcher(), fendle::GameEvent::END_GAME,
                    [&ended] { ended = true; });
        for (const auto& type : {fendle::OpenAlertEvent::OUT_OF_MOVES_ALERT,
                                 fendle::OpenAlertEvent::NO_POSSIBLE_MOVES_ALERT,
                                 fendle::OpenAlertEvent::MOVES_BLOW_ALERT,
                                 fendle::OpenAlertEvent::GINGERBREAD_ALERT}) {
            // The name is copied into the handler, since `type` does not outlive its turn of the
            // loop. `alert` holds one name: a second alert before the first is answered replaces
            // it.
            ear->listen(fendle::Context::dispatcher(), type,
                        [&alert, name = type.name] { alert = name; });
        }
        if (!table.start()) {
            fail("the level never began");
            return play;
        }
        Board& board = table.board();
        // Built once the board exists and joined to the scores before the loop below acts, so that
        // the bot's tally covers its own actions.
        Goal goal(data, board);
        table.onScore([&goal](std::string_view type, const fendle::ScoreEvent& event) {
            goal.hear(type, event);
        });
        // The player owns every booster: the bar's buttons use them as the bar does.
        const auto useBooster = [&play](std::string_view name) {
            play.trace += " | " + std::string(name);
            fendle::Context::helpersModel().useHelper(name);
        };
        // Checks each rest once: the board, the counters, and with input open and no alert
        // waiting, that a move is left and a chain can be drawn.
        bool restChecked = false;
        // Kept apart from the first flag because a board can rest with its input closed and open
        // later: the board check is then done, but the check for a move left is still due.
        bool openChecked = false;
        const auto checkRest = [&]() -> bool {
            if (!quiet(board)) {
                // Movement arms both checks again, so the next rest is looked at anew.
                restChecked = false;
                openChecked = false;
                return true;
            }
            if (!restChecked) {
                restChecked = true;
                if (std::string broken = checkBoard(board); !broken.empty()) {
                    fail(broken);
                    return false;
                }
                if (std::string wrong = miscounted(model, goal, board); !wrong.empty()) {
                    fail(wrong + " (" + goal.text() + ")");
                    return false;
                }
            }
            if (!inputOpen(board) || !alert.empty()) {
                // Arms the second check alone; the board has not moved, so its full check need not
                // run again.
                openChecked = false;
                return true;
            }
            if (!openChecked) {
                openChecked = true;
                if (model.movesLeft() <= 0) {
                    fail("the input is open with no move left:" + flags(board));
                    return false;
                }
                // A reshuffle or an alert is expected before input opens on a board without
                // chains, so an empty answer here is a failure.
                if (findChain(board).empty()) {
                    fail("the input is open and no chain can be drawn:" + flags(board));
                    return false;
                }
                if (std::string stray = strayChained(board); !stray.empty()) {
                    fail(stray + ":" + flags(board));
                    return false;
                }
            }
            return true;
        };
        // Virtual time passes until the input opens (and, unless the bot acts early, the board
        // rests), an alert opens or the level ends; a pause comes at its moment.
        double pauseIn = -1;
        // True means only that the wait is over: the level may have ended or an alert may be open,
        // and the caller must test for both. False comes only after fail() has been called.
        const auto waitForTurn = [&](bool early) -> bool {
            double waited = 0;
            while (!ended && alert.empty()) {
                // Comes before the test for a turn, so the bot does not act on a rest that has not
                // been checked.
                if (!checkRest()) {
                    return false;
                }
                if (inputOpen(board) && (early || quiet(board))) {
                    return true;
                }
                // Chosen afresh each frame, while `waited` runs on: if the ending begins after 39
                // seconds, 261 are left.
                const double most = board.endingInitiated() ? MOST_ENDING_SECONDS : MOST_SECONDS;
                if (waited > most) {
                    fail("the board never came to rest:" + flags(board));
                    return false;
                }
                table.run(FRAME_SECONDS);
                waited += FRAME_SECONDS;
                // The countdown happens inside the condition. From 0.05 it goes to 0.017, then to
                // -0.016, and the pause comes on that second frame. Below zero it no longer
                // counts, so it fires once; if an alert, the end or another pause stands at that
                // moment, it is dropped.
                if (pauseIn >= 0 && (pauseIn -= FRAME_SECONDS) < 0 && !ended && alert.empty() &&
                    !board.paused()) {
                    play.trace += " pause";
                    model.pauseGame(true);
                    table.run(PAUSE_SECONDS);
                    // If an alert opened during the pause, resuming is left to answer(), which
                    // resumes after a rescue or ends the level.
                    if (alert.empty()) {
                        model.resumeGame();
                    }
                }
            }
            return true;
        };
        // The alert's own buttons: the rescue, or the end of the level.
        const auto answer = [&] {
            // Emptied before any time runs, so an alert that opens while this one is answered is
            // kept for the next round.
            const std::string opened = std::exchange(alert, "");
            play.trace += " | " + opened;
            table.run(ALERT_OPENING);
            using fendle::OpenAlertEvent;
            // Each row holds an alert, the booster that rescues from it and the ending if no
            // rescue comes. The alert for no possible moves has no row and falls through to
            // END_NOMOVES.
            const std::pair<std::string_view, std::pair<std::string_view, std::string_view>>
                rescues[] = {{OpenAlertEvent::OUT_OF_MOVES_ALERT.name,
                              {fendle::HelpersModel::EXTRA_MOVES, fendle::GameModel::END_MOVESOUT}},
                             {OpenAlertEvent::MOVES_BLOW_ALERT.name,
                              {"neutralizeBomb", fendle::GameModel::END_BLOW}},
                             {OpenAlertEvent::GINGERBREAD_ALERT.name,
                              {"neutralizeGingerbread", fendle::GameModel::END_GINGERBREAD}}};
            for (const auto& [name, roads] : rescues) {
                if (opened != name) {
                    continue;
                }
                // After two purchases the roll is not even drawn and the level ends by the second
                // road. Before that, 60 rolls in 100 buy the rescue.
                if (play.purchases < MOST_PURCHASES && percent(chance) < CHANCE_OF_RESCUE) {
                    ++play.purchases;
                    play.trace += " rescued";
                    fendle::Context::helpersModel().useHelper(roads.first);
                    const bool moves = roads.first == fendle::HelpersModel::EXTRA_MOVES;
                    // Sent after the booster is used, so whoever hears it finds the extra moves or
                    // the neutralized piece in place.
                    fendle::Context::dispatcher()->dispatch(
                        moves ? fendle::GameEvent::END_PENDING
                              : fendle::GameEvent::CHECK_ENDING_AND_RESHUFFLE,
                        fendle::GameEvent{});
                    // The alert closes, and play resumes.
                    table.run(ALERT_OPENING);
                    model.resumeGame();
                    return;
                }
                model.endGame(roads.second);
                return;
            }
            model.endGame(fendle::GameModel::END_NOMOVES);
        };
        // A bound against endless play, with room for boosters and waits: 10 moves give 4 * (10 +
        // 2 * 5) + 20 = 100. Alerts, boosters and passes that do nothing count as actions too.
        const int mostActions = 4 * (moves + MOST_PURCHASES * 5) + 20;
        bool early = false;
        for (int action = 0; play.ok && !ended; ++action) {
            if (!waitForTurn(early)) {
                break;
            }
            if (ended) {
                break;
            }
            if (!alert.empty()) {
                answer();
                continue;
            }
            if (action > mostActions) {
                fail("the level never ends");
                break;
            }
            // Takes effect at the next wait, after this action, and not on the action chosen now.
            early = percent(chance) < CHANCE_OF_EARLY_ACTION;
            if (percent(chance) < CHANCE_OF_PAUSE) {
                // Spreads the pause over the time after the action: a roll of 50 gives 1.5
                // seconds, the highest 2.97. A new draw replaces a pause still to come.
                pauseIn = percent(chance) * LATEST_PAUSE / 100;
            }
            const std::vector<Cell> chain = findChain(board);
            if (chain.empty()) {
                // Late effects are still landing: the bot waits for the board to rest.
                early = false;
                // This cannot go round for long: the next wait holds out for rest, and there
                // checkRest() fails a board without a chain.
                continue;
            }
            const int roll = percent(chance);
            if (roll < CHANCE_OF_BOOSTER) {
                static const std::vector<std::string_view> BOOSTERS{"smash", "wand", "switch",
                                                                    "detonator"};
                // The same roll picks the booster. It is 0 to 11 here, so each of the four gets
                // three values: 0, 4 and 8 give "smash".
                const std::string_view booster = BOOSTERS[static_cast<std::size_t>(roll) % 4];
                if (booster == "detonator") {
                    // A detonator needs no cell. When it cannot be used the pass does nothing, yet
                    // still counts towards the limit.
                    if (model.canUseDetonator()) {
                        useBooster(booster);
                    }
                    continue;
                }
                useBooster(booster);
                table.press(chain.front());
                table.release(chain.front());
                if (booster == "switch") {
                    // The second piece of the swap. A found chain has at least three cells, so its
                    // front and back are never the same.
                    table.press(chain.back());
                    table.release(chain.back());
                }
                play.trace += " " + cellText(chain.front());
                if (board.mode() != fendle::Board::NORMAL_MODE) {
                    // A booster that found nothing to act on stays armed; the bot puts it down.
                    board.setMode(fendle::Board::NORMAL_MODE);
                    model.setActiveHelper("");
                }
                continue;
            }
            play.trace += " |";
            for (const Cell& cell : chain) {
                play.trace += " " + cellText(cell);
            }
            // The cells are in the trace by now, as in " | 0,1 1,2 2,2".
            table.playChain(chain);
            ++play.moves;
            // Follows the chain with no wait between, so that the detonator can go off in the
            // middle of a move.
            if (percent(chance) < CHANCE_OF_DETONATOR_IN_MOVE && model.canUseDetonator()) {
                useBooster("detonator");
            }
        }
        // The last rest is checked as every other.
        if (play.ok && !ended && alert.empty()) {
            waitForTurn(false);
        }
        // Read while the table still lives, and also after a failure, so `ending` tells what the
        // model held when play stopped.
        play.goalMet = model.levelResult().ending == fendle::GameModel::END_SUCCESS;
        play.ending = model.levelResult().ending;
        play.virtualMs = table.now();
        // The handlers hold `ended` and `alert` by reference, so they are taken off while both
        // still exist.
        ear->removeEventListeners();
    }
    // Runs after the block above has let go of its references; inside it, the objects they hold
    // would still count as in use.
    engine::Object::freeUnreferenced();
    return play;
}

} // namespace playtest
