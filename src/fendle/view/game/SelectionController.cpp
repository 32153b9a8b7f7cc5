/*
 * Holds the chain of gems being drawn and works out what it would do as it stands. addGem() and
 * removeAfter() change the chain; update() then drops the previous preview and builds it again
 * from the whole chain: bonus candidates, bombs, cages, blast lines, combo runs and dimming. The
 * results leave as selection events or stay as marks on the gems, which later calls have to take
 * back. The layout and the gem grid are read through pointers, so both must outlive the
 * controller.
 */
#include "fendle/view/game/SelectionController.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "fendle/Context.h"
#include "fendle/events/SelectionEvent.h"
#include "fendle/view/game/BoardModels.h"
#include "fendle/view/game/Serializer.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr int LOUDEST_CHAIN_SOUND = 10;
constexpr int PLAIN_COLORS = 6;
constexpr double COMBO_TIP_DROP = 5;

void announce(const SelectionEvent::Type& type, SelectionEvent event = {}) {
    if (Context::hasInstance() && Context::dispatcher() != nullptr) {
        Context::dispatcher()->dispatch(type, std::move(event));
    }
}

// Bombs pair up within a family, row with column and one diagonal with the other; any other type
// gives an empty view, which addBombType() reads as having no partner.
std::string_view partnerOf(std::string_view type) {
    if (type == Gem::ROW_BOMB_TYPE) {
        return Gem::COLUMN_BOMB_TYPE;
    }
    if (type == Gem::COLUMN_BOMB_TYPE) {
        return Gem::ROW_BOMB_TYPE;
    }
    if (type == Gem::LEFT_DIAGONAL_BOMB_TYPE) {
        return Gem::RIGHT_DIAGONAL_BOMB_TYPE;
    }
    if (type == Gem::RIGHT_DIAGONAL_BOMB_TYPE) {
        return Gem::LEFT_DIAGONAL_BOMB_TYPE;
    }
    return {};
}

/// The type that a bomb outside the chain takes when a line of that type reaches it.
std::string_view alternativeOf(std::string_view bomb, std::string_view line) {
    const bool straightLine = line == Gem::ROW_BOMB_TYPE || line == Gem::COLUMN_BOMB_TYPE;
    const bool straightBomb = bomb == Gem::ROW_BOMB_TYPE || bomb == Gem::COLUMN_BOMB_TYPE;
    const bool diagonalLine =
        line == Gem::LEFT_DIAGONAL_BOMB_TYPE || line == Gem::RIGHT_DIAGONAL_BOMB_TYPE;
    const bool diagonalBomb =
        bomb == Gem::LEFT_DIAGONAL_BOMB_TYPE || bomb == Gem::RIGHT_DIAGONAL_BOMB_TYPE;
    // Within a family only the line's type counts, so the result crosses the line: a row line
    // turns a row bomb and a column bomb alike into a column bomb. A diagonal line leaves both as
    // they are.
    if ((straightLine && straightBomb) || (diagonalLine && diagonalBomb)) {
        return partnerOf(line);
    }
    return bomb;
}

bool contains(const GemList& list, const Gem* gem) {
    return std::any_of(list.begin(), list.end(),
                       [gem](const engine::Ref<Gem>& listed) { return listed == gem; });
}

} // namespace

SelectionController::SelectionController(const Layout& levelData, const GemsMatrix& gemsMatrix,
                                         std::string gameMode, bool bonusGemsAllowed,
                                         std::vector<int> bonusGemCounters)
    : _levelData(&levelData),
      _gemsMatrix(&gemsMatrix),
      _gameMode(std::move(gameMode)),
      _bonusGemsAllowed(bonusGemsAllowed),
      _bonusGemCounters(std::move(bonusGemCounters)) {}

Gem* SelectionController::lastSelectedGem() const {
    return _selectedGems.empty() ? nullptr : _selectedGems.back().get();
}

bool SelectionController::containsGem(const Gem* gem) const {
    return contains(_selectedGems, gem);
}

void SelectionController::addGem(Gem* gem) {
    if (gem == nullptr || containsGem(gem)) {
        return;
    }
    _selectedGems.emplace_back(gem);
    gem->setSelected(true);
    const bool firstColoured =
        _selectedGems.size() == 1 && gem->color() >= 1 && gem->color() <= PLAIN_COLORS;
    if (gem->isCaptured()) {
        GemArt::playSound("capturedConnect");
    } else if (gem->type() == Gem::RAINBOW_TYPE) {
        GemArt::playSound("rainbowConnect");
    } else if (firstColoured) {
        GemArt::playSound("wakeup" + std::to_string(gem->color()));
    } else {
        // The length includes the gem just added, so the fourth gem plays "gem4" and a thirteenth
        // stays at "gem10".
        const int length = std::min(static_cast<int>(_selectedGems.size()), LOUDEST_CHAIN_SOUND);
        GemArt::playSound("gem" + std::to_string(length));
    }
    dimGems(_selectedGems.front()->color());
}

