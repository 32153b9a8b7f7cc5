/*
 * Plays a board by made-up touches in virtual time and reads it back as layout text. A Table is
 * either a bare board, ready once constructed, or a level in play with the game's models behind
 * it, which has no board until start() has brought the intro to its end. Touches go through the
 * stage's pointer input and move no time; the clock advances only in run(), which settle() repeats
 * frame by frame until boardAtRest() agrees. The context must stand before the board or level view
 * is made and until they are gone, so the order of members and of teardown matters.
 */
#include "playtest/Table.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/SoundsManager.h"
#include "core/service/ServerQueue.h"
#include "engine/data/Json.h"
#include "fendle/events/GameEvent.h"
#include "fendle/events/HelperEvent.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/ModelCalls.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/game/BoardUtils.h"
#include "fendle/view/game/Serializer.h"
#include "fendle/view/game/gems/Boss.h"

namespace playtest {

using fendle::Board;
using fendle::Gem;

namespace {

// The longest step of virtual time between two frames, about 30 frames a second.
constexpr std::int64_t FRAME_MS = 33;
constexpr double STAGE_SIZE = 1000;

/// The settings of a level in play that are the game's, not the level's.
constexpr std::string_view IN_PLAY_CONFIG = R"({
    "STARS_PRIZE": [10, 25, 50], "FREE_LIFE_TIME": 600, "MAX_LIVES_SLOTS": 8,
    "ZONE_UNLOCK_LEVELS": [], "RATE_PANEL_LEVELS": [], "LIKE_PANEL_LEVELS": 0,
    "MIN_LEVEL_FOR_BONUS_GEMS": 1, "HINT_INTERVAL": 5})";
constexpr std::string_view IN_PLAY_SCORING = R"({
    "match": [10, 20, 30, 40, 50, 60, 80, 100], "bonusGemCounters": [6, 9, 12],
    "movesToStripe": 150, "killBoss": 2000, "removeCaptured": 200})";
/// Every booster, and the rescues of an alert, free and in stock.
constexpr std::string_view IN_PLAY_HELPERS = R"([
    ["smash", "fixed", 0, "coins", false, 1, {}, null, 1],
    ["detonator", "fixed", 0, "coins", false, 1, {}, null, 1],
    ["wand", "fixed", 0, "coins", false, 1, {}, null, 1],
    ["switch", "fixed", 0, "coins", false, 1, {}, null, 1],
    ["extraMoves", "fixed", 0, "coins", false, 1, {"extraMoves": 5}, null, 1],
    ["neutralizeBomb", "fixed", 0, "coins", false, 1, {}, null, 1],
    ["neutralizeGingerbread", "fixed", 0, "coins", false, 1, {}, null, 1]])";

// Text that cannot be read gives an empty Value and no report, so a slip in the constants above
// shows only in how the level plays.
engine::Value json(std::string_view text) {
    auto read = engine::Json::read(text);
    return read ? *read : engine::Value();
}

/// Reports go nowhere: the bot is nobody.
class SilentCalls : public fendle::ModelCalls {
public:
    void addStatsEvent(const std::string& /*type*/, engine::Value /*data*/) override {}
    void sendStatsEvents() override {}
    void funnel(const std::string& /*step*/) override {}
    // Stays false whatever setIsBuyer is given.
    bool isBuyer() const override { return false; }
    void setIsBuyer(bool /*isBuyer*/) override {}
    // The one answer with memory: it gives back the number last set, 0 before that.
    int movesLeftAtEnding() const override { return _movesAtEnding; }
    void setMovesLeftAtEnding(int moves) override { _movesAtEnding = moves; }
    bool hasLiked() const override { return false; }
    void shareHighscore(const std::string& /*userId*/, int /*score*/) override {}
    void deleteApprequests(const std::vector<std::string>& /*requestIds*/) override {}
    void sendGifts(const std::string& /*gift*/,
                   const std::vector<std::string>& /*friendIds*/) override {}

private:
    int _movesAtEnding = 0;
};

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

// The parts come in a fixed order: type, ice, capture, colour, matches left. An iced row bomb of
// colour 2 is "_*2", and a floating captured gem of colour 3 with two matches left is "@3:2". A
// type that is not in the table adds nothing, so a plain gem is its colour digit alone. Both
// blockers are written "=", so the text does not tell them apart.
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
    // A pancake maker shows its count even when it is not captured, as in "P:3".
    if (gem.isCaptured() || gem.type() == "pancakeMaker") {
        code += ":" + std::to_string(gem.matchesLeft());
    }
    return code;
}

} // namespace

