/*
 * Plays levels of the game with a bot and tallies wins, stars and faults. playLevels numbers the
 * pairs of level and seed as tasks, forks worker processes that share the tasks out by stride, and
 * reads their results back as lines over pipes. In a worker, playLevel builds a World, starts the
 * level and repeats one cycle: step the host until the board rests, check the board against the
 * model, choose a chain, draw it as pointer input. recordOf and readRecord are the two ends of one
 * line format and must change together. The static Context accessors are used only while a World
 * stands.
 */
#include "playtest/Levels.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <thread>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/SoundsManager.h"
#include "core/managers/StorageManager.h"
#include "core/service/ServerQueue.h"
#include "core/service/StoreAccounts.h"
#include "engine/base/Object.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/Stage.h"
#include "fendle/Context.h"
#include "fendle/events/GameEvent.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/ModelCalls.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/game/BoardUtils.h"
#include "fendle/view/game/Game.h"
#include "fendle/view/game/gems/Boss.h"
#include "hosts/headless/HeadlessHost.h"
#include "playtest/Bot.h"
#include "playtest/Goal.h"

namespace playtest {

using fendle::GameModel;

namespace {

constexpr double STAGE_SIZE = 1000;
/// A level that is not over after this many moves never ends.
constexpr int MOST_MOVES = 1000;
/// The ending may take as long as this many moves.
constexpr int ENDING_MOVES = 20;

/// Reports go nowhere: the bot is nobody.
class SilentCalls : public fendle::ModelCalls {
public:
    void addStatsEvent(const std::string& /*type*/, engine::Value /*data*/) override {}
    void sendStatsEvents() override {}
    void funnel(const std::string& /*step*/) override {}
    bool isBuyer() const override { return false; }
    void setIsBuyer(bool /*isBuyer*/) override {}
    int movesLeftAtEnding() const override { return _movesAtEnding; }
    void setMovesLeftAtEnding(int moves) override { _movesAtEnding = moves; }
    bool hasLiked() const override { return false; }
    void shareHighscore(const std::string& /*userId*/, int /*score*/) override {}
    void deleteApprequests(const std::vector<std::string>& /*requestIds*/) override {}
    void sendGifts(const std::string& /*gift*/,
                   const std::vector<std::string>& /*friendIds*/) override {}

private:
    // The one value kept between calls: what is set at an ending is what a later question gets
    // back.
    int _movesAtEnding = 0;
};

/// The ending that the player gives by declining the alert, or empty for an alert that asks
/// nothing of the player.
std::string_view declined(std::string_view alert) {
    using fendle::OpenAlertEvent;
    // The alerts that playLevel listens for must each have a row here. One without a row would
    // give an empty ending, and playLevel would pass that on to endGame.
    const std::pair<std::string_view, std::string_view> answers[] = {
        {OpenAlertEvent::OUT_OF_MOVES_ALERT.name, GameModel::END_MOVESOUT},
        {OpenAlertEvent::NO_POSSIBLE_MOVES_ALERT.name, GameModel::END_NOMOVES},
        {OpenAlertEvent::MOVES_BLOW_ALERT.name, GameModel::END_BLOW},
        {OpenAlertEvent::GINGERBREAD_ALERT.name, GameModel::END_GINGERBREAD}};
    for (const auto& [name, ending] : answers) {
        if (alert == name) {
            return ending;
        }
    }
    return {};
}

/// A fresh player in front of one level: the models of play on a headless host, with the store
/// in memory and a queue that sends nothing, and the level view on a stage of its own.
class World {
public:
    // The members are built before this body runs, so the callback can hand out _store and
    // _accounts at once. The config, the levels, the user and the lives go in after the context is
    // made, since they are reached through its static accessors. A failed load of the levels is
    // only noted in _loaded; playLevel turns it into a fault.
    World(const engine::Value& gameData, std::uint64_t seed)
        : _host(hosts::HeadlessHost::Options{.seed = seed}) {
        _context = std::make_unique<fendle::Context>(
            *_root, [this](fendle::Context::Container& container) {
                container.add<core::AssetsManager>(std::make_shared<core::AssetsManager>());
                container.add<core::StorageManager>(_store);
                container.add<core::SoundsManager>(std::make_shared<core::SoundsManager>());
                container.add<core::LangManager>(std::make_shared<core::LangManager>());
                container.add<core::ServerQueue>(std::make_shared<core::ServerQueue>(_accounts));
                container.add<fendle::ModelCalls>(std::make_shared<SilentCalls>());
                container.add<fendle::UserModel>(std::make_shared<fendle::UserModel>());
                container.add<fendle::FriendsModel>(std::make_shared<fendle::FriendsModel>());
                container.add<fendle::HelpersModel>(std::make_shared<fendle::HelpersModel>());
                container.add<fendle::LivesModel>(std::make_shared<fendle::LivesModel>());
                container.add<fendle::LevelsModel>(std::make_shared<fendle::LevelsModel>());
                container.add<GameModel>(std::make_shared<GameModel>());
            });
        fendle::Context::registerConfig(gameData["CONFIG"]);
        _loaded = fendle::Context::levelsModel().loadLevels(gameData["LEVELS"]).isOk();
        fendle::Context::userModel().loadUserData(engine::Value::object());
        fendle::Context::livesModel().loadLives(engine::Value());
        // The view hears the game model from its making on.
        _game = engine::make<fendle::Game>();
        _stage->addChild(_root.get());
        _root->addChild(_game.get());
    }
    ~World() {
        // The listeners hold references to locals of playLevel that are declared after the world
        // and so are gone by now. They go first, before any step of the teardown could raise an
        // event that reaches them.
        _listener->removeEventListeners();
        _game->removeFromParent(true);
        _context.reset();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    bool loaded() const { return _loaded; }
    hosts::HeadlessHost& host() { return _host; }
    engine::Stage& stage() { return *_stage; }
    engine::Sprite& root() { return *_root; }
    engine::Sprite& listener() { return *_listener; }
    fendle::Game& game() { return *_game; }

private:
    hosts::HeadlessHost _host;
    engine::Tweener _tweener;
    engine::Ref<engine::Stage> _stage = engine::make<engine::Stage>(STAGE_SIZE, STAGE_SIZE);
    engine::Ref<engine::Sprite> _root = engine::make<engine::Sprite>();
    std::shared_ptr<core::StorageManager> _store = std::make_shared<core::StorageManager>("");
    // Built from a reference to _store, so it has to stay declared after it: members are made in
    // the order of declaration and destroyed in reverse.
    core::StoreAccounts _accounts{*_store, [] { return true; }};
    std::unique_ptr<fendle::Context> _context;
    engine::Ref<fendle::Game> _game;
    engine::Ref<engine::Sprite> _listener = engine::make<engine::Sprite>();
    bool _loaded = false;
};

/// A chain drawn on the board, through the cells' centres, with one finger.
void drawChain(engine::Stage& stage, fendle::Board& board, const std::vector<Cell>& cells) {
    // The first cell puts the finger down, the others move it, and the last cell also lifts it at
    // the same point. Three cells make four inputs: Began, Moved, Moved, Ended. A single cell
    // gives Began and Ended; no cells give no input, so a caller must not count that as a move.
    for (std::size_t index = 0; index < cells.size(); ++index) {
        const engine::Point centre = cellCentre(board, cells[index]);
        const auto phase =
            index == 0 ? engine::PointerInput::Phase::Began : engine::PointerInput::Phase::Moved;
        stage.pointer({.id = 1, .phase = phase, .position = centre});
        if (index + 1 == cells.size()) {
            stage.pointer(
                {.id = 1, .phase = engine::PointerInput::Phase::Ended, .position = centre});
        }
    }
}

/// What the game model counts and the board does not show, or empty when they agree.
std::string miscounted(const GameModel& model, fendle::Game& game) {
    // The game must have its board by now; playLevel makes sure of that before its first check.
    fendle::Board& board = *game.board();
    const std::string& mode = model.mode();
    const auto differs = [](std::string_view what, int counted, int standing) {
        return "the game counts " + std::to_string(counted) + " " + std::string(what) + " where " +
               std::to_string(standing) + " stand";
    };
    // Cages and bosses are compared only in the mode that has them as its goal. In any other mode
    // they may stand on the board without the model's count having to match.
    if (const int cages = Goal::cagesStanding(board);
        mode == GameModel::CAPTURED_MODE && cages != model.capturedLeft()) {
        return differs("cages", model.capturedLeft(), cages);
    }
    if (const int bosses = Goal::bossesStanding(board);
        mode == GameModel::BOSS_MODE && bosses != model.bossesLeft()) {
        return differs("bosses", model.bossesLeft(), bosses);
    }
    // Jelly is checked in whatever mode has a jelly layer. Cells are counted, not layers: a cell
    // with two layers adds 1, so the count falls only when the last layer of a cell is gone.
    if (const fendle::JellyLayer* jelly = game.jellyLayer(); jelly != nullptr) {
        int left = 0;
        for (int row = 0; row < board.rows(); ++row) {
            for (int column = 0; column < board.columns(); ++column) {
                left += jelly->layersAt(row, column) > 0 ? 1 : 0;
            }
        }
        if (left != model.jellyLeft()) {
            return differs("jelly cells", model.jellyLeft(), left);
        }
    }
    return {};
}

} // namespace

/// A chain that the board's own search finds, where the bot's finds none: any piece of a colour
/// that the player may move can begin one.
std::vector<Cell> boardsChain(fendle::Board& board) {
    // Takes the first set of three or more in row order, not the longest: this is the fallback for
    // keeping the level going, not for playing it well. Empty squares, pieces that cannot be moved
    // and colours outside 1 to BURNED_COLOR are passed over as starting points.
    for (int row = 0; row < board.rows(); ++row) {
        for (int column = 0; column < board.columns(); ++column) {
            fendle::Gem* gem = fendle::Board::at(board.settledGemsMatrix(), row, column);
            if (gem == nullptr || !gem->isMovable() || gem->color() < 1 ||
                gem->color() > fendle::Gem::BURNED_COLOR) {
                continue;
            }
            const fendle::GemList found = board.buildGemsSet({gem}, 3);
            if (found.size() >= 3) {
                std::vector<Cell> cells;
                for (const engine::Ref<fendle::Gem>& each : found) {
                    cells.push_back({each->row(), each->column()});
                }
                return cells;
            }
        }
    }
    return {};
}

namespace {

/// Whether a piece stands next to the cell, diagonals counted.
bool besides(const fendle::Gem& gem, int row, int column) {
    // The cell itself counts too. For the cell 4,4 any piece in rows 3 to 5 and columns 3 to 5
    // passes, while one at 5,6 is two columns off and does not.
    return std::abs(gem.row() - row) <= 1 && std::abs(gem.column() - column) <= 1;
}

} // namespace

/// The chain a player would draw for the level's goal: a run of the next combo's colour as long
/// as the combo; the longest run of a colour that a task still needs; the longest chain from a
/// cell with jelly, beside a boss or a cage, or under a collectable; else the longest chain.
std::vector<Cell> goalChain(const GameModel& model, fendle::Game& game) {
    constexpr std::size_t LONGEST = 7;
    fendle::Board& board = *game.board();
    if (const fendle::ComboVO* combo = model.currentCombo(); combo != nullptr) {
        // A negative amount becomes 0 before the cast, since as an unsigned number it would turn
        // into a huge length that no chain could reach.
        const auto amount = static_cast<std::size_t>(std::max(combo->amount, 0));
        // The length asked for grows with the combo when it is above LONGEST: an amount of 9 asks
        // for 9, an amount of 4 still asks for 7. A chain shorter than the amount is dropped, and
        // the choice goes on to the tasks.
        std::vector<Cell> chain =
            findChain(board, std::max(LONGEST, amount),
                      [combo](const fendle::Gem& gem) { return gem.color() == combo->color; });
        if (chain.size() >= amount) {
            return chain;
        }
    }
    std::vector<Cell> best;
    for (const fendle::TaskVO& task : model.tasks()) {
        if (task.taskType == fendle::TaskVO::COLOR_TASK && task.achieved < task.amount) {
            const int color = task.target.asInt();
            std::vector<Cell> chain = findChain(
                board, LONGEST, [color](const fendle::Gem& gem) { return gem.color() == color; });
            // Only a strictly longer chain replaces the best so far, so between two tasks with
            // chains of equal length the one listed first wins. Finished tasks never get here, as
            // their colour no longer helps.
            best = chain.size() > best.size() ? chain : best;
        }
    }
    // The cells that the goal wants a chain to begin on, or beside.
    std::vector<Cell> on;
    std::vector<Cell> beside;
    // Null for a level without jelly, hence the test before each look at its layers.
    const fendle::JellyLayer* jelly = game.jellyLayer();
    for (int row = 0; row < board.rows(); ++row) {
        for (int column = 0; column < board.columns(); ++column) {
            const fendle::Gem* gem = fendle::Board::at(board.settledGemsMatrix(), row, column);
            if (jelly != nullptr && jelly->layersAt(row, column) > 0) {
                on.push_back({row, column});
            }
            // A boss draws chains to its side in every mode, a captured piece only where freeing
            // the captured is the goal.
            if (gem != nullptr &&
                (gem->type() == fendle::Boss::BOSS_TYPE ||
                 (gem->isCaptured() && model.mode() == GameModel::CAPTURED_MODE))) {
                beside.push_back({row, column});
            }
            if (gem != nullptr && gem->type() == "collectable1") {
                // All the cells under the collectable in its column are wanted, not just the next
                // one. On a board of 8 rows, one at row 2 adds rows 3 to 7 of that column; one on
                // the bottom row adds nothing.
                for (int below = row + 1; below < board.rows(); ++below) {
                    on.push_back({below, column});
                }
            }
        }
    }
    // Skipped when a task already gave a chain, so colour tasks come before jelly, bosses, cages
    // and collectables. If no chain fits the wanted cells either, best stays empty and the last
    // line searches without a condition.
    if (best.empty() && (!on.empty() || !beside.empty())) {
        best = findChain(board, LONGEST, [&on, &beside](const fendle::Gem& gem) {
            return std::any_of(on.begin(), on.end(),
                               [&gem](Cell cell) {
                                   return gem.row() == cell.row && gem.column() == cell.column;
                               }) ||
                   std::any_of(beside.begin(), beside.end(),
                               [&gem](Cell cell) { return besides(gem, cell.row, cell.column); });
        });
    }
    return best.empty() ? findChain(board, LONGEST) : best;
}

// A fault outweighs a successful ending. playLevel relies on this when it finds a goal unmet after
// a win: setting the fault is enough to make the play count as not won, here and, after the record
// is read back, in playLevels.
bool LevelPlay::won() const {
    return fault.empty() && ending == GameModel::END_SUCCESS;
}

// Plays one level from its start to its ending and gives back the result, or a fault that says
// what went wrong and after which move. The seed goes to the host, and time passes only through
// the host's steps, so moveSeconds is game time and not time on the clock.
LevelPlay playLevel(const engine::Value& gameData, int level, std::uint64_t seed,
                    double moveSeconds) {
    LevelPlay play;
    {
        World world(gameData, seed);
        // The model, the level data and the board all belong to this world; none of them may be
        // used after the block ends, which is why the results are copied into play.
        GameModel& model = fendle::Context::gameModel();
        const fendle::LevelVO* data = fendle::Context::levelsModel().getLevel(level);
        if (!world.loaded() || data == nullptr) {
            play.fault = "the game data holds no level " + std::to_string(level);
            return play;
        }
        // Set by the listeners below while the host steps or the model is called, and read by the
        // main loop between steps. The listeners are in place before startGame, so that no event
        // of the start is missed.
        bool ended = false;
        bool ending = false;
        std::string alert;
        world.listener().listen(fendle::Context::dispatcher(), fendle::GameEvent::END_GAME,
                                [&ended] { ended = true; });
        world.listener().listen(fendle::Context::dispatcher(),
                                fendle::GameEvent::END_GAME_INITIATED, [&play, &model, &ending] {
                                    // Taken as the ending begins, before the moves left go off, so
                                    // that it can be told apart from the final score.
                                    play.endingScore = model.score();
                                    ending = true;
                                });
        for (const auto& type : {fendle::OpenAlertEvent::OUT_OF_MOVES_ALERT,
                                 fendle::OpenAlertEvent::NO_POSSIBLE_MOVES_ALERT,
                                 fendle::OpenAlertEvent::MOVES_BLOW_ALERT,
                                 fendle::OpenAlertEvent::GINGERBREAD_ALERT}) {
            // The closure takes its own name, because type refers to a list that ends with the
            // loop.
            world.listener().listen(fendle::Context::dispatcher(), type,
                                    [&alert, name = type.name] { alert = name; });
        }
        model.startGame(level, {});
        bool introduced = false;
        world.game().playIntro([&introduced] { introduced = true; });
        // The longest wait for one move, in frames, with any fraction cut off. The intro gets the
        // same allowance.
        const auto frames = static_cast<int>(moveSeconds * hosts::HeadlessHost::FRAMES_PER_SECOND);
        for (int frame = 0; frame < frames && !introduced; ++frame) {
            world.host().step();
        }
        fendle::Board* board = world.game().board();
        if (!introduced || board == nullptr) {
            play.fault = "the level never began";
            return play;
        }
        // The intro's callback only sets a flag, so the board is unlocked here, and board and
        // model are both told that play has begun, before the first chain is drawn.
        board->setLocked(false);
        board->setPlaying(true);
        model.setPlaying(true);
        const int levelMoves = data->moves;
        // The starting point for the rule checked at every rest: moves left never rise and the
        // score never falls.
        int lastMoves = model.movesLeft();
        int lastScore = 0;
        const auto atRest = [board] {
            // A paused board waits for an alert that is on its way.
            return !board->paused() && boardAtRest(*board);
        };
        while (!ended && play.fault.empty()) {
            // Wait for the board, an alert or the end, at most one move's time.
            // The moves left of a won level all go off before it ends: that takes its time.
            int waited = 0;
            // Asked anew at each frame, since the ending can begin in the middle of a wait. With
            // 600 frames a move, the limit then goes from 600 to 12000.
            const auto most = [&] { return ending ? frames * ENDING_MOVES : frames; };
            while (!ended && alert.empty() && !atRest() && waited < most()) {
                world.host().step();
                ++waited;
            }
            // The order of these tests matters. An end takes precedence over an alert, and an
            // alert over the time limit, so an alert that comes on the very last frame is answered
            // and not reported as a board that never rested.
            if (ended) {
                break;
            }
            if (!alert.empty()) {
                const std::string_view ending = declined(alert);
                // Cleared before endGame, so that an alert raised during that call is kept for the
                // next round. The ending does not point into this string but to the constants in
                // declined.
                alert.clear();
                model.endGame(ending);
                continue;
            }
            if (waited >= most()) {
                play.fault = "the board never came to rest after move " +
                             std::to_string(play.moves) + ", board " + boardText(*board);
                break;
            }
            // From here on the board is at rest with no alert open, the only state in which its
            // cells and the model's counts can be compared.
            if (std::string broken = checkBoard(*board); !broken.empty()) {
                play.fault = broken + " after move " + std::to_string(play.moves);
                break;
            }
            if (std::string wrong = miscounted(model, world.game()); !wrong.empty()) {
                play.fault = wrong + " after move " + std::to_string(play.moves);
                break;
            }
            if (model.movesLeft() > lastMoves || model.score() < lastScore) {
                play.fault =
                    "the moves rose or the score fell after move " + std::to_string(play.moves);
                break;
            }
            lastMoves = model.movesLeft();
            lastScore = model.score();
            // One entry for each time the board comes to rest with its checks passed. The first is
            // the score before any move, so the list can be longer than the number of moves.
            play.scores.push_back(lastScore);
            std::vector<Cell> chain = goalChain(model, world.game());
            if (chain.empty()) {
                chain = boardsChain(*board);
            }
            // The board finds a board without a chain itself, and mends it or gives up in time.
            const std::string before = chain.empty() ? boardText(*board) : "";
            // With no chain at hand, time runs on until the board at rest reads differently from
            // before, and only then is the bot asked again. An alert, the end or one move's worth
            // of frames stops the wait.
            for (int frame = 0; chain.empty() && frame < frames && alert.empty() && !ended;
                 ++frame) {
                world.host().step();
                if (atRest() && boardText(*board) != before) {
                    chain = goalChain(model, world.game());
                }
            }
            // The head of the loop deals with both. Drawing now would put a chain on a board that
            // is waiting for an answer or is over.
            if (!alert.empty() || ended) {
                continue;
            }
            // The level's own moves are added to the limit: with 30 moves, the fault comes at the
            // first chain sought after more than 1030 have been drawn. The message carries the
            // board's state, as a worker's line is all that reaches the parent.
            if (chain.empty() || play.moves > MOST_MOVES + levelMoves) {
                std::string cells;
                for (const Cell& cell : chain) {
                    cells += " " + std::to_string(cell.row) + "," + std::to_string(cell.column);
                }
                play.fault = (chain.empty() ? "the bot finds no chain and the board waits"
                                            : "the level never ends: the chain" + cells) +
                             ", " + std::to_string(model.movesLeft()) + " moves left," +
                             (board->paused() ? " paused," : "") +
                             (board->turnEnded() ? " turn ended," : "") +
                             (board->endingInitiated() ? " ending," : "") + " board " +
                             boardText(*board);
                break;
            }
            drawChain(world.stage(), *board, chain);
            ++play.moves;
        }
        if (play.fault.empty()) {
            const fendle::LevelResult& result = model.levelResult();
            play.ending = result.ending;
            play.stars = result.stars;
            play.score = model.score();
            // Still 0 when no initiated ending was heard; the score at the last rest stands in for
            // it.
            if (play.endingScore == 0) {
                play.endingScore = lastScore;
            }
            // Tests the model against itself: an ending of success must come with its tasks done.
            if (play.won() && !model.checkTaskDone(false)) {
                play.fault = "the level was won with its goal unmet";
            }
        }
    }
    // Comes after the block, so that the world has already let go of its objects. A worker plays
    // many levels in one process, and what stayed behind would pile up from one to the next.
    engine::Object::freeUnreferenced();
    return play;
}

namespace {

/// The scores joined by ";".
std::string joined(const std::vector<int>& scores) {
    // The separator goes before each score but the first: 120 and 300 give "120;300", and no
    // scores give an empty string.
    std::string written;
    for (const int score : scores) {
        written += (written.empty() ? "" : ";") + std::to_string(score);
    }
    return written;
}

/// One play's outcome as a line from a worker: the task, the ending, the stars and the fault.
std::string recordOf(std::size_t task, const LevelPlay& play) {
    // A tab parts the fields and a newline ends the record, so neither may remain in the fault. It
    // comes last because it is the one field that may hold spaces or be empty.
    std::string fault = play.fault;
    std::replace(fault.begin(), fault.end(), '\n', ' ');
    std::replace(fault.begin(), fault.end(), '\t', ' ');
    const std::string scores = joined(play.scores);
    // An empty ending or list is written as "-". The reader skips over whitespace between fields,
    // so an empty one would vanish and shift all that follow it.
    return std::to_string(task) + "\t" + (play.ending.empty() ? "-" : play.ending) + "\t" +
           std::to_string(play.stars) + "\t" + std::to_string(play.moves) + "\t" +
           std::to_string(play.endingScore) + "\t" + std::to_string(play.score) + "\t" +
           (scores.empty() ? "-" : scores) + "\t" + fault + "\n";
}

struct Record {
    // Enough to find the level and the seed again, so neither is sent.
    std::size_t task = 0;
    LevelPlay play;
};

std::optional<Record> readRecord(const std::string& line) {
    std::istringstream fields(line);
    Record record;
    std::string ending;
    std::string scores;
    // Seven fields in the order in which recordOf writes them. A line that does not parse gives no
    // record; playLevels then passes over it, and the play shows up as one that never reported.
    if (!(fields >> record.task >> ending >> record.play.stars >> record.play.moves >>
          record.play.endingScore >> record.play.score >> scores)) {
        return std::nullopt;
    }
    record.play.ending = ending == "-" ? "" : ending;
    std::istringstream each(scores == "-" ? "" : scores);
    for (std::string score; std::getline(each, score, ';');) {
        record.play.scores.push_back(std::stoi(score));
    }
    // Drops the tab after the scores, so that the fault starts at its first letter; the rest of
    // the line is then taken whole, spaces included.
    fields.get();
    std::getline(fields, record.play.fault);
    return record;
}

/// A child process that plays every task from its first, stepping by the number of workers, and
/// writes a line for each to its pipe; it stops at its first fault.
struct Worker {
    // Both stay -1 when the worker could not be started. Later a pipe of -1 also marks one that
    // has been read to its end and closed.
    pid_t pid = -1;
    int pipe = -1;
    // Bytes read so far that do not yet make a whole line.
    std::string pending;
};

// Task numbers run through all plays of a level before the next level. From level 10 with 3 plays
// each, task 7 is level 10 + 7 / 3 = 12 with the seed raised by 7 % 3 = 1. With 4 workers, the one
// with first 3 plays tasks 3, 7, 11 and so on. The child gets the game data and the run through
// the fork, as its copy of the parent's memory.
Worker startWorker(const engine::Value& gameData, const LevelsRun& run, int first, int from,
                   std::size_t tasks, std::size_t step) {
    int ends[2];
    if (::pipe(ends) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        const auto plays = static_cast<std::size_t>(run.plays);
        for (std::size_t task = static_cast<std::size_t>(first); task < tasks; task += step) {
            const int level = from + static_cast<int>(task / plays);
            const LevelPlay play =
                playLevel(gameData, level, run.seed + task % plays, run.moveSeconds);
            const std::string line = recordOf(task, play);
            std::size_t written = 0;
            // A write to a pipe may take only part of the line, so the rest is sent until all is
            // out. An error ends the child with status 1, which the parent reports as a crash.
            while (written < line.size()) {
                const ssize_t wrote =
                    ::write(ends[1], line.data() + written, line.size() - written);
                if (wrote <= 0) {
                    ::_exit(1);
                }
                written += static_cast<std::size_t>(wrote);
            }
            // Stopping at a fault is still an orderly end with status 0, since the fault has
            // already gone out as a record.
            if (!play.fault.empty() && !run.keepGoing) {
                break;
            }
        }
        ::close(ends[1]);
        ::_exit(0);
    }
    ::close(ends[1]);
    // The parent's own writing end is closed by this point. Were it open, reading would never meet
    // the end of the pipe after the child exits, and children forked later would inherit it too.
    if (pid < 0) {
        ::close(ends[0]);
        return {};
    }
    return {.pid = pid, .pipe = ends[0]};
}

} // namespace

// Deals the tasks out, gathers the records and gives one tally for each level in order. Once
// outcome.fault is set the run is over and the tallies are incomplete; faults passed over under
// keepGoing are listed apart and do not stop it.
LevelsOutcome playLevels(const engine::Value& gameData, const LevelsRun& run,
                         std::ostream& progress) {
    LevelsOutcome outcome;
    const int last = run.to > 0 ? run.to : static_cast<int>(gameData["LEVELS"].size());
    // An empty range or no plays gives an empty outcome without a fault. Past this point there is
    // at least one task, so step below is at least 1 and the workers' loops move forward.
    if (run.from > last || run.plays <= 0) {
        return outcome;
    }
    const auto count = static_cast<std::size_t>(last - run.from + 1);
    const auto plays = static_cast<std::size_t>(run.plays);
    outcome.tallies.resize(count);
    for (std::size_t index = 0; index < count; ++index) {
        LevelTally& tally = outcome.tallies[index];
        tally.level = run.from + static_cast<int>(index);
        // Levels count from 1 and the data from 0, so level 1 is entry 0 and run.from has to be 1
        // or more.
        tally.mode = gameData["LEVELS"][static_cast<std::size_t>(tally.level - 1)][1].asText();
    }
    // Each worker is a process of its own: the game's services are one a process.
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    // Both the number of workers and the stride between one worker's tasks, which is what makes
    // each task fall to exactly one worker. It is capped by the tasks: 2 levels of 3 plays on 8
    // cores start 6 workers.
    const std::size_t step =
        std::min<std::size_t>(count * plays, run.workers > 0 ? run.workers : cores);
    std::vector<Worker> workers;
    for (std::size_t first = 0; first < step; ++first) {
        workers.push_back(
            startWorker(gameData, run, static_cast<int>(first), run.from, count * plays, step));
        // The fault set here keeps the reading loop from starting, and the workers that did start
        // are stopped and waited for further down.
        if (workers.back().pid < 0) {
            outcome.fault = LevelFault{run.from, run.seed, "no worker could be started"};
        }
    }
    // Counts down for each level. Its plays are spread over the workers, so the last to arrive may
    // belong to any of them, and levels may be done out of order.
    std::vector<int> playsLeft(count, run.plays);
    std::size_t levelsDone = 0;
    const auto take = [&](const Record& record) {
        const std::size_t index = record.task / plays;
        LevelTally& tally = outcome.tallies[index];
        // Under keepGoing the fault is noted and the play goes on to be tallied below, where won()
        // is false for it, so it counts as a loss.
        if (!record.play.fault.empty() && run.keepGoing) {
            outcome.passed.push_back(
                LevelFault{tally.level, run.seed + record.task % plays, record.play.fault});
        } else if (!record.play.fault.empty()) {
            // Records come in whatever order the workers finish. Of the faults read in the same
            // round the one of the lowest level is kept; on a tie the first stays.
            if (!outcome.fault || tally.level < outcome.fault->level) {
                outcome.fault =
                    LevelFault{tally.level, run.seed + record.task % plays, record.play.fault};
            }
            return;
        }
        const bool won = record.play.won();
        if (run.eachPlay != nullptr) {
            *run.eachPlay << tally.level << "," << run.seed + record.task % plays << ","
                          << record.play.ending << "," << record.play.stars << ","
                          << record.play.moves << "," << record.play.endingScore << ","
                          << record.play.score << "," << joined(record.play.scores) << "\n";
        }
        ++tally.plays;
        tally.wins += won ? 1 : 0;
        tally.threeStars += won && record.play.stars == 3 ? 1 : 0;
        tally.zeroStarWins += won && record.play.stars == 0 ? 1 : 0;
        // Reached by each play that is tallied, so a level is reported once, when its last play is
        // in.
        if (--playsLeft[index] == 0) {
            ++levelsDone;
            progress << "level " << tally.level << ": " << tally.wins << "/" << tally.plays
                     << " won (" << levelsDone << " of " << count << " levels)\n"
                     << std::flush;
        }
    };
    std::size_t open = 0;
    for (const Worker& worker : workers) {
        open += worker.pipe >= 0 ? 1 : 0;
    }
    while (open > 0 && !outcome.fault) {
        std::vector<pollfd> watched;
        watched.reserve(workers.size());
        for (const Worker& worker : workers) {
            // A closed pipe stays in the list as -1, which poll ignores and answers with no
            // events. That keeps the entries in step with the workers, so one index serves both.
            watched.push_back({.fd = worker.pipe, .events = POLLIN, .revents = 0});
        }
        // A wait cut short, as by a signal, leaves nothing to read, so it is simply begun again.
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            continue;
        }
        for (std::size_t index = 0; index < workers.size(); ++index) {
            Worker& worker = workers[index];
            if (worker.pipe < 0 || watched[index].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = ::read(worker.pipe, buffer, sizeof buffer);
            // Zero is the end of the pipe: the worker has exited. Whether it did so in good order
            // is asked after the loop.
            if (got <= 0) {
                ::close(worker.pipe);
                worker.pipe = -1;
                --open;
                continue;
            }
            worker.pending.append(buffer, static_cast<std::size_t>(got));
            // A read may end in the middle of a line or hold several. Each whole line is taken
            // out, and the remainder waits for the next read; what a dying worker left unfinished
            // is never parsed.
            for (auto end = worker.pending.find('\n'); end != std::string::npos;
                 end = worker.pending.find('\n')) {
                if (const auto record = readRecord(worker.pending.substr(0, end))) {
                    take(*record);
                }
                worker.pending.erase(0, end + 1);
            }
        }
    }
    // Each worker that was started is waited for, whatever the outcome, so that no finished child
    // is left unreaped.
    for (Worker& worker : workers) {
        if (worker.pid <= 0) {
            continue;
        }
        if (worker.pipe >= 0) {
            // The run is over at a fault: the others need not play on.
            ::kill(worker.pid, SIGTERM);
            ::close(worker.pipe);
        }
        int status = 0;
        ::waitpid(worker.pid, &status, 0);
        const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // Workers stopped by the signal above do not end in good order either, but then a fault is
        // already set and is not overwritten.
        if (!finished && !outcome.fault) {
            outcome.fault = LevelFault{run.from, run.seed, "a worker crashed"};
        }
    }
    // The last check on completeness: no crash was seen, yet a record is missing, as when a line
    // could not be read. Which play it was is not known, so the run's first seed is given.
    for (std::size_t index = 0; index < count && !outcome.fault; ++index) {
        if (playsLeft[index] > 0) {
            outcome.fault = LevelFault{outcome.tallies[index].level, run.seed,
                                       "some plays of the level never reported"};
        }
    }
    return outcome;
}

void writeTallies(const std::vector<LevelTally>& tallies, std::ostream& out) {
    out << "level,mode,plays,wins,three_stars,zero_star_wins\n";
    for (const LevelTally& tally : tallies) {
        out << tally.level << "," << tally.mode << "," << tally.plays << "," << tally.wins << ","
            << tally.threeStars << "," << tally.zeroStarWins << "\n";
    }
}

} // namespace playtest

namespace playtest {

// Returns 0 only for a run without any fault. A fault that ended the run is written to out in
// place of the table; with faults passed over, the table is written in full but the result is
// still 1.
int levelsCommand(const engine::Value& gameData, const LevelsRun& run, std::ostream& out,
                  std::ostream& progress) {
    const LevelsOutcome outcome = playLevels(gameData, run, progress);
    if (outcome.fault) {
        out << "broken: level " << outcome.fault->level << " seed " << outcome.fault->seed << ": "
            << outcome.fault->what << "\n";
        return 1;
    }
    // These go to progress, so that out holds nothing but the table.
    for (const LevelFault& fault : outcome.passed) {
        progress << "broken, counted as lost: level " << fault.level << " seed " << fault.seed
                 << ": " << fault.what << "\n";
    }
    writeTallies(outcome.tallies, out);
    return outcome.passed.empty() ? 0 : 1;
}

} // namespace playtest