bool SelectionController::canClearAfter(const Gem* gem) const {
    const auto found =
        std::find_if(_selectedGems.begin(), _selectedGems.end(),
                     [gem](const engine::Ref<Gem>& listed) { return listed == gem; });
    if (found == _selectedGems.end()) {
        return false;
    }
    // The distance counts the gem itself: in a chain of seven, the gem at index 5 gives 7 - 5 = 2,
    // itself and the one after it.
    return _selectedGems.end() - found <= MIN_COMBINATION_LENGHT;
}

// Pops from the end until the given gem is last. A gem that is not in the chain, or null, empties
// the chain entirely.
void SelectionController::removeAfter(const Gem* gem) {
    bool cut = false;
    while (!_selectedGems.empty() && _selectedGems.back() != gem) {
        engine::Ref<Gem> last = _selectedGems.back();
        _selectedGems.pop_back();
        last->setSelected(false);
        last->setBonusCandidate("");
        cut = true;
    }
    if (cut) {
        GemArt::playSound("unmatch");
    }
}

void SelectionController::update() {
    announce(SelectionEvent::HIDE_BLAST_AREAS);
    _bombs.clear();
    _allBombs.clear();
    // Cages keep the lowered number from the previous update(), so it goes back to the real one
    // first; otherwise each call would subtract the same chain again.
    for (const engine::Ref<Gem>& caged : _capturedGems) {
        caged->setAltMatchesLeft(caged->matchesLeft());
    }
    _capturedGems.clear();
    const auto notIced =
        static_cast<int>(std::count_if(_selectedGems.begin(), _selectedGems.end(),
                                       [](const engine::Ref<Gem>& gem) { return !gem->isIced(); }));
    int chainColor = -1;
    std::vector<engine::Point> points;
    for (std::size_t index = 0; index < _selectedGems.size(); ++index) {
        Gem& gem = *_selectedGems[index];
        if (gem.type() != Gem::RAINBOW_TYPE) {
            chainColor = gem.color();
        }
        points.push_back({gem.x() + Gem::GEM_SLOT_SIZE.x / 2, gem.y() + Gem::GEM_SLOT_SIZE.x / 2});
        markBonusCandidate(gem, index);
        if (gem.isExplosive()) {
            addBombType(gem);
            _allBombs.emplace_back(&gem);
        } else if (gem.isCaptured()) {
            lowerCage(gem, notIced);
        }
    }
    Gem* last = lastSelectedGem();
    if (last != nullptr && static_cast<int>(_selectedGems.size()) >= MIN_COMBINATION_LENGHT) {
        // Every type collected fires from the last gem of the chain, wherever its bomb sits in it.
        // _allBombs carries over from one line to the next, so a bomb outside the chain that two
        // lines reach fires once.
        const std::vector<std::string> fired = _bombs;
        for (const std::string& type : fired) {
            showBlastArea(type, last->row(), last->column(), last->color());
            recursiveBlow(type, last->row(), last->column());
        }
    }
    if (_gameMode == "combos" && last != nullptr) {
        std::vector<ColorRun> combos = getCombos();
        if (!combos.empty()) {
            announce(SelectionEvent::UPDATE_COMBO_TOOLTIP,
                     {.pos = {last->column() * Gem::GEM_SLOT_SIZE.y,
                              last->row() * Gem::GEM_SLOT_SIZE.y + COMBO_TIP_DROP},
                      .combos = std::move(combos)});
        }
    }
    // After a rainbow nothing stays dimmed, as -1 lifts the dimming, while the outline still gets
    // the chain's colour.
    dimGems(last != nullptr && last->type() == Gem::RAINBOW_TYPE ? -1 : chainColor);
    announce(SelectionEvent::DRAW_OUTLINE, {.points = std::move(points), .color = chainColor});
}