fendle::LevelVO withLayout(fendle::LevelVO level, std::string_view layout) {
    auto read = fendle::Serializer::deserializeLayout(layout);
    // A failed read is not reported here; the caller has to look for a layout without rows, as the
    // trace command does.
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
    // Every test must pass, since a board can stand still while a drop, a refill or a later step
    // is still to come. The matrix comparison comes last and runs only when all the others hold.
    // The cast is there to call settledGemsMatrix on a const board.
    return !board.moving() && !board.helperUsed() && !board.isDropPending() && !board.locked() &&
           board.removingGems().empty() && board.fillPending() == 0 && board.pendingSteps() == 0 &&
           fendle::BoardUtils::compareGemsMatrix(const_cast<Board&>(board).settledGemsMatrix());
}

engine::Point cellCentre(const Board& board, Cell cell) {
    // Columns run along x and rows along y, the reverse of the order in Cell: row 2, column 3 lies
    // 3.5 slots across and 2.5 down, before the board's own place on the stage is added.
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
            // A boss fills several cells with the same object, and only its top left cell gets the
            // code: one of two by two cells reads "A O,O O". In the first row and column the
            // neighbours are asked for at index -1, which Board::at has to accept.
            const bool bossRest = gem != nullptr && gem->type() == fendle::Boss::BOSS_TYPE &&
                                  (before == gem || up == gem);
            // The hole is tested first, so a cell that does not exist is "-" whatever the matrix
            // holds there.
            written += !layout[row][column].exists() ? "-"
                       : gem == nullptr || bossRest  ? "O"
                                                     : codeOf(*gem);
        }
    }
    return written;
}

// The context gets no models here. It is declared ahead of _board, so it already stands when the
// board is made.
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
    // Set even when the layout could not be read; the board then has no rows.
    _loaded = true;
}

// addModels is called back through _context and uses _store and _accounts, so these must stay
// declared before it. _scoringBefore copies the scoring table here, ahead of the body that
// replaces it.
Table::Table(const InPlay& level, std::uint64_t seed)
    : _host(std::make_unique<hosts::HeadlessHost>(hosts::HeadlessHost::Options{.seed = seed})),
      _random(seed),
      _stage(engine::make<engine::Stage>(STAGE_SIZE, STAGE_SIZE)),
      _root(engine::make<engine::Sprite>()),
      _store(std::make_shared<core::StorageManager>("")),
      _accounts(std::make_unique<core::StoreAccounts>(*_store, [] { return true; })),
      _context(*_root, [this](fendle::Context::Container& container) { addModels(container); }),
      _scoringBefore(fendle::GameModel::SCORING),
      _listener(engine::make<engine::Sprite>()) {
    fendle::Context::registerConfig(json(IN_PLAY_CONFIG));
    fendle::GameModel::SCORING = json(IN_PLAY_SCORING);
    // A refused row ends the set-up with `loaded` false and no level view, and start() then
    // returns false.
    if (!fendle::Context::levelsModel().loadLevels(engine::Value::list({level.row})).isOk()) {
        return;
    }
    _loaded = true;
    fendle::Context::userModel().loadUserData(engine::Value::object());
    fendle::Context::livesModel().loadLives(engine::Value());
    fendle::Context::helpersModel().loadHelpers(json(IN_PLAY_HELPERS));
    // The moves bought come as the moves bar adds them.
    _listener->listen(
        fendle::Context::dispatcher(), fendle::HelperEvent::EXECUTE_HELPER,
        [](const fendle::HelperEvent& event) {
            if (event.helper != fendle::HelpersModel::EXTRA_MOVES) {
                return;
            }
            // The result is used without a null check, so the extraMoves row must stay in
            // IN_PLAY_HELPERS. Its 5 moves are added to those left: 3 become 8.
            const fendle::HelperVO* bought =
                fendle::Context::helpersModel().getHelper(event.helper);
            fendle::GameModel& model = fendle::Context::gameModel();
            model.setMovesLeft(model.movesLeft() + bought->params["extraMoves"].asInt());
        });
    // Made only after the models have their data. _board is still null here, so touches, text()
    // and settle() have to wait until start() has returned true.
    _game = engine::make<fendle::Game>();
    _stage->addChild(_root.get());
    _root->addChild(_game.get());
}

