/*
 * Decides what a hit does to each kind of piece and carries it on to the surroundings. A timed
 * removal arrives in pendingDestroyGem, which reads the cell anew, lets destroyGem settle the
 * outcome and, for a match, hits the neighbours through hitAdjacent. stripedBlow lists the cells
 * of a blast and sends them back through removeGems, so one bomb can set off another.
 * obliterateGem is the forced route, which clears the piece's state before removing it. Pieces
 * leave the matrices through removePiece, except under the wand, which clears the cells itself.
 */
#include <algorithm>
#include <cmath>

#include "fendle/Context.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/BoardModels.h"
#include "fendle/view/game/BoardUtils.h"
#include "fendle/view/game/SelectionController.h"
#include "fendle/view/game/Serializer.h"
#include "fendle/view/game/gems/Blocker.h"
#include "fendle/view/game/gems/Boss.h"
#include "fendle/view/game/gems/Burner.h"
#include "fendle/view/game/gems/Chocolate.h"
#include "fendle/view/game/gems/GemArt.h"
#include "fendle/view/game/gems/Ghost.h"
#include "fendle/view/game/gems/Muffin.h"
#include "fendle/view/game/gems/Stone.h"

namespace fendle {

namespace {

constexpr int MILLISECONDS = 1000;
constexpr std::string_view MATCH = ScoreEvent::SCORE_MATCH.name;
constexpr std::string_view STRIPED = ScoreEvent::SCORE_STRIPED_BOMB.name;
constexpr std::string_view HAMMER = ScoreEvent::SCORE_HAMMER_HIT.name;
constexpr std::string_view WAND = ScoreEvent::SCORE_USE_WAND.name;

// These causes can wear down a cage and announce DESTROY_GEM. The hits that hitAdjacent passes to
// destroyGem name no cause.
bool isScoringCause(std::string_view cause) {
    return cause == MATCH || cause == STRIPED || cause == HAMMER || cause == WAND;
}

// Testing the prefix takes in the variants too, such as the stones of higher levels, so callers
// must tell these apart by the exact type.
bool isStone(const Gem& gem) {
    return gem.type().starts_with("stone");
}
bool isBlocker(const Gem& gem) {
    return gem.type().starts_with("blocker");
}
bool isMuffin(const Gem& gem) {
    return gem.type().starts_with("muffin");
}

} // namespace

// Without a context or a dispatcher the event is dropped, and the board's own logic goes on
// unchanged.
void Board::score(const ScoreEvent::Type& type, ScoreEvent event) const {
    if (Context::hasInstance() && Context::dispatcher() != nullptr) {
        Context::dispatcher()->dispatch(type, std::move(event));
    }
}

void Board::removePiece(Gem& gem) {
    // The matrices may hold the last references to the piece, so this one keeps it alive until the
    // method ends.
    const engine::Ref<Gem> held(&gem);
    for (GemsMatrix* matrix : {&_allGemsMatrix, &_settledGemsMatrix}) {
        // Cleared only if the cell still holds this very piece; another piece that has taken the
        // place stays.
        if (at(*matrix, gem.row(), gem.column()) == &gem) {
            place(*matrix, gem.row(), gem.column(), nullptr);
        }
    }
    // When the board isn't playing, the piece leaves the queue and is disposed of at once. During
    // play its queue entry is left alone here.
    if (!_playing) {
        forget(&gem);
        gem.dispose();
        return;
    }
    gem.remove();
}

void Board::pendingDestroyGem(const RemovalList& cells, std::size_t index, const std::string& cause,
                              int cageDamage, const engine::Ref<Gem>& queued) {
    if (_disposed) {
        return;
    }
    const RemovalEntry& cell = cells[index];
    // The board may have changed since the delay was booked, so the piece found now can differ
    // from the queued one. That is why the queued piece is released separately on the way out.
    const engine::Ref<Gem> gem = at(_settledGemsMatrix, cell.row, cell.column);
    if (gem == nullptr || gem->isMoving()) {
        releaseSurvivor(queued);
        return;
    }
    // Sent before the outcome is known, so an iced or caged piece that stays on the board also
    // gets its match event, with its place in the chain as the order number.
    if (_playing && cause == MATCH) {
        score(ScoreEvent::SCORE_MATCH,
              {.pos = gem->pos(), .orderNo = static_cast<int>(index), .color = gem->color()});
    }
    const bool left = destroyGem(gem.get(), cause, cageDamage);
    // Neighbours are hit when the piece left or when its cage still holds. A piece that merely
    // thawed returns false with no cage, and its neighbours are spared.
    if (cause == MATCH && (left || gem->isCaptured())) {
        GemArt::playSound("matched");
        hitNeighbours(*gem, cells);
    }
    releaseSurvivor(queued);
}

void Board::hitNeighbours(Gem& gem, const RemovalList& exclude) {
    if (!_playing) {
        return;
    }
    // The cells of the match are excluded because they have turns of their own.
    hitAdjacent(gem, exclude, MATCH);
}

bool Board::breakCage(Gem& gem, int cageDamage) {
    // Capped so that the count can't drop below zero. With 3 matches left and a damage of 5, 3 are
    // taken and reported; with 5 left and a damage of 3, 2 remain.
    const int taken = std::min(gem.matchesLeft(), cageDamage);
    const engine::Point where = gem.pos();
    gem.setMatchesLeft(gem.matchesLeft() - taken);
    if (gem.isCaptured()) {
        gem.setSelected(false);
        score(ScoreEvent::MATCH_CAPTURED, {.pos = where, .gemsNo = taken});
        return false;
    }
    // A floating piece loses its floating with the cage, and leaves the active pieces as well.
    if (gem.floating()) {
        gem.setFloating(false);
        forgetActive(&gem);
    }
    score(ScoreEvent::REMOVE_CAPTURED, {.pos = where, .gemsNo = taken});
    return true;
}

// The result doesn't simply mean that the piece is gone: stones, muffins, blockers and chocolate
// return false even when removed. For a match, true lets pendingDestroyGem go on to the
// neighbours. The order of the branches matters, since the cage comes first and several kinds are
// handled early only when their state is empty.
bool Board::destroyGem(Gem* gem, std::string_view cause, int cageDamage) {
    if (_disposed || gem == nullptr || gem->removed()) {
        return false;
    }
    // Keeps the piece alive past removePiece, as some branches read its colour afterwards.
    const engine::Ref<Gem> held(gem);
    const engine::Point where = gem->pos();
    const bool scoring = isScoringCause(cause);
    // While the cage holds, it takes the whole hit. Once it breaks, the same hit goes on to the
    // piece inside.
    if (gem->isCaptured() && scoring && !breakCage(*gem, cageDamage)) {
        return false;
    }
    const std::string& type = gem->type();
    const int row = gem->row();
    const int column = gem->column();
    const int color = gem->color();
    if (gem->isExplosive() && gem->state().empty()) {
        // In a match the bomb doesn't fire here, because removeSelectedGems sends one joint blast
        // for all bombs of the chain from its last piece. Under other causes it fires from its own
        // cell.
        if (cause != MATCH) {
            stripedBlow(gem->row(), gem->column(), {type}, gem->color());
        }
        // The blast above needs the bomb's type, so the type may change only after it.
        gem->setType(Gem::NORMAL_TYPE);
        removePiece(*gem);
        if (scoring) {
            score(ScoreEvent::DESTROY_GEM,
                  {.pos = where, .row = row, .column = column, .color = color});
        }
        return true;
    }
    if ((type == Gem::NORMAL_TYPE || type == "magician" || type == Gem::RAINBOW_TYPE) &&
        gem->state().empty()) {
        // The match event has already gone out from pendingDestroyGem, so only the other causes
        // are announced here.
        if (!cause.empty() && cause != MATCH) {
            score(ScoreEvent::Type(cause), {.pos = where, .color = gem->color()});
        }
        forgetActive(gem);
        // The wand replaces removePiece, so both matrices have to be cleared by hand or the cell
        // would still count as filled.
        if (cause == WAND) {
            gem->wand();
            place(_allGemsMatrix, gem->row(), gem->column(), nullptr);
            place(_settledGemsMatrix, gem->row(), gem->column(), nullptr);
        } else {
            removePiece(*gem);
        }
        if (scoring) {
            score(ScoreEvent::DESTROY_GEM,
                  {.pos = where, .row = row, .column = column, .color = color});
        }
        return true;
    }
    if (type == "gingerman" && gem->state().empty()) {
        forgetGingerbread(*gem);
        removePiece(*gem);
        score(ScoreEvent::REMOVE_GINGERBREAD, {.pos = where, .color = gem->color()});
        return true;
    }
    if (type == "pancakeMaker") {
        forgetActive(gem);
        removePiece(*gem);
        return true;
    }
    // An iced normal piece, bomb or gingerman gets this far because its branch above asks for an
    // empty state. It loses the ice and stays on the board.
    if (gem->isIced()) {
        gem->setSelected(false);
        gem->setState("");
        score(ScoreEvent::REMOVE_ICE, {.pos = where, .color = gem->color()});
        return false;
    }
    if (isStone(*gem)) {
        GemArt::playSound("stone");
        score(ScoreEvent::BREAK_STONE, {.pos = where});
        // Each hit takes off one level: a stone of level 3 takes the type of level 2, and a stone
        // of STONE_TYPE is removed.
        if (type == Stone::STONE_TYPE) {
            removePiece(*gem);
        } else {
            gem->setType(Stone::typeOfLevel(Stone::levelOf(type) - 1));
        }
        return false;
    }
    // A creamed muffin loses its cream first and needs another hit to go. A generator matches
    // neither test and is left unchanged here; its hits are flagged in stripedBlow and
    // hitAdjacentMuffin.
    if (isMuffin(*gem)) {
        if (type == Muffin::MUFFIN_TYPE) {
            removePiece(*gem);
            score(ScoreEvent::REMOVE_MUFFIN, {.pos = where});
        } else if (type == Muffin::MUFFIN_CREAM_TYPE) {
            dynamic_cast<Muffin&>(*gem).uncream();
        }
        return false;
    }
    if (type == "movesBomb" && gem->state().empty()) {
        forgetActive(gem);
        removePiece(*gem);
        score(ScoreEvent::REMOVE_MOVES_BOMB,
              {.pos = where, .row = row, .column = column, .color = color});
        return true;
    }
    if (isBlocker(*gem) && gem->state().empty()) {
        // A double blocker needs two hits, and both send REMOVE_BLOCKER.
        if (type == Blocker::DOUBLE_BLOCKER_TYPE) {
            gem->setType(Blocker::BLOCKER_TYPE);
        } else {
            removePiece(*gem);
        }
        score(ScoreEvent::REMOVE_BLOCKER, {.pos = where});
        return false;
    }
    if (type == Chocolate::CHOCOLATE_TYPE) {
        removePiece(*gem);
        moveDestroyedChocolate = true;
        GemArt::playSound("web");
        score(ScoreEvent::REMOVE_CHOCOLATE, {.pos = where});
        return false;
    }
    if (auto* boss = dynamic_cast<Boss*>(gem)) {
        // The damage comes from the configuration, with one value for blasts and another for all
        // other causes.
        boss->hit(BoardModels::configValue(cause == STRIPED ? "HITS_BOSS_BY_BOMB"
                                                            : "HITS_BOSS_BY_NORMAL"));
        return false;
    }
    if (auto* burner = dynamic_cast<Burner*>(gem)) {
        burner->setHit(true);
        return false;
    }
    // A direct hit counts in full whatever its cause, whereas hitAdjacent adds just 1 for the
    // weaker causes.
    if (auto* ghost = dynamic_cast<Ghost*>(gem)) {
        ghost->setHits(ghost->hits() + Ghost::GHOST_HITS);
    }
    return false;
}

void Board::forgetGingerbread(const Gem& gem) {
    forgetActive(&gem);
    // The size is read after forgetActive. With a maximum of 3, the delay is set when the list
    // stands at 2 and left as it is at 1, so further losses don't restart the wait.
    if (static_cast<int>(_gingerbreads.size()) == _levelVO.gingerbreadsMax - 1) {
        _gingerbreadTurnsDelay = _levelVO.gingerbreadTurnsDelay;
    }
}

void Board::obliterateGem(Gem* gem, std::string_view cause) {
    if (_disposed || gem == nullptr) {
        return;
    }
    const engine::Ref<Gem> held(gem);
    const engine::Point where = gem->pos();
    // Clearing the state first means that ice can't absorb the hit.
    gem->setState("");
    const std::string type = gem->type();
    const auto queueAndRemove = [this, gem] {
        // During play the piece is queued before it is removed, as removeGems does for timed hits.
        // Otherwise removePiece disposes of it at once and no entry is needed.
        if (_playing) {
            _removingGems.emplace_back(gem);
        }
        removePiece(*gem);
    };
    if (isMuffin(*gem) && type != Muffin::MUFFINS_GENERATOR_TYPE) {
        queueAndRemove();
        if (cause == HAMMER) {
            score(ScoreEvent::REMOVE_MUFFIN, {.pos = where});
        }
    } else if (type == "gingerman") {
        forgetGingerbread(*gem);
        queueAndRemove();
        if (cause == HAMMER) {
            score(ScoreEvent::REMOVE_GINGERBREAD, {.pos = where, .color = gem->color()});
        }
    } else if (type == "collectable1" || type == "carusel" || type == "burner" ||
               type == "bomber" || type == "monster") {
        forgetActive(gem);
        queueAndRemove();
    } else {
        // A bomb goes through destroyGem so that it can fire its blast; other pieces are removed
        // directly and reported as smashed.
        if (gem->isExplosive()) {
            destroyGem(gem, cause);
        } else {
            forgetActive(gem);
            const int row = gem->row();
            const int column = gem->column();
            const int color = gem->color();
            queueAndRemove();
            score(ScoreEvent::DESTROY_GEM,
                  {.pos = where, .row = row, .column = column, .color = color, .smash = true});
        }
        // A hammer blow beside a muffin generator counts as a hit on it. The flags are set now,
        // and the generators run one second later. The removed piece still supplies its row and
        // column for the lookup.
        if (cause == HAMMER && !_muffinGens.empty()) {
            for (const engine::Ref<Gem>& neighbour : getNeighbors(*gem)) {
                if (neighbour->type() == Muffin::MUFFINS_GENERATOR_TYPE) {
                    dynamic_cast<Muffin&>(*neighbour).setHit(true);
                }
            }
            after(1, [] {
                RemovalList none;
                BoardUtils::runMuffinGens(none);
            });
        }
    }
    scheduleCheck(2 * CHECK_FOR_POPS_DELAY);
}

// Looks at the four cells that share a side. A large piece can fill several cells, so it is
// returned once and never as its own neighbour. Exclusion compares pieces, not coordinates:
// listing one cell of a large piece excludes all of it.
GemList Board::getNeighbors(const Gem& gem, const RemovalList& exclude, bool settledOnly) const {
    const GemsMatrix& matrix = settledOnly ? _settledGemsMatrix : _allGemsMatrix;
    GemList found;
    for (const auto& [down, right] :
         {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
        Gem* neighbour = at(matrix, gem.row() + down, gem.column() + right);
        if (neighbour == nullptr || neighbour == &gem) {
            continue;
        }
        const bool excluded = std::any_of(exclude.begin(), exclude.end(), [&](auto cell) {
            return at(matrix, cell.row, cell.column) == neighbour;
        });
        if (!excluded && std::find(found.begin(), found.end(), neighbour) == found.end()) {
            found.emplace_back(neighbour);
        }
    }
    return found;
}

void Board::hitAdjacent(const Gem& gem, const RemovalList& exclude, std::string_view cause) {
    const bool muffins = hasMuffin || !_muffinGens.empty();
    // Leaves early when the board holds no kind that reacts to a hit next to it, which spares the
    // neighbour search for each matched piece.
    if (!(hasBoss || hasChocolate || hasStones || hasBlockers || muffins || !_burners.empty() ||
          !_ghosts.empty())) {
        return;
    }
    for (const engine::Ref<Gem>& neighbour : getNeighbors(gem, exclude)) {
        if (neighbour->removed()) {
            continue;
        }
        const std::string& type = neighbour->type();
        if ((hasBoss && type == Boss::BOSS_TYPE) || (hasStones && isStone(*neighbour)) ||
            (hasBlockers && isBlocker(*neighbour))) {
            destroyGem(neighbour.get());
        } else if (hasChocolate && type == Chocolate::CHOCOLATE_TYPE) {
            destroyGem(neighbour.get());
            moveDestroyedChocolate = true;
        } else if (hasChocolate && type == Chocolate::CHOCOLATE_GENERATOR_TYPE) {
            // Hitting a generator sets the flag only when no plain chocolate is left anywhere on
            // the board. If some remains, the flag keeps its value.
            const bool noneLeft =
                std::none_of(_allGemsMatrix.begin(), _allGemsMatrix.end(), [](const auto& row) {
                    return std::any_of(row.begin(), row.end(), [](const engine::Ref<Gem>& piece) {
                        return piece != nullptr && piece->type() == Chocolate::CHOCOLATE_TYPE;
                    });
                });
            moveDestroyedChocolate = moveDestroyedChocolate || noneLeft;
        } else if (muffins && isMuffin(*neighbour)) {
            hitAdjacentMuffin(*neighbour, cause);
        } else if (auto* burner = dynamic_cast<Burner*>(neighbour.get())) {
            burner->setHit(true);
        } else if (auto* ghost = dynamic_cast<Ghost*>(neighbour.get())) {
            const bool strong = cause == MATCH || cause == STRIPED;
            ghost->setHits(ghost->hits() + (strong ? Ghost::GHOST_HITS : 1));
        }
    }
}

// A generator is flagged under any cause. Muffins react to matches and blasts alone: a plain one
// is removed, a creamed one loses its cream.
void Board::hitAdjacentMuffin(Gem& neighbour, std::string_view cause) {
    auto& muffin = dynamic_cast<Muffin&>(neighbour);
    const bool strong = cause == MATCH || cause == STRIPED;
    if (muffin.type() == Muffin::MUFFINS_GENERATOR_TYPE) {
        muffin.setHit(true);
    } else if (strong && muffin.type() == Muffin::MUFFIN_TYPE) {
        const engine::Point where = muffin.pos();
        removePiece(muffin);
        score(ScoreEvent::REMOVE_MUFFIN, {.pos = where});
    } else if (strong) {
        muffin.uncream();
    }
}

// The colour only tints the blast's streaks.
void Board::stripedBlow(int row, int column, const std::vector<std::string>& types, int color) {
    if (_disposed || types.empty()) {
        return;
    }
    const auto has = [&types](std::string_view type) {
        return std::find(types.begin(), types.end(), type) != types.end();
    };
    // The middle of the bomb's cell, cut to whole units before conversion: with slots 71 wide,
    // column 1 gives 106 from 106.5.
    const engine::Point centre = localToGlobal({std::trunc((column + 0.5) * Gem::GEM_SLOT_SIZE.x),
                                                std::trunc((row + 0.5) * Gem::GEM_SLOT_SIZE.y)});
    for (const std::string& type : types) {
        _effects->stripedExplosionEffect(centre, color, type);
    }
    GemArt::playSound("stripeBlow");
    RemovalList cells;
    // The delay grows with the distance, so the blast travels outwards: a cell 3 away waits three
    // item delays.
    const auto add = [&cells](int r, int c, int distance) {
        cells.push_back(
            {r, c, static_cast<int>(std::lround(distance * REMOVE_ITEM_DELAY * MILLISECONDS))});
    };
    // The types are joined in one test per line, so a cross together with a column bomb still
    // lists the column once. The loops leave out the bomb's own cell.
    if (has(Gem::COLUMN_BOMB_TYPE) || has(Gem::CROSS_BOMB_TYPE)) {
        for (int r = row + 1; r < rows(); ++r) {
            add(r, column, r - row);
        }
        for (int r = row - 1; r >= 0; --r) {
            add(r, column, row - r);
        }
    }
    if (has(Gem::ROW_BOMB_TYPE) || has(Gem::CROSS_BOMB_TYPE)) {
        // The width is that of this row's own data, as rows may differ in length; a row past the
        // end gives 0.
        const int width = row < rows() ? static_cast<int>(_levelData[row].size()) : 0;
        for (int c = column + 1; c < width; ++c) {
            add(row, c, c - column);
        }
        for (int c = column - 1; c >= 0; --c) {
            add(row, c, column - c);
        }
    }
    for (const auto& [type, slope] : {std::pair{Gem::LEFT_DIAGONAL_BOMB_TYPE, 1},
                                      std::pair{Gem::RIGHT_DIAGONAL_BOMB_TYPE, -1}}) {
        if (!has(type)) {
            continue;
        }
        // From row 2, column 2, slope 1 reaches (3, 3) and (1, 1), and slope -1 reaches (3, 1) and
        // (1, 3). Only the column ends the loop; rows beyond the board are dropped in removeGems.
        for (int k = 1; column + k * slope >= 0 && column + k * slope < Serializer::MAX_COLUMN;
             ++k) {
            add(row + k, column + k * slope, k);
        }
        for (int k = 1; column - k * slope >= 0 && column - k * slope < Serializer::MAX_COLUMN;
             ++k) {
            add(row - k, column - k * slope, k);
        }
    }
    // One blast hits a boss once, and only flags a muffin generator.
    RemovalList listed;
    std::vector<const Gem*> bosses;
    for (const RemovalEntry& cell : cells) {
        Gem* gem = at(_settledGemsMatrix, cell.row, cell.column);
        if (gem != nullptr && gem->type() == Boss::BOSS_TYPE) {
            if (std::find(bosses.begin(), bosses.end(), gem) != bosses.end()) {
                continue;
            }
            bosses.push_back(gem);
        }
        if (gem != nullptr && gem->type() == Muffin::MUFFINS_GENERATOR_TYPE) {
            dynamic_cast<Muffin&>(*gem).setHit(true);
        }
        listed.push_back(cell);
    }
    Gem* origin = at(_settledGemsMatrix, row, column);
    if (origin != nullptr && !origin->removed() && origin->isCaptured()) {
        // The origin isn't among the listed cells, so its cage is handled here. Two bomb types
        // deal twice the line damage, and the piece joins the removal, without delay, only if the
        // cage breaks.
        const int damage = SelectionController::LINE_CAGE_DAMAGE * static_cast<int>(types.size());
        if (breakCage(*origin, damage)) {
            listed.push_back({row, column, 0});
        }
    }
    removeGems(listed, STRIPED);
}

} // namespace fendle