// Places count from 1, so a counter of 5 marks the gem at index 4, and the first gem never
// qualifies. A gem keeps its index as long as it is in the chain, since only the end is cut, and
// removeAfter() wipes the mark of what it cuts.
void SelectionController::markBonusCandidate(Gem& gem, std::size_t index) {
    const int place = static_cast<int>(index) + 1;
    if (!_bonusGemsAllowed || index == 0 ||
        std::find(_bonusGemCounters.begin(), _bonusGemCounters.end(), place) ==
            _bonusGemCounters.end()) {
        return;
    }
    // A booster tutorial names the bomb it teaches; otherwise a coin decides.
    if (std::string taught = BoardModels::tutorialBonusType(); !taught.empty()) {
        gem.setBonusCandidate(taught);
        return;
    }
    gem.setBonusCandidate(engine::Random::next() <= 0.5 ? Gem::ROW_BOMB_TYPE
                                                        : Gem::COLUMN_BOMB_TYPE);
}

// A repeated type brings in its partner: two row bombs give a row and a column, and a third row
// bomb adds nothing.
void SelectionController::addBombType(const Gem& bomb) {
    const auto has = [this](std::string_view type) {
        return std::find(_bombs.begin(), _bombs.end(), type) != _bombs.end();
    };
    if (!has(bomb.type())) {
        _bombs.push_back(bomb.type());
        return;
    }
    const std::string_view partner = partnerOf(bomb.type());
    if (!partner.empty() && !has(partner)) {
        _bombs.emplace_back(partner);
    }
}

// A cage is listed once, however often it is lowered, so that update() and reset() can restore it.
// With 6 matches left, a chain of four gems free of ice leaves 2, and a blast line crossing it
// takes LINE_CAGE_DAMAGE more from that.
void SelectionController::lowerCage(Gem& gem, int counts) {
    if (!contains(_capturedGems, &gem)) {
        _capturedGems.emplace_back(&gem);
    }
    gem.setAltMatchesLeft(gem.altMatchesLeft() - counts);
}

bool SelectionController::exists(int row, int column) const {
    return row >= 0 && column >= 0 && row < static_cast<int>(_levelData->size()) &&
           column < static_cast<int>((*_levelData)[row].size()) &&
           (*_levelData)[row][column].exists();
}

void SelectionController::showBlastArea(std::string_view type, int row, int column,
                                        int color) const {
    std::vector<engine::Point> cells;
    const int rows = static_cast<int>(_levelData->size());
    const int width = Serializer::MAX_COLUMN;
    if (type == Gem::ROW_BOMB_TYPE) {
        for (int c = 0; c < width; ++c) {
            if (exists(row, c)) {
                cells.push_back({double(c), double(row)});
            }
        }
    } else if (type == Gem::COLUMN_BOMB_TYPE) {
        for (int r = 0; r < rows; ++r) {
            if (exists(r, column)) {
                cells.push_back({double(column), double(r)});
            }
        }
    } else if (type == Gem::LEFT_DIAGONAL_BOMB_TYPE || type == Gem::RIGHT_DIAGONAL_BOMB_TYPE) {
        // Rows grow downwards, so slope 1 runs down to the right. From row 4, column 2, column 0
        // gives row 2 with slope 1 and row 6 with slope -1.
        const int slope = type == Gem::LEFT_DIAGONAL_BOMB_TYPE ? 1 : -1;
        for (int c = 0; c < width; ++c) {
            const int r = row + (c - column) * slope;
            if (exists(r, c)) {
                cells.push_back({double(c), double(r)});
            }
        }
    }
    if (cells.empty()) {
        return;
    }
    // The area spans the outermost existing cells and ignores gaps between them: with columns 2,
    // 3, 5 and 6 present in row 3 it is {2, 3, 6, 3}.
    const engine::Point first = cells.front();
    const engine::Point last = cells.back();
    announce(SelectionEvent::SHOW_BLAST_AREA, {.row = row,
                                               .column = column,
                                               .area = {first.x, first.y, last.x, last.y},
                                               .color = color,
                                               .bombType = std::string(type)});
}

