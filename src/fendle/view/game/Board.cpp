/*
 * Sets a level's board up and tears it down, and gives the rest of the class its basic tools:
 * bounds-checked access to the cells, the change of mode, the touch target and the upkeep of the
 * piece lists. Creation publishes the board through BoardUtils, generates the pieces, makes the
 * chain helpers and then starts listening. From there the events of pieces and touches drive the
 * play. Disposal undoes this, with the matrices and lists emptied last.
 */
#include "fendle/view/game/Board.h"

#include <algorithm>

#include "core/ui/CustomCursor.h"
#include "fendle/Context.h"
#include "fendle/events/GameEvent.h"
#include "fendle/view/game/BoardModels.h"
#include "fendle/view/game/BoardUtils.h"
#include "fendle/view/game/SelectionController.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr engine::Point BOOSTER_CURSOR_OFFSET{-10, -10};

} // namespace

Board::Board(const LevelVO& level) : _levelVO(level), _levelData(level.layout) {}

// Defined here because the header only declares SelectionController, and destroying the pointer to
// it needs the whole type.
Board::~Board() = default;

void Board::onCreate() {
    // Published before the BoardUtils calls that follow, which are not handed a board.
    BoardUtils::board = this;
    _effects = std::make_unique<BoardEffects>(this);
    _allGemsMatrix = BoardUtils::createGemsMatrix();
    if (_levelVO.mode == "collect") {
        createCollectablesPool();
    }
    // With no delay the pieces are generated right here, while the selection controller and the
    // outline are still null, so that path must not reach for either. The effects already exist.
    if (INITIAL_DELAY == 0) {
        generateGems();
    } else {
        after(INITIAL_DELAY, [this] { generateGems(); });
    }
    _selectionCtr = std::make_unique<SelectionController>(
        _levelData, _allGemsMatrix, _levelVO.mode,
        _levelVO.number >= BoardModels::minLevelForBonusGems(), BoardModels::bonusGemCounters());
    _outline = engine::make<SelectionOutline>(this);
    setupListeners();
    startHint();
}

void Board::generateGems() {
    applyLayout();
    // Taken after the layout is applied, so that the board starts with its pieces already counted
    // as resting.
    _settledGemsMatrix = BoardUtils::cloneGemsMatrix();
    _locked = true;
    checkReshuffle(true);
}

void Board::setupListeners() {
    // The events of pieces are dereferenced unchecked, so whoever raises one of these must set its
    // gem.
    listen(this, BoardEvent::GEM_SETTLED,
           [this](const BoardEvent& event) { onGemSettled(*event.gem); });
    listen(this, BoardEvent::GEM_POP, [this](const BoardEvent& event) { onGemPopped(*event.gem); });
    listen(this, BoardEvent::BOSS_POP,
           [this](const BoardEvent& event) { onBossPopped(*event.gem); });
    listen(this, BoardEvent::GEM_EXPLODE, [this] { onGemExploded(); });
    listen(this, BoardEvent::STABLE_BOARD, [this] { onStableBoard(); });
    // Without an application context the board still runs on its own events and touches.
    if (Context::hasInstance()) {
        engine::EventDispatcher* app = Context::dispatcher();
        listen(app, GameEvent::GAME_STARTED, [this] { offerDetonator(); });
        listen(app, BoardEvent::BLOCKER_TOUCH, [this] { onTouchBlocker(); });
        if (_levelVO.number == 1) {
            listen(app, TutorialEvent::SELECT_GEM_TUTORIAL,
                   [this](const TutorialEvent& event) { onSelectGemForTutorial(event); });
        }
    }
    listen(this, engine::TouchEvent::TOUCH,
           [this](const engine::TouchEvent& event) { onTouchGem(event); });
}

int Board::columns() const {
    // A disposed board has an empty layout, where reading the front row would be undefined.
    return _levelData.empty() ? 0 : static_cast<int>(_levelData.front().size());
}

Gem* Board::at(const GemsMatrix& matrix, int row, int column) {
    // Each row is measured by itself, as rows may differ in length; the row must be checked before
    // it is used as an index.
    if (row < 0 || column < 0 || row >= static_cast<int>(matrix.size()) ||
        column >= static_cast<int>(matrix[row].size())) {
        return nullptr;
    }
    return matrix[row][column].get();
}

void Board::place(GemsMatrix& matrix, int row, int column, engine::Ref<Gem> gem) {
    if (row < 0 || column < 0 || row >= static_cast<int>(matrix.size())) {
        return;
    }
    std::vector<engine::Ref<Gem>>& cells = matrix[row];
    // Only columns grow, not rows. Writing a piece at column 5 of a row of 3 makes it 6 long, with
    // nulls at 3 and 4. A null past the end needs no growth, since `at` reads null there anyway.
    if (column >= static_cast<int>(cells.size())) {
        if (gem == nullptr) {
            return;
        }
        cells.resize(static_cast<std::size_t>(column) + 1);
    }
    cells[column] = std::move(gem);
}

