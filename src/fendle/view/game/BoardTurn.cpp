#include "fendle/Context.h"
#include "fendle/events/GameEvent.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/BoardModels.h"

namespace fendle {

void Board::onStableBoard() {
    // A step that was timed for an earlier move may come while this one still runs.
    if (_locked || !checkBoardStable()) {
        return;
    }
    closeTurn();
}

// The turn closes only at a board at rest, so its ending is judged once and never in mid-fall.
void Board::closeTurn() {
    _turnEnded = false;
    _moving = false;
    _helperUsed = false;
    if (Context::hasInstance()) {
        Context::dispatcher()->dispatch(GameEvent::END_TURN);
    }
    moveDestroyedChocolate = false;
    BoardModels::setCanUseDetonator(!noExplosivesLeft());
    if (BoardModels::endWithoutMoves()) {
        _locked = true;
    }
}

bool Board::noExplosivesLeft() const {
    for (const auto& row : _settledGemsMatrix) {
        for (const engine::Ref<Gem>& gem : row) {
            if (gem != nullptr && gem->isExplosive()) {
                return false;
            }
        }
    }
    return true;
}

} // namespace fendle
