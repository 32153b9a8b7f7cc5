/*
 * Builds the pieces of a level from its slot data. createCollectablesPool has to run before
 * applyLayout, which walks the cells row by row, has makePiece turn each existing slot into at
 * most one piece, and places it in _allGemsMatrix. On the way, makePiece files pieces that need
 * tracking in lists by kind and raises flags such as hasStones. Plain gems go on to makeGemCell
 * for their bomb type and state, and a boss is spread over four cells by placeBoss.
 */
#include <utility>

#include "engine/base/Random.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/BoardModels.h"
#include "fendle/view/game/Serializer.h"
#include "fendle/view/game/gems/Blocker.h"
#include "fendle/view/game/gems/Bomber.h"
#include "fendle/view/game/gems/Boss.h"
#include "fendle/view/game/gems/Burner.h"
#include "fendle/view/game/gems/Carousel.h"
#include "fendle/view/game/gems/Chocolate.h"
#include "fendle/view/game/gems/Collectable.h"
#include "fendle/view/game/gems/Ghost.h"
#include "fendle/view/game/gems/Gingerbread.h"
#include "fendle/view/game/gems/Magician.h"
#include "fendle/view/game/gems/MovesBomb.h"
#include "fendle/view/game/gems/Muffin.h"
#include "fendle/view/game/gems/Stone.h"
#include "fendle/view/game/gems/StoneMaker.h"

