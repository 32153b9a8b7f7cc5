#include <algorithm>
#include <cmath>

#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "engine/base/Random.h"
#include "fendle/Context.h"
#include "fendle/events/GameEvent.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/BoardFlights.h"
#include "fendle/view/game/BoardModels.h"
#include "fendle/view/game/SelectionController.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr int MOST_STRIPES_AT_ONCE = 4;
constexpr double STRIPE_FLIGHT = 1;
constexpr double STRIPE_FLIGHT_SOUND = 0.5;
constexpr double STRIPE_FLIGHT_BEND = 0.1;

/// How many of the moves left one batch of the ending turns into bombs.
int batchOf(int movesLeft) {
    if (movesLeft == 6) {
        return 3;
    }
    if (movesLeft == 5) {
        return 5;
    }
    return std::min(MOST_STRIPES_AT_ONCE, movesLeft);
}

} // namespace

bool Board::checkGameEnding() {
    if (_disposed) {
        return false;
    }
    if (_endingInitiated) {
        if (!fireableBombs().empty()) {
            explodeBombsAtEnding();
        } else if (BoardModels::movesLeft() > 0) {
            convertMovesToStripes();
        } else {
            _locked = true;
            BoardModels::performGameEnding();
        }
        return true;
    }
    if (BoardModels::goalMet()) {
        _selectionCtr->reset();
        hideHint();
        BoardModels::recordMovesLeftAtEnding(BoardModels::movesLeft());
        if (Context::hasInstance()) {
            Context::dispatcher()->dispatch(GameEvent::END_GAME_INITIATED);
        }
        _endingInitiated = true;
        _moving = true;
        if (!_finalAnimationShowed && BoardModels::movesLeft() > 0) {
            _finalAnimationShowed = true;
            // The closing animation holds the board as pending work does: a rest while it plays
            // (a late stone landing, a resumption) must not start the ending's first step
            // before its call-back does, or two steps would run at once.
            ++_pendingSteps;
            BoardModels::showFinalAnimation({this, [this] {
                                                 --_pendingSteps;
                                                 checkGameEnding();
                                             }});
        } else {
            afterPending(LONG_DROP_DELAY, [this] { checkGameEnding(); });
        }
        return true;
    }
    if (BoardModels::levelStarted() && !BoardModels::timeMode() && BoardModels::movesLeft() <= 0) {
        // The out-of-moves alert holds the board by a pause alone, so that the resumption after
        // extra moves opens it again; a level that ends takes the board with it.
        _paused = true;
        _locked = false;
        _moving = false;
        BoardModels::performGameEnding();
        return true;
    }
    return false;
}

GemList Board::fireableBombs() const {
    // A caged or iced bomb does not fire when a blast without a cause reaches it, so the ending
    // passes over it rather than waiting for it for ever.
    GemList bombs;
    for (int row = 0; row < rows(); ++row) {
        for (int column = 0; column < columns(); ++column) {
            Gem* gem = at(_settledGemsMatrix, row, column);
            if (gem != nullptr && gem->isExplosive() && !gem->removed() && gem->state().empty() &&
                std::find(bombs.begin(), bombs.end(), gem) == bombs.end()) {
                bombs.emplace_back(gem);
            }
        }
    }
    return bombs;
}

void Board::convertMovesToStripes() {
    if (_disposed) {
        return;
    }
    _moving = true;
    const int batch = batchOf(BoardModels::movesLeft());
    const GemList candidates = getBoostersCandidates(batch);
    if (candidates.empty()) {
        BoardModels::setMovesLeft(0);
        checkGameEnding();
        return;
    }
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        convertToStripe(candidates[index], MOVES_TO_STRIPES_DELAY * static_cast<double>(index),
                        index + 1 == candidates.size());
    }
}