std::vector<Gem*> SelectionController::lineOf(std::string_view type, int row, int column) const {
    std::vector<Gem*> line;
    const auto take = [&](int r, int c) {
        if (Gem* gem = Board::at(*_gemsMatrix, r, c)) {
            line.push_back(gem);
        }
    };
    const int rows = static_cast<int>(_gemsMatrix->size());
    if (type == Gem::COLUMN_BOMB_TYPE) {
        for (int r = row + 1; r < rows; ++r) {
            take(r, column);
        }
        for (int r = row; r >= 0; --r) {
            take(r, column);
        }
    } else if (type == Gem::ROW_BOMB_TYPE) {
        const int width = row < rows ? static_cast<int>((*_levelData)[row].size()) : 0;
        for (int c = column + 1; c < width; ++c) {
            take(row, c);
        }
        for (int c = column; c >= 0; --c) {
            take(row, c);
        }
    } else if (type == Gem::LEFT_DIAGONAL_BOMB_TYPE || type == Gem::RIGHT_DIAGONAL_BOMB_TYPE) {
        const int slope = type == Gem::LEFT_DIAGONAL_BOMB_TYPE ? 1 : -1;
        // The walk is bounded by columns only, so rows off the grid go to Board::at() as well.
        // With slope 1 from row 4, column 2 it tries (5, 3), (6, 4) and on, then (4, 2), (3, 1)
        // and (2, 0).
        for (int k = 1; column + k * slope >= 0 && column + k * slope < Serializer::MAX_COLUMN;
             ++k) {
            take(row + k, column + k * slope);
        }
        for (int k = 0; column - k * slope >= 0 && column - k * slope < Serializer::MAX_COLUMN;
             ++k) {
            take(row - k, column - k * slope);
        }
    }
    return line;
}

void SelectionController::recursiveBlow(std::string_view type, int row, int column) {
    for (Gem* gem : lineOf(type, row, column)) {
        if (gem->isExplosive() && !gem->selected() && !contains(_allBombs, gem)) {
            const std::string alternative(alternativeOf(gem->type(), type));
            gem->setAltType(alternative);
            // The bomb is listed before the recursion, which is what ends it: two bombs in each
            // other's line would otherwise fire back and forth without end.
            _allBombs.emplace_back(gem);
            showBlastArea(alternative, gem->row(), gem->column(), gem->color());
            recursiveBlow(alternative, gem->row(), gem->column());
        } else if (gem->isCaptured()) {
            lowerCage(*gem, LINE_CAGE_DAMAGE);
        }
    }
}

std::vector<ColorRun> SelectionController::getCombos() const {
    std::vector<ColorRun> runs;
    ColorRun run{-1, 0};
    int rainbowsBefore = 0;
    for (const engine::Ref<Gem>& gem : _selectedGems) {
        if (gem->type() == Gem::RAINBOW_TYPE) {
            ++run.quantity;
            // Rainbows count for the run before them and, through rainbowsBefore, for the next run
            // as well. Colour 1, a rainbow, then colour 3 gives {1, 2} and {3, 2}.
            ++rainbowsBefore;
            continue;
        }
        if (gem->color() != Gem::NO_COLOR) {
            if (run.color == -1 || run.color == gem->color()) {
                run.color = gem->color();
                ++run.quantity;
            } else {
                runs.push_back(run);
                run = {gem->color(), 1 + rainbowsBefore};
            }
        } else if (run.color != -1) {
            runs.push_back(run);
            run = {-1, 0};
        }
        rainbowsBefore = 0;
    }
    if (run.color != -1) {
        runs.push_back(run);
    }
    return runs;
}

void SelectionController::dimGems(int color) {
    for (const auto& row : *_gemsMatrix) {
        for (const engine::Ref<Gem>& gem : row) {
            if (gem != nullptr && !gem->selected()) {
                gem->setDimmed(color != -1 && gem->color() != color);
            }
        }
    }
}

// Without deselect the gems stay selected and the cages keep their lowered preview numbers; the
// bonus marks and the lists are cleared in both cases, and the tooltip event goes out without
// runs.
void SelectionController::reset(bool deselect) {
    announce(SelectionEvent::HIDE_BLAST_AREAS);
    announce(SelectionEvent::UPDATE_COMBO_TOOLTIP);
    dimGems(-1);
    for (const engine::Ref<Gem>& gem : _selectedGems) {
        if (deselect) {
            gem->setSelected(false);
        }
        gem->setBonusCandidate("");
    }
    _selectedGems.clear();
    if (deselect) {
        for (const engine::Ref<Gem>& caged : _capturedGems) {
            caged->setAltMatchesLeft(caged->matchesLeft());
        }
    }
    _capturedGems.clear();
    _bombs.clear();
    _allBombs.clear();
    announce(SelectionEvent::DRAW_OUTLINE);
}

// Drops the references only; no event goes out and no gem is changed, unlike in reset().
void SelectionController::dispose() {
    _selectedGems.clear();
    _capturedGems.clear();
    _bombs.clear();
    _allBombs.clear();
}

} // namespace fendle