namespace fendle {

using engine::make;
using engine::Ref;

namespace {

Ref<Gem> addTo(GemList& list, Ref<Gem> gem) {
    list.push_back(gem);
    return gem;
}

} // namespace

void Board::createCollectablesPool() {
    const int count = BoardModels::collectablesLeft(_levelVO);
    // A negative count is raised to 0 first; cast straight to std::size_t it would ask for an
    // enormous pool.
    _collectablesPool.assign(static_cast<std::size_t>(std::max(0, count)),
                             std::string(Collectable::COLLECTABLE_TYPE_1));
}

// The pool must not be empty, since back() and pop_back() are undefined on an empty vector;
// makePiece tests this before calling.
std::string Board::takeCollectable() {
    std::string taken = _collectablesPool.back();
    _collectablesPool.pop_back();
    return taken;
}

// Each entry of the level's list has an equal chance, so a repeated colour comes up more often:
// from {1, 1, 2} colour 1 is drawn two times in three. An empty list gives NO_COLOR.
int Board::drawColor() const {
    const std::vector<int>& colors = _levelVO.colors;
    if (colors.empty()) {
        return Gem::NO_COLOR;
    }
    const auto index =
        static_cast<std::size_t>(engine::Random::next() * static_cast<double>(colors.size()));
    return colors[index];
}

void Board::applyLayout() {
    // The lists are emptied first because makePiece appends to them; pieces of an earlier layout
    // would otherwise stay listed beside the new ones.
    for (GemList* list : {&_carousels, &_burners, &_bombers, &_floatingGems, &_muffinGens,
                          &_gingerbreads, &_ghosts, &_magicians, &_movesBombs, &_stoneMakers}) {
        list->clear();
    }
    for (int row = 0; row < rows(); ++row) {
        // The width is taken from the row itself, so rows of level data may differ in length.
        for (int column = 0; column < static_cast<int>(_levelData[row].size()); ++column) {
            const SlotVO& slot = _levelData[row][column];
            if (!slot.exists()) {
                continue;
            }
            // Slot colour 0 means a random one. The draw happens before the kind of piece is
            // known, so it also uses up a random number for pieces that take no colour.
            const int color = slot.color != 0 ? slot.color : drawColor();
            Ref<Gem> gem = makePiece(slot, row, column, color);
            // Ice can lie on any kind of piece, so it is applied here too and not just to the
            // plain gems of makeGemCell.
            if (gem != nullptr && slot.has(Serializer::ICED)) {
                gem->setState(Gem::ICED_STATE);
            }
            // A cell that makes no piece keeps the boss that a neighbour wrote there.
            if (gem != nullptr) {
                place(_allGemsMatrix, row, column, gem);
            }
            if (gem != nullptr && gem->type() == Boss::BOSS_TYPE) {
                placeBoss(gem, row, column);
            }
        }
    }
    // The delay is set only when the layout holds fewer gingerbreads than the level's maximum, so
    // that there is room for more.
    if (static_cast<int>(_gingerbreads.size()) < _levelVO.gingerbreadsMax) {
        _gingerbreadTurnsDelay = _levelVO.gingerbreadTurnsDelay;
    }
}

// The order of the tests is the priority when a slot carries several marks: the first match makes
// the piece and the rest are ignored. With the marks for a stone and a bomber, the stone wins.
// Null means that the slot yields no piece, and the caller then leaves the cell as it is.
Ref<Gem> Board::makePiece(const SlotVO& slot, int row, int column, int color) {
    using S = Serializer;
    // Once the pool is used up, a collectable slot falls through to the tests below and may still
    // become another piece.
    if (slot.has(S::COLLECTABLE) && !_collectablesPool.empty()) {
        return make<Collectable>(this, row, column, takeCollectable());
    }
    if (slot.has(S::BLOCKER)) {
        hasBlockers = true;
        return make<Blocker>(this, row, column, Blocker::DOUBLE_BLOCKER_TYPE);
    }
    if (slot.has(S::STONE) || slot.has(S::DOUBLE_STONE) || slot.has(S::TRIPLE_STONE)) {
        // The flag covers all three strengths. If several stone marks are set, the single stone is
        // taken first, then the double.
        hasStones = true;
        const std::string_view type = slot.has(S::STONE)          ? Stone::STONE_TYPE
                                      : slot.has(S::DOUBLE_STONE) ? Stone::DOUBLE_STONE_TYPE
                                                                  : Stone::TRIPLE_STONE_TYPE;
        return make<Stone>(this, row, column, type);
    }
    if (slot.has(S::CHOCOLATE_GENERATOR) || slot.has(S::CHOCOLATE)) {
        hasChocolate = true;
        return make<Chocolate>(this, row, column,
                               slot.has(S::CHOCOLATE_GENERATOR)
                                   ? Chocolate::CHOCOLATE_GENERATOR_TYPE
                                   : Chocolate::CHOCOLATE_TYPE);
    }
    if (slot.has(S::MUFFIN) || slot.has(S::MUFFIN_CREAM) || slot.has(S::MUFFIN_GENERATOR)) {
        const std::string_view type = slot.has(S::MUFFIN)         ? Muffin::MUFFIN_TYPE
                                      : slot.has(S::MUFFIN_CREAM) ? Muffin::MUFFIN_CREAM_TYPE
                                                                  : Muffin::MUFFINS_GENERATOR_TYPE;
        Ref<Gem> muffin = make<Muffin>(this, row, column, type);
        // A generator is listed in _muffinGens and does not raise hasMuffin, which stands for a
        // muffin or cream piece laid out on the board.
        if (type == Muffin::MUFFINS_GENERATOR_TYPE) {
            _muffinGens.push_back(muffin);
        } else {
            hasMuffin = true;
        }
        return muffin;
    }
    if (slot.has(S::MOVES_BOMB)) {
        return addTo(_movesBombs, make<MovesBomb>(color, _levelVO.bombMoves, this, row, column));
    }
    if (slot.has(S::BURNER)) {
        return addTo(_burners, make<Burner>(this, row, column));
    }
    if (slot.has(S::BOMBER)) {
        return addTo(_bombers, make<Bomber>(this, row, column));
    }
    if (slot.has(S::CAROUSEL)) {
        return addTo(_carousels, make<Carousel>(this, row, column));
    }
    if (slot.has(S::RAINBOW)) {
        // The rainbow piece ignores the colour drawn for its slot.
        return make<Gem>(Gem::NO_COLOR, this, row, column, Gem::RAINBOW_TYPE);
    }
    if (slot.has(S::MAGICIAN)) {
        return addTo(_magicians, make<Magician>(color, this, row, column));
    }
    if (slot.has(S::GINGERBREAD)) {
        return addTo(_gingerbreads, make<Gingerbread>(color, this, row, column));
    }
    if (slot.has(S::GHOST)) {
        return addTo(_ghosts, make<Ghost>(this, row, column));
    }
    if (slot.has(S::STONE_GENERATOR)) {
        // The stone maker raises hasStones even if the layout itself contains no stone.
        hasStones = true;
        Ref<Gem> maker = make<StoneMaker>(color, this, row, column);
        maker->setMatchesLeft(slot.matches);
        return addTo(_stoneMakers, maker);
    }
    if (slot.has(S::BOSS)) {
        hasBoss = true;
        return make<Boss>(this, _levelVO.bossHits, row, column);
    }
    // Comes last, so a slot with a special mark does not end up as a plain gem, except a
    // collectable slot left over when the pool is empty.
    if (slot.isGem()) {
        return makeGemCell(slot, row, column, color);
    }
    return nullptr;
}

// The bomb type and the state are chosen independently, so a row bomb can also be iced or
// captured. Within each choice the first mark wins: ice beats capture, and an iced gem is neither
// given its matches nor listed as floating.
Ref<Gem> Board::makeGemCell(const SlotVO& slot, int row, int column, int color) {
    using S = Serializer;
    Ref<Gem> gem = make<Gem>(color, this, row, column);
    if (slot.has(S::ROW_BOMB)) {
        gem->setType(Gem::ROW_BOMB_TYPE);
    } else if (slot.has(S::COLUMN_BOMB)) {
        gem->setType(Gem::COLUMN_BOMB_TYPE);
    } else if (slot.has(S::LEFT_DIAGONAL_BOMB)) {
        gem->setType(Gem::LEFT_DIAGONAL_BOMB_TYPE);
    } else if (slot.has(S::RIGHT_DIAGONAL_BOMB)) {
        gem->setType(Gem::RIGHT_DIAGONAL_BOMB_TYPE);
    }
    if (slot.has(S::ICED)) {
        gem->setState(Gem::ICED_STATE);
    } else if (slot.has(S::CAPTURED) || slot.has(S::CAPTURED_FLOATING)) {
        // Either capture mark leads to CAPTURED_STATE; the floating one also puts the gem in
        // _floatingGems.
        gem->setFloating(slot.has(S::CAPTURED_FLOATING));
        gem->setMatchesLeft(slot.matches);
        gem->setState(Gem::CAPTURED_STATE);
        if (gem->floating()) {
            _floatingGems.push_back(gem);
        }
    }
    return gem;
}

void Board::placeBoss(const Ref<Gem>& boss, int row, int column) {
    // The pairs are steps down and right from the boss's own cell, which the caller has already
    // filled: a boss at row 2, column 3 also takes (2, 4), (3, 3) and (3, 4). All four cells share
    // the same piece, so code that walks the matrix meets it four times.
    for (const auto& [down, right] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}}) {
        if (Gem* there = at(_allGemsMatrix, row + down, column + right); there != nullptr) {
            there->dispose();
        }
        place(_allGemsMatrix, row + down, column + right, boss);
    }
}

} // namespace fendle