bool Table::start() {
    // Refuses a board on its own, which has no level view, and a level that has already started.
    if (_game == nullptr || _board != nullptr) {
        return false;
    }
    fendle::GameModel& model = fendle::Context::gameModel();
    model.startGame(1, {});
    // The board comes in with the level's intro, and takes touches once it is over.
    bool introduced = false;
    _game->playIntro([&introduced] { introduced = true; });
    constexpr double MOST_INTRO_SECONDS = 10;
    // The limit is in virtual seconds: about a hundred steps of a tenth each, cut short as soon as
    // the intro reports its end.
    for (double passed = 0; !introduced && passed < MOST_INTRO_SECONDS; passed += 0.1) {
        run(0.1);
    }
    _board = introduced ? _game->board() : nullptr;
    if (_board == nullptr) {
        return false;
    }
    // The board is opened and the model set playing before GAME_STARTED goes out, so its listeners
    // find both ready.
    _board->setLocked(false);
    _board->setPlaying(true);
    model.setPlaying(true);
    fendle::Context::dispatcher()->dispatch(fendle::GameEvent::GAME_STARTED);
    return true;
}

void Table::addModels(fendle::Context::Container& container) {
    container.add<core::AssetsManager>(std::make_shared<core::AssetsManager>());
    // The same store that _accounts was built on, so the managers and the server queue work on one
    // set of data.
    container.add<core::StorageManager>(_store);
    container.add<core::SoundsManager>(std::make_shared<core::SoundsManager>());
    container.add<core::LangManager>(std::make_shared<core::LangManager>());
    container.add<core::ServerQueue>(std::make_shared<core::ServerQueue>(*_accounts));
    // Registered under the base type, so that code asking for ModelCalls gets the silent one.
    container.add<fendle::ModelCalls>(std::make_shared<SilentCalls>());
    container.add<fendle::UserModel>(std::make_shared<fendle::UserModel>());
    container.add<fendle::FriendsModel>(std::make_shared<fendle::FriendsModel>());
    container.add<fendle::HelpersModel>(std::make_shared<fendle::HelpersModel>());
    container.add<fendle::LivesModel>(std::make_shared<fendle::LivesModel>());
    container.add<fendle::LevelsModel>(std::make_shared<fendle::LevelsModel>());
    container.add<fendle::GameModel>(std::make_shared<fendle::GameModel>());
}

Table::~Table() {
    // Listeners go first, so that nothing sent during the teardown reaches a function whose
    // captures may be gone.
    _listener->removeEventListeners();
    if (_game != nullptr) {
        // The view leaves the tree while _context still stands. _stage and _root are declared
        // before the context and so outlive it, and must not keep the view or board that long. In
        // a level in play the board came from the view, so only the view is removed.
        _game->removeFromParent(true);
        _game = nullptr;
        _board = nullptr;
        fendle::GameModel::SCORING = _scoringBefore;
    } else if (_board != nullptr) {
        _board->removeFromParent(true);
        _board = nullptr;
    }
}

void Table::touch(engine::PointerInput::Phase phase, Cell cell) {
    // Every phase carries the same id, so press, drag and release read as one finger.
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

// The whole chain happens at one moment of virtual time, and what follows from it plays out in a
// later run() or settle(). Cells A, B, C give a press on A, drags to B and C and a release on C; a
// single cell is a plain tap.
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
        // The last step is cut to land exactly on the end: from 0, run(0.1) draws frames at 33,
        // 66, 99 and 100 ms. Less than a millisecond draws none.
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
        // A frame passes before the first look, so a touch just made can take effect before the
        // board is judged. With no time given the answer is false, even for a board at rest.
        run(static_cast<double>(FRAME_MS) / 1000);
        if (atRest()) {
            return true;
        }
    }
    return false;
}

void Table::onScore(std::function<void(std::string_view, const fendle::ScoreEvent&)> heard) {
    // All the listeners share one function object, so any state it keeps is common to every event
    // type. They stay until the table is destroyed, so whatever the function captures by reference
    // must live as long; a second call adds a second hearer beside the first.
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