void Board::convertToStripe(const engine::Ref<Gem>& candidate, double delay, bool last) {
    afterPending(delay, [this, candidate, last] {
        const std::string type(engine::Random::next() < 0.5 ? Gem::ROW_BOMB_TYPE
                                                            : Gem::COLUMN_BOMB_TYPE);
        after(STRIPE_FLIGHT_SOUND, [] { GemArt::playSound("bonusFlying"); });
        const engine::Ref<engine::MovieClip> ghost = flyStripeGhost(*candidate);
        afterPending(STRIPE_FLIGHT, [this, candidate, type, last, ghost] {
            if (ghost != nullptr) {
                ghost->stop();
                ghost->removeFromParent(true);
            }
            // The piece is looked at again on arrival: only one still standing takes the bomb.
            const bool stands = !candidate->removed() && at(_settledGemsMatrix, candidate->row(),
                                                            candidate->column()) == candidate.get();
            if (stands) {
                score(ScoreEvent::SCORE_MOVES_TO_STRIPE,
                      {.pos = candidate->pos(), .color = candidate->color()});
                transformGem(candidate.get(), type);
            }
            BoardModels::setMovesLeft(BoardModels::movesLeft() - 1);
            if (last) {
                afterPending(DROP_DELAY, [this] { explodeBombsAtEnding(); });
            }
        });
    });
}

engine::Ref<engine::MovieClip> Board::flyStripeGhost(const Gem& candidate) {
    engine::DisplayObjectContainer* view = parent() != nullptr ? parent()->parent() : nullptr;
    engine::Ref<engine::MovieClip> ghost = _effects->createStripeGhost();
    if (ghost == nullptr || view == nullptr) {
        return nullptr;
    }
    // From the middle of the moves counter, where the moves left are shown.
    engine::Point start = core::LayoutManager::askPoint(engine::Value("GameScreen.movesLeftBar"))
                              .value_or(engine::Point{});
    if (const std::optional<engine::Rectangle> counter =
            core::LayoutManager::askRectangle(engine::Value("MovesLeftBar.txtMovesLeft"))) {
        start.x += counter->x + std::trunc(counter->width / 2);
        start.y += counter->y + std::trunc(counter->height / 2);
    }
    // The counter's place is laid out on the screen, which stands at the stage's origin.
    start = view->globalToLocal(start);
    ghost->setPivot(ghost->width() / 2, ghost->height() / 2);
    ghost->setPosition(start.x, start.y);
    ghost->setTouchable(false);
    view->addChild(ghost.get());
    const engine::Point end = view->globalToLocal(candidate.pos());
    const engine::Point bend = BoardFlights::bendOf(start, end, STRIPE_FLIGHT_BEND);
    core::AlignUtil::flyPath(ghost.get(), end, 1, nullptr, STRIPE_FLIGHT, 0, {bend});
    return ghost;
}

void Board::explodeBombsAtEnding() {
    if (_disposed) {
        return;
    }
    _moving = true;
    GemList targets = fireableBombs();
    if (targets.empty()) {
        onStableBoard();
        return;
    }
    moveDestroyedChocolate = true;
    for (std::size_t index = targets.size(); index > 1; --index) {
        const auto other =
            static_cast<std::size_t>(engine::Random::next() * static_cast<double>(index));
        std::swap(targets[index - 1], targets[other]);
    }
    _dropTimer.stop();
    auto list = std::make_shared<GemList>(std::move(targets));
    afterPending(CC_BLOW_DELAY_EXPLODE, [this, list] { explodeNext(list); });
}

void Board::explodeNext(const std::shared_ptr<GemList>& targets) {
    while (!targets->empty()) {
        const engine::Ref<Gem> bomb = targets->back();
        targets->pop_back();
        if (bomb->removed() || !bomb->isExplosive() || !bomb->state().empty()) {
            continue;
        }
        destroyGem(bomb.get());
        afterPending(CC_BLOW_DELAY_EXPLODE, [this, targets] { explodeNext(targets); });
        return;
    }
    if (_levelVO.number == 1 && BoardModels::noLevelCompleted()) {
        BoardModels::funnel("bombsExploded1");
    }
}

} // namespace fendle
