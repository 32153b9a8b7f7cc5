/*
 * Turns touches on the board into chains of selected pieces. onTouchGem maps a touch to a cell and
 * passes the piece there to the handler of the touch phase, and the selection controller holds the
 * chain between events. A chain grows in one of two modes: by dragging (SELECTION_MODE_MOVED), or,
 * after a single piece was tapped and released, by hovering (SELECTION_MODE_HOVER). onGemUp then
 * removes a chain that is long enough or drops it, and the hint timer is restarted when a
 * selection is abandoned.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "fendle/Context.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/BoardModels.h"
#include "fendle/view/game/SelectionController.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

/// A funnel step of the first level's chain tutorials, with the chain's length.
void tutorialStep(std::string_view name, std::size_t length) {
    // The step and the length are appended without a separator: "glorpUp" in step "1" with three
    // pieces becomes "glorpUp13".
    const std::string step = BoardModels::matchTutorialStep();
    if (!step.empty()) {
        BoardModels::funnel(std::string(name) + step + std::to_string(length));
    }
}

} // namespace

void Board::onTouchGem(const engine::TouchEvent& event) {
    const engine::Touch* touch = event.getTouch(this);
    if (touch == nullptr || _locked || _paused || _moving || _endingInitiated) {
        return;
    }
    const engine::Point local = touch->getLocation(*this);
    const engine::Point slot = Gem::GEM_SLOT_SIZE;
    // Rounding down with floor matters left of and above the board: -0.3 becomes -1, outside the
    // grid, where a plain cast would give 0 and hit the first cell.
    const auto row = static_cast<int>(std::floor(local.y / slot.y));
    const auto column = static_cast<int>(std::floor(local.x / slot.x));
    if (Context::hasInstance()) {
        Context::setPointerPos(localToGlobal(local));
    }
    Gem* gem = at(_allGemsMatrix, row, column);
    // Only the middle of a cell counts, so that a diagonal drag does not pick up the pieces
    // beside the corner it crosses.
    const double distance =
        std::hypot(local.x - (column + 0.5) * slot.x, local.y - (row + 0.5) * slot.y);
    // If slots were 60 wide, a touch 31 away from the centre would count as touching no piece.
    // Smashing accepts the whole cell.
    if (gem != nullptr && _mode != SMASH_MODE && distance > slot.x / 2) {
        gem = nullptr;
    }
    if (gem == nullptr) {
        // Lifting the finger between pieces still has to finish the chain, so the last selected
        // piece stands in for the one under the touch. It can be null, which is why onGemUp takes
        // a pointer.
        if (touch->phase == engine::TouchPhase::Ended) {
            onGemUp(_selectionCtr->lastSelectedGem());
            startHint();
        }
        return;
    }
    // Hovering leaves a shown hint in place. hideHint also stops the timer, so a handler that
    // drops the selection has to call startHint again.
    if (touch->phase != engine::TouchPhase::Hover) {
        hideHint();
    }
    switch (touch->phase) {
    case engine::TouchPhase::Hover:
        onGemOver(*gem);
        break;
    case engine::TouchPhase::Began:
        onGemDown(*gem);
        break;
    case engine::TouchPhase::Moved:
        onGemMove(*gem);
        break;
    case engine::TouchPhase::Ended:
        onGemUp(gem);
        break;
    case engine::TouchPhase::Stationary:
        break;
    }
}

bool Board::startsChain(const Gem& gem) {
    static constexpr std::array<std::string_view, 6> STARTERS{
        Gem::NORMAL_TYPE, Gem::RAINBOW_TYPE, "magician", "movesBomb", "gingerman", "pancakeMaker"};
    return gem.isExplosive() ||
           std::find(STARTERS.begin(), STARTERS.end(), gem.type()) != STARTERS.end();
}

void Board::onGemDown(Gem& gem) {
    // Smash and wand come before the isMovable test, so they also reach pieces that cannot be
    // moved.
    if (_mode == SMASH_MODE) {
        smashGem(gem);
        return;
    }
    if (_mode == WAND_MODE) {
        useWand(gem);
        return;
    }
    if (_mode != NORMAL_MODE || !gem.isMovable()) {
        return;
    }
    hideHint();
    // In drag mode each press starts a new chain. In hover mode a press with one piece selected
    // cancels the selection, while a press with a longer chain changes nothing here, so that the
    // release can complete it.
    if (_selectionMode == SELECTION_MODE_MOVED) {
        _selectionCtr->reset();
        if (startsChain(gem)) {
            _effects->clickEffect(&gem);
            GemArt::playSound("select");
            _selectionCtr->addGem(&gem);
            _selectionCtr->update();
            tutorialStep("glorpDown", _selectionCtr->selectedGems().size());
        }
    } else if (_selectionCtr->selectedGems().size() == 1) {
        _selectionMode = SELECTION_MODE_MOVED;
        _selectionCtr->reset();
        tutorialStep("glorpDown", 0);
        startHint();
    }
}

void Board::onGemMove(Gem& gem) {
    const Gem* last = _selectionCtr->lastSelectedGem();
    // Moves repeat while the finger rests on one piece, and last is null when the press began on a
    // piece that starts no chain; neither may alter the selection.
    if (_mode != NORMAL_MODE || last == nullptr || last == &gem) {
        return;
    }
    if (_selectionMode == SELECTION_MODE_MOVED) {
        extendOrCut(gem);
    } else {
        _selectionMode = SELECTION_MODE_MOVED;
        _selectionCtr->reset();
        startHint();
    }
}

void Board::onGemOver(Gem& gem) {
    const Gem* last = _selectionCtr->lastSelectedGem();
    if (_selectionMode == SELECTION_MODE_HOVER && last != nullptr && last != &gem) {
        extendOrCut(gem);
    }
}

// Shared by dragging and hovering. Both callers have checked that a last selected piece exists,
// and last is used here without a further test.
void Board::extendOrCut(Gem& gem) {
    // Read before addGem, because the rainbow piece below takes its colour from the piece that was
    // last until then.
    Gem* last = _selectionCtr->lastSelectedGem();
    if (!_selectionCtr->containsGem(&gem) && last->isMatched(&gem)) {
        _selectionCtr->addGem(&gem);
        GemArt::playSound("select");
        if (gem.type() == Gem::RAINBOW_TYPE) {
            gem.setAltColor(last->color());
        }
        _selectionCtr->update();
        tutorialStep("glorpSelect", _selectionCtr->selectedGems().size());
    } else if (_selectionCtr->canClearAfter(&gem)) {
        _selectionCtr->removeAfter(&gem);
        _selectionCtr->update();
    }
}

void Board::onGemUp(Gem* gem) {
    if (_mode != NORMAL_MODE) {
        onBoosterUp(gem);
        return;
    }
    const auto length = static_cast<int>(_selectionCtr->selectedGems().size());
    if (length > 1) {
        tutorialStep("glorpUp", static_cast<std::size_t>(length));
    }
    // A tutorial can ask for more than the usual minimum: if it requires 5, a chain of 4 is
    // dropped below like any other that is too short.
    if (length >= BoardModels::requiredChainLength(SelectionController::MIN_COMBINATION_LENGHT)) {
        _effects->clickEffect(_selectionCtr->lastSelectedGem());
        removeSelectedGems();
        return;
    }
    // A tap on one piece keeps it selected and switches to hover mode, where onGemOver extends the
    // chain without a press.
    if (length == 1) {
        _selectionMode = SELECTION_MODE_HOVER;
        return;
    }
    _selectionMode = SELECTION_MODE_MOVED;
    _selectionCtr->reset();
    GemArt::playSound("unmatch");
    startHint();
}

} // namespace fendle

namespace fendle {

void Board::onTouchBlocker() {
    const std::string step = BoardModels::matchTutorialStep();
    if (!step.empty()) {
        BoardModels::funnel("touchBlocker" + step);
    }
    const std::size_t length = _selectionCtr->selectedGems().size();
    // A single piece is dropped here and not through onGemUp, which would keep it selected and
    // enter hover mode. Longer chains end as if the finger had been lifted.
    if (length == 1) {
        _selectionMode = SELECTION_MODE_MOVED;
        _selectionCtr->reset();
        GemArt::playSound("unmatch");
    } else if (length > 1) {
        onGemUp(_selectionCtr->lastSelectedGem());
    }
    if (length > 0) {
        startHint();
    }
}

void Board::onSelectGemForTutorial(const TutorialEvent& event) {
    Gem* gem = at(_settledGemsMatrix, event.row, event.column);
    // A piece in the player's own chain is left alone, and no piece is marked while a chain is
    // under way. Removing a mark is still allowed then.
    if (gem == nullptr || _selectionCtr->containsGem(gem) ||
        (event.isGemSelected && !_selectionCtr->selectedGems().empty())) {
        return;
    }
    gem->setSelected(event.isGemSelected);
}

} // namespace fendle
