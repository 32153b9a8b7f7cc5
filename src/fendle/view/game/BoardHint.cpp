/*
 * Finds a possible chain for the player, shows it as a hint after an idle time, and recolours
 * pieces when no chain is left. Both the hint and the recolouring list the pieces a chain may
 * start from, grow one chain from each by depth-first search, and take the longest chains first.
 * The timer started by startHint leads to hint(false), which numbers the pieces, while
 * checkReshuffle uses hint(true) just to learn whether a move exists, and falls back on
 * makeCombination. The chain found last stays in _hintedGems until hideHint clears it.
 */
#include <algorithm>

#include "engine/base/Random.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/BoardModels.h"
#include "fendle/view/game/SelectionController.h"

namespace fendle {

namespace {

/// The starts in random order, each next one drawn with equal chances among those left.
GemList shuffled(GemList starts) {
    GemList order;
    while (!starts.empty()) {
        // The cast rounds down, so next() has to stay below 1 for the index to be valid: with 5
        // starts left, 0.99 gives 4.95 and so index 4, the last one.
        const auto index =
            static_cast<std::size_t>(engine::Random::next() * static_cast<double>(starts.size()));
        order.push_back(starts[index]);
        starts.erase(starts.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return order;
}

// Colour 0 is left out because makeCombination takes the colour of a chain's first piece as the
// one to paint the others with.
bool hasColor(const Gem& gem) {
    return gem.color() >= 1 && gem.color() <= Gem::BURNED_COLOR;
}

/// The chain grown from each start, longest first.
std::vector<GemList> chainsFrom(const Board& board, const GemList& starts) {
    std::vector<GemList> chains;
    for (const engine::Ref<Gem>& start : shuffled(starts)) {
        chains.push_back(board.buildGemsSet({start}, SelectionController::MIN_COMBINATION_LENGHT));
    }
    // The sort must be stable: chains of equal length keep their shuffled order, so the choice
    // among them stays random instead of favouring the top left of the board.
    std::stable_sort(chains.begin(), chains.end(), [](const GemList& one, const GemList& other) {
        return one.size() > other.size();
    });
    return chains;
}

} // namespace

GemList Board::moveStarts() const {
    GemList starts;
    for (int row = 0; row < rows(); ++row) {
        for (int column = 0; column < columns(); ++column) {
            Gem* gem = at(_allGemsMatrix, row, column);
            // One piece may fill several cells, as a boss does, so the search through the list
            // keeps it from being entered twice.
            if (gem != nullptr && gem->isMovable() && hasColor(*gem) &&
                std::find(starts.begin(), starts.end(), gem) == starts.end()) {
                starts.emplace_back(gem);
            }
        }
    }
    return starts;
}

// Extends the chain from its last piece and recurses until minLength is reached. With minLength 3,
// one piece grows to two, the call recurses, and the third piece ends the search on that branch.
// The chain must not be empty. The pieces passed in always stay at the front of the result, and if
// nothing links, the chain comes back unchanged.
GemList Board::buildGemsSet(const GemList& chain, int minLength, bool anyColour) const {
    const Gem& last = *chain.back();
    GemList kept = chain;
    bool keptFull = false;
    // The loops cover the eight neighbours and step one cell past the edge of the board, so they
    // rely on at() giving null there.
    for (int row = last.row() - 1; row <= last.row() + 1; ++row) {
        for (int column = last.column() - 1; column <= last.column() + 1; ++column) {
            Gem* candidate = at(_allGemsMatrix, row, column);
            if (candidate == nullptr || candidate == &last ||
                std::find(chain.begin(), chain.end(), candidate) != chain.end()) {
                continue;
            }
            // With anyColour, colours need not agree, because makeCombination repaints the chain
            // afterwards; otherwise the last piece decides through isMatched.
            const bool links =
                anyColour ? candidate->isMovable() &&
                                (candidate->color() != 0 || candidate->type() == Gem::RAINBOW_TYPE)
                          : last.isMatched(candidate);
            if (!links) {
                continue;
            }
            GemList grown = chain;
            grown.emplace_back(candidate);
            GemList result = static_cast<int>(grown.size()) >= minLength
                                 ? grown
                                 : buildGemsSet(grown, minLength, anyColour);
            const bool full = static_cast<int>(result.size()) >= minLength;
            // A full chain is not given up for a partial one. Among results of the same kind the
            // later one replaces the earlier, whatever its length.
            if (full || !keptFull) {
                kept = std::move(result);
                keptFull = full;
            }
        }
    }
    return kept;
}

// True means that the caller has nothing to do: a move exists, the board is disposed, a tutorial
// is on show, or pieces are moving and the hint is put off by restarting the timer. With checkOnly
// the chain is stored in _hintedGems but not marked.
bool Board::hint(bool checkOnly) {
    if (_disposed) {
        return true;
    }
    if ((_moving && !checkOnly) || BoardModels::tutorialShown()) {
        startHint();
        return true;
    }
    const GemList starts = moveStarts();
    if (starts.size() < static_cast<std::size_t>(SelectionController::MIN_COMBINATION_LENGHT)) {
        hideHint();
        return false;
    }
    const std::vector<GemList> chains = chainsFrom(*this, starts);
    if (chains.front().size() <
        static_cast<std::size_t>(SelectionController::MIN_COMBINATION_LENGHT)) {
        hideHint();
        return false;
    }
    // The marks of the previous hint must go before _hintedGems is overwritten, or those pieces
    // could no longer be found to clear them.
    hideHint();
    _hintedGems = chains.front();
    if (!checkOnly) {
        int place = 0;
        for (const engine::Ref<Gem>& gem : _hintedGems) {
            gem->setHinted(++place);
        }
    }
    return true;
}

void Board::startHint() {
    _hintTimer.stop();
    const double interval = BoardModels::configNumber("HINT_INTERVAL");
    // Without an idle time in the game data, no hint is ever shown.
    if (_disposed || interval <= 0) {
        return;
    }
    _hintTimer.restart(interval, [this] { hint(false); });
}

void Board::hideHint() {
    _hintTimer.stop();
    for (const engine::Ref<Gem>& gem : _hintedGems) {
        if (!gem->removed()) {
            gem->setHinted(0);
        }
    }
    _hintedGems.clear();
}

// Counts occupied cells of the settled matrix, whether or not the pieces can move, so it can
// exceed the number of starts that moveStarts finds.
int Board::matchingGemsLeft() const {
    int count = 0;
    for (const auto& row : _settledGemsMatrix) {
        for (const engine::Ref<Gem>& gem : row) {
            count +=
                gem != nullptr && (gem->color() != 0 || gem->type() == Gem::RAINBOW_TYPE) ? 1 : 0;
        }
    }
    return count;
}

void Board::checkReshuffle(bool initial) {
    if (_disposed || (!initial && !BoardModels::levelInPlay(*this))) {
        return;
    }
    if (hint(true)) {
        return;
    }
    if (matchingGemsLeft() < SelectionController::MIN_COMBINATION_LENGHT) {
        BoardModels::noPossibleMoves();
        return;
    }
    // The recolouring moves nothing, so no stable board is awaited for it.
    makeCombination();
}

void Board::makeCombination() {
    const GemList starts = moveStarts();
    // Too few pieces to chain at all: no recolouring can help, and play cannot go on.
    if (starts.size() < static_cast<std::size_t>(SelectionController::MIN_COMBINATION_LENGHT)) {
        BoardModels::noPossibleMoves();
        return;
    }
    // The chains are tried longest first, which keeps the number of recoloured pieces low. A
    // record boxed in by pieces that cannot link stays too short even with anyColour, and the next
    // one is tried.
    for (const GemList& record : chainsFrom(*this, starts)) {
        const int target = record.front()->color();
        const GemList grown =
            buildGemsSet(record, SelectionController::MIN_COMBINATION_LENGHT, true);
        if (grown.size() < static_cast<std::size_t>(SelectionController::MIN_COMBINATION_LENGHT)) {
            continue;
        }
        for (const engine::Ref<Gem>& gem : grown) {
            if (gem->color() != target && gem->type() != Gem::RAINBOW_TYPE) {
                gem->setColor(target);
            }
        }
        // The recoloured chain is stored unmarked; numbers appear on pieces only when hint(false)
        // runs.
        hideHint();
        _hintedGems = grown;
        return;
    }
    BoardModels::noPossibleMoves();
}

} // namespace fendle