bool Board::existsAt(int row, int column) const {
    return row >= 0 && column >= 0 && row < rows() &&
           column < static_cast<int>(_levelData[row].size()) && _levelData[row][column].exists();
}

// Asking for the current mode changes nothing. Entering a booster mode drops the chain being drawn
// and restarts the hint; going back to normal clears the active helper and leaves the board
// without a custom cursor. A booster mode needs the selection controller, so it can be set only
// after creation.
void Board::setMode(std::string_view mode) {
    if (mode == _mode) {
        return;
    }
    // A booster armed over the swap takes its place: the swap's pick is put down with it.
    if (_mode == SWITCH_MODE && _selectedGem != nullptr) {
        _selectedGem->setSelected(false);
        _selectedGem = nullptr;
    }
    _mode = mode;
    core::CustomCursor::removeCustomCursor(this);
    if (mode != NORMAL_MODE) {
        _selectionMode = SELECTION_MODE_MOVED;
        _selectionCtr->reset();
        startHint();
    }
    if (mode == NORMAL_MODE) {
        BoardModels::clearActiveHelper();
        return;
    }
    const std::string cursor = "cursors/" + std::string(mode);
    // Without cursor art the mode still holds; only the picture is missing.
    if (engine::Texture texture = GemArt::texture(cursor)) {
        const engine::Point offset = mode == SWITCH_MODE ? engine::Point{} : BOOSTER_CURSOR_OFFSET;
        _cursor = engine::make<engine::Image>(texture);
        core::CustomCursor::setCustomCursor(this, _cursor.get(), offset);
    }
}

engine::DisplayObject* Board::hitTest(engine::Point local) {
    if (!visible() || !touchable()) {
        return nullptr;
    }
    // The grid answers too, so that a board drawn without art plays the same.
    const engine::Rectangle grid{0, 0, columns() * Gem::GEM_SLOT_SIZE.x,
                                 rows() * Gem::GEM_SLOT_SIZE.y};
    // A hit does not prove that there is a cell: gaps in the board's shape lie inside the grid and
    // answer too.
    return grid.contains(local) || getBounds(this).contains(local) ? this : nullptr;
}

// The caller need not know the piece's kind; a piece in none of the lists changes nothing. A new
// list of active pieces has to be added both here and in `onDispose`.
void Board::forgetActive(const Gem* gem) {
    for (GemList* list : {&_carousels, &_burners, &_bombers, &_floatingGems, &_muffinGens,
                          &_gingerbreads, &_ghosts, &_magicians, &_movesBombs, &_stoneMakers}) {
        std::erase_if(*list, [gem](const engine::Ref<Gem>& listed) { return listed == gem; });
    }
}

bool Board::isRemoving(const Gem* gem) const {
    return std::any_of(_removingGems.begin(), _removingGems.end(),
                       [gem](const engine::Ref<Gem>& listed) { return listed == gem; });
}

// `afterPending` re-arms the check for rest only while this queue is empty, so a piece that will
// not pop must be taken out of it.
void Board::forget(const Gem* gem) {
    std::erase_if(_removingGems, [gem](const engine::Ref<Gem>& listed) { return listed == gem; });
}

void Board::onDispose() {
    // Set first: a pending step that still runs tests it before it re-arms the check timer.
    _disposed = true;
    // Another board may have taken the pointer already, and then it is left alone.
    if (BoardUtils::board == this) {
        BoardUtils::board = nullptr;
    }
    core::CustomCursor::removeCustomCursor(this);
    _hintTimer.stop();
    _checkTimer.stop();
    _dropTimer.stop();
    _selectedGem = nullptr;
    _hintedGems.clear();
    // The parts made in `onCreate` are tested for null, so a board that was never fully created
    // can be disposed of too.
    if (_selectionCtr != nullptr) {
        _selectionCtr->dispose();
    }
    removeBonusGhosts();
    if (_effects != nullptr) {
        _effects->dispose();
    }
    // Drawn or not, the outline goes with its board.
    if (_outline != nullptr) {
        _outline->dispose();
    }
    // A piece that flies off over the level view is not the board's child, yet goes with it.
    for (const GemsMatrix* matrix : {&_allGemsMatrix, &_settledGemsMatrix}) {
        for (const auto& row : *matrix) {
            for (const engine::Ref<Gem>& gem : row) {
                if (gem != nullptr && gem->parent() != this) {
                    gem->dispose();
                }
            }
        }
    }
    Sprite::onDispose();
    // An empty layout marks the board as gone: `rows()` and `columns()` give 0 and `existsAt` is
    // false for any cell.
    _levelData.clear();
    _allGemsMatrix.clear();
    _settledGemsMatrix.clear();
    _collectablesPool.clear();
    _removingGems.clear();
    for (GemList* list : {&_carousels, &_burners, &_bombers, &_floatingGems, &_muffinGens,
                          &_gingerbreads, &_ghosts, &_magicians, &_movesBombs, &_stoneMakers}) {
        list->clear();
    }
}

} // namespace fendle
