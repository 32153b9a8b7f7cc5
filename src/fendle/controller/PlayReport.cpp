/*
 * Builds a snapshot of the running game and hands it out as JSON text at a fixed interval. The
 * timer calls tell(), which takes the report from describe(), numbers it and passes it to the page
 * or to the storage. describe() walks the visible display tree once, gathering pop-ups, buttons
 * and map levels in one Found, then reads the models. The level and its board are added only while
 * the game screen is the current one, so a reader must expect reports without them.
 */
#include "fendle/controller/PlayReport.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <typeinfo>
#include <utility>

#include <cxxabi.h>

#include "core/managers/ScreensManager.h"
#include "core/ui/Button.h"
#include "core/ui/Panel.h"
#include "engine/data/Json.h"
#include "engine/host/Bytes.h"
#include "engine/host/Host.h"
#include "engine/scene/Stage.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/MapLevel.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/gems/Gem.h"
#include "fendle/view/screens/GameScreen.h"

namespace fendle {
namespace {

using engine::DisplayObject;
using engine::Value;

/// The class of the object, without its namespace.
std::string className(const DisplayObject& object) {
    // Through a reference to a polymorphic object typeid gives the object's real class, so a
    // subclass is told by its own name.
    const char* mangled = typeid(object).name();
    int status = 0;
    // The demangled text comes from malloc, so free has to release it. When demangling fails the
    // mangled name is used instead.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && readable ? readable.get() : mangled;
    // Keeps what follows the last "::", so "fendle::GameScreen" becomes "GameScreen".
    if (const std::size_t last = name.rfind("::"); last != std::string::npos) {
        name.erase(0, last + 2);
    }
    return name;
}

/// The object and all above it are shown, and fully so.
bool shownWhole(const DisplayObject& object) {
    // walk() already passes over hidden branches but not faded ones, so the alpha of each ancestor
    // matters here: a single parent at 0.5 is enough for false.
    for (const DisplayObject* at = &object; at != nullptr; at = at->parent()) {
        if (!at->visible() || at->alpha() < 1) {
            return false;
        }
    }
    return true;
}

/// A tap at the stage point would reach the object or something inside it.
bool reaches(const DisplayObject& object, engine::Point point) {
    // Climbs from the object that was hit, so a hit on a button's inner child counts for the
    // button. When nothing is hit the loop does not run and the answer is false.
    for (const DisplayObject* hit = Context::stage().hitTest(point); hit != nullptr;
         hit = hit->parent()) {
        if (hit == &object) {
            return true;
        }
    }
    return false;
}

Value box(const engine::Rectangle& bounds) {
    return Value::list({bounds.x, bounds.y, bounds.width, bounds.height});
}

/// The nearest object above that is the game's own and no button.
std::string ownerOf(const DisplayObject& object) {
    // Starts at the parent, so an object is not its own owner. Names are compared exactly: a
    // subclass of Sprite with a name of its own does count as an owner. When the root is passed
    // without a match the result is an empty string.
    for (const DisplayObject* at = object.parent(); at != nullptr; at = at->parent()) {
        std::string name = className(*at);
        if (name != "Sprite" && name != "DisplayObjectContainer" && name != "Button") {
            return name;
        }
    }
    return {};
}

// Filled by one walk() in tree order, a parent before its children.
struct Found {
    Value popUps = Value::list();
    Value buttons = Value::list();
    Value mapLevels = Value::list();
};

// Goes depth first; a hidden object ends its branch, so nothing below it is reported. A panel or a
// button does not end it, which is how the buttons inside a pop-up are found.
void walk(DisplayObject& object, Found& found) {
    if (!object.visible()) {
        return;
    }
    if (dynamic_cast<core::Panel*>(&object) != nullptr) {
        found.popUps.push(Value(className(object)));
    }
    if (auto* button = dynamic_cast<core::Button*>(&object)) {
        const engine::Rectangle bounds = button->getBounds(nullptr);
        // The centre is the one point tested for a tap: a box at 100, 40 that is 60 wide and 20
        // high is tried at 130, 50.
        const engine::Point centre{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
        // A button that has no area or is faded is left out. One that is covered or disabled stays
        // in the list, and "reached" and "enabled" tell the difference.
        if (bounds.width > 0 && bounds.height > 0 && shownWhole(*button)) {
            found.buttons.push(Value::object({{"name", button->name()},
                                              {"owner", ownerOf(*button)},
                                              {"label", button->label()},
                                              {"enabled", button->isEnabled()},
                                              {"reached", reaches(*button, centre)},
                                              {"box", box(bounds)}}));
        }
    }
    if (auto* level = dynamic_cast<MapLevel*>(&object)) {
        const engine::Rectangle bounds = level->getBounds(nullptr);
        const engine::Point centre{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
        found.mapLevels.push(Value::object({{"level", level->levelNo()},
                                            {"reached", reaches(*level, centre)},
                                            {"box", box(bounds)}}));
        // Ends the branch here, so the parts of a level button are not listed on their own.
        return;
    }
    if (auto* container = dynamic_cast<engine::DisplayObjectContainer*>(&object)) {
        for (int index = 0; index < container->numChildren(); ++index) {
            walk(*container->getChildAt(index), found);
        }
    }
}

// Null unless the game screen exists, is the current one and already holds a game. The pointer is
// borrowed: describe() uses it at once and does not keep it.
Board* boardInPlay() {
    const engine::Ref<core::Screen> screen =
        Context::screensManager().getScreen(GameApp::GAME_SCREEN);
    auto* game = dynamic_cast<GameScreen*>(screen.get());
    if (game == nullptr || Context::screensManager().currentScreen() != game || !game->game()) {
        return nullptr;
    }
    return game->game()->board();
}

/// What may start a chain; whatever a chain may go on to is told by the piece itself.
constexpr std::string_view STARTERS[] = {"gem",       "rainbow",   "magician",
                                         "movesBomb", "gingerman", "pancakeMaker"};

/// A piece at rest: its type and colour, whether a chain may begin on it, and the neighbours,
/// as steps of a row and a column, that a chain may go on to from it.
Value describeCell(const GemsMatrix& atRest, const Gem& gem) {
    // Each link is a row step and then a column step, so a match one row up and one column to the
    // right is [-1, 1].
    Value links = Value::list();
    for (int down = -1; down <= 1; ++down) {
        for (int right = -1; right <= 1; ++right) {
            const Gem* next = Board::at(atRest, gem.row() + down, gem.column() + right);
            // A neighbour counts only in the cell that its own row and column name, so a piece
            // held in several cells of the matrix is linked once at most.
            if (next != nullptr && next != &gem && next->row() == gem.row() + down &&
                next->column() == gem.column() + right && gem.isMatched(next)) {
                links.push(Value::list({down, right}));
            }
        }
    }
    // Being movable is needed in each case; beyond that an explosive piece may start whatever its
    // type, and another only if its type is listed.
    const bool starts =
        gem.isMovable() && (gem.isExplosive() || std::find(std::begin(STARTERS), std::end(STARTERS),
                                                           gem.type()) != std::end(STARTERS));
    return Value::object({{"type", gem.type()},
                          {"color", gem.color()},
                          {"starts", starts},
                          {"links", std::move(links)}});
}

/// The board as it stands: each cell's piece as its type and colour, and whether it is at rest
/// and waits for a move.
Value describeBoard(Board& board) {
    const GameModel& model = Context::gameModel();
    Value rows = Value::list();
    bool settled = true;
    const GemsMatrix& all = board.allGemsMatrix();
    const GemsMatrix& atRest = board.settledGemsMatrix();
    for (std::size_t row = 0; row < atRest.size() && row < all.size(); ++row) {
        Value cells = Value::list();
        for (std::size_t column = 0; column < atRest[row].size(); ++column) {
            const Gem* moving = column < all[row].size() ? all[row][column].get() : nullptr;
            const Gem* resting = atRest[row][column].get();
            // One cell where the two matrices differ makes the whole board unsettled, and later
            // cells cannot undo it. A cell empty in both counts as equal.
            settled = settled && moving == resting;
            // An empty cell is written as null and not skipped, so a piece's place in the list
            // stays its column.
            cells.push(resting == nullptr ? Value(nullptr) : describeCell(atRest, *resting));
        }
        rows.push(std::move(cells));
    }
    // One size is told, taken from the slot's x: a slot of 80 at a scale of 0.5 gives 40.
    const double cell = Gem::GEM_SLOT_SIZE.x * model.boardScale();
    // "waiting" needs all of its conditions at once; "flags" gives them one by one, so a reader
    // can see which of them holds the board back.
    return Value::object({
        {"origin", Value::list({model.boardPos().x, model.boardPos().y})},
        {"cell", cell},
        {"rows", std::move(rows)},
        {"waiting", settled && board.playing() && !board.locked() && !board.moving() &&
                        !board.endingInitiated()},
        {"flags", Value::object({{"settled", settled},
                                 {"playing", board.playing()},
                                 {"locked", board.locked()},
                                 {"moving", board.moving()},
                                 {"endingInitiated", board.endingInitiated()}})},
    });
}

} // namespace

PlayReport::PlayReport(std::string destination) : _destination(std::move(destination)) {
    // An interval of 0.2 makes five reports a second. The callback holds a bare this, so it must
    // not run once this object is gone.
    every(INTERVAL, [this] { tell(); });
}

Value PlayReport::describe() {
    // The models read below need the context and its user model. Until both are there the report
    // holds nothing but "starting".
    if (!Context::hasInstance() || !Context::container().has<UserModel>()) {
        return Value::object({{"starting", true}});
    }
    Found found;
    engine::Stage& stage = Context::stage();
    walk(stage, found);
    const UserModel& user = Context::userModel();
    const TutorialVO* step = Context::tutorialsModel().currentTutorial();
    Value report = Value::object({
        {"stage", Value::list({stage.stageWidth(), stage.stageHeight()})},
        {"screen", Context::screensManager().currentScreenName()},
        {"popUps", std::move(found.popUps)},
        {"tutorial", step != nullptr ? step->id : std::string()},
        {"buttons", std::move(found.buttons)},
        {"mapLevels", std::move(found.mapLevels)},
        {"player", Value::object({{"maxCompletedLevel", user.maxCompletedLevel()},
                                  {"nextLevel", user.nextLevel()},
                                  {"coins", user.coins()},
                                  {"lives", Context::livesModel().fullLives()}})},
    });
    if (Board* board = boardInPlay()) {
        const GameModel& game = Context::gameModel();
        report.set("level", Value::object({{"number", user.currentLevel()},
                                           {"movesLeft", game.movesLeft()},
                                           {"score", game.score()},
                                           {"board", describeBoard(*board)}}));
    }
    return report;
}

void PlayReport::tell() {
    Value report = describe();
    // The first report is number 1. The count rises before the text is made, so a report that
    // cannot be written as JSON leaves a gap in the numbers.
    report.set("count", ++_count);
    const engine::Result<std::string> text = engine::Json::write(report);
    if (!text) {
        return;
    }
    engine::Host& host = engine::Host::current();
    // The same destination is a function's name on a page and a storage name elsewhere. The result
    // of the storage write is dropped, as the next tick writes a new report anyway.
    if (host.page().isPresent()) {
        host.page().call(_destination, {text.value()});
    } else {
        // A name of the storage, written whole each time: a reader never sees half a report.
        (void)host.files().writeStored(_destination, engine::bytesOf(text.value()));
    }
}

} // namespace fendle
