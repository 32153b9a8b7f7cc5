#include "fendle/Context.h"
#include "fendle/events/GameEvent.h"
#include "fendle/view/game/Board.h"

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
}

} // namespace fendle
