/*
 * Keeps a bomb's count of moves and shows it as a label above the skin. setMoves is the one place
 * where the count changes, and the label is raised again whenever the skin or type does. The bomb
 * leaves in one of two ways, remove when it is cleared and blow when it goes off, with _isBlowOut
 * telling them apart.
 */
#include "fendle/view/game/gems/MovesBomb.h"

#include <algorithm>

#include "core/managers/LayoutManager.h"
#include "core/utils/DisplayUtil.h"
#include "fendle/Context.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

// Equal limits make later idle looks come exactly 1 s apart.
constexpr engine::Point MOVES_BOMB_IDLE{1, 1};
constexpr std::string_view LABEL_STYLE = "GameScreen.txtMovesBomb";

} // namespace

MovesBomb::MovesBomb(int color, int moves, Board* container, int row, int column)
    : Gem(color, container, row, column, MOVES_BOMB_TYPE), _initialMoves(moves) {
    _idleDelay = MOVES_BOMB_IDLE;
}

void MovesBomb::createChildren() {
    Gem::createChildren();
    const engine::Value entry =
        Context::hasInstance() ? core::LayoutManager::ask(LABEL_STYLE) : engine::Value{};
    if (!entry.isNull()) {
        _txtMoves =
            core::DisplayUtil::createTextFieldFromStyle(core::LayoutManager::askStyle(entry));
        addChild(_txtMoves.get());
        const engine::Point offset =
            core::LayoutManager::askPoint(std::string(LABEL_STYLE) + ".offsets")
                .value_or(engine::Point{});
        centreInSlot(*_txtMoves, offset);
    }
    // Comes after the label is made, so the first count is shown on it.
    setMoves(_initialMoves);
}

void MovesBomb::setMoves(int moves) {
    // Just a step down by one ticks: 5 to 4 sounds, while 5 to 3 or a raised count is silent.
    if (moves == _moves - 1) {
        GemArt::playSound("movesBombTick");
    }
    _moves = std::max(0, moves);
    showMoves();
}

void MovesBomb::showMoves() {
    if (_txtMoves != nullptr) {
        _txtMoves->setText(std::to_string(_moves));
        addChild(_txtMoves.get());
    }
}

void MovesBomb::raiseTopParts() {
    // The base goes first, so the label ends up above the parts it raises.
    Gem::raiseTopParts();
    // The count stays readable over every look the skin takes.
    if (_txtMoves != nullptr && _txtMoves->parent() == this) {
        setChildIndex(_txtMoves.get(), numChildren() - 1);
    }
}

void MovesBomb::setType(std::string_view type) {
    Gem::setType(type);
    showMoves();
}

void MovesBomb::remove(bool quiet) {
    if (_removed) {
        return;
    }
    if (_txtMoves != nullptr) {
        _txtMoves->setVisible(false);
    }
    if (!_isBlowOut) {
        // A cleared bomb takes the plain type before the base call, so splashStem picks the plain
        // splash of its colour. A blown one keeps its own type and splash.
        _type = NORMAL_TYPE;
        GemArt::playSound("movesBombRemoved");
    }
    Gem::remove(quiet);
}

void MovesBomb::blow() {
    if (_removed) {
        return;
    }
    if (_txtMoves != nullptr) {
        _txtMoves->setVisible(false);
    }
    _isBlowOut = true;
    Gem::remove();
}

void MovesBomb::onDispose() {
    Gem::onDispose();
    _txtMoves = nullptr;
}

} // namespace fendle
