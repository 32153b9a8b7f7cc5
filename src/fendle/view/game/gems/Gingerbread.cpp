/*
 * Gives the gingerbread piece its removal sound and its climb, in which the move between cells and
 * the climbing clip run side by side while the skin is hidden.
 */
#include "fendle/view/game/gems/Gingerbread.h"

#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr engine::Point GINGERBREAD_OFFSET{0, -2};
constexpr engine::Point GINGERBREAD_IDLE{8, 18};

} // namespace

Gingerbread::Gingerbread(int color, Board* container, int row, int column)
    : Gem(color, container, row, column, GINGERBREAD_TYPE) {
    _gemOffset = GINGERBREAD_OFFSET;
    _idleDelay = GINGERBREAD_IDLE;
}

void Gingerbread::remove(bool quiet) {
    // Tested before the base call, which sets the flag, so a repeated removal stays silent.
    if (!_removed) {
        GemArt::playSound("gingerbreadRemove");
    }
    Gem::remove(quiet);
}

void Gingerbread::climb(int row) {
    stopIdle();
    // Moving as a swap leaves out the stretch, the landing squash and the drop sound of a fall.
    addDestination(row, _column, 0, true);
    engine::Ref<engine::MovieClip> climbing =
        GemArt::clip(_type + std::to_string(_color) + "-climb", _gemFPS);
    if (climbing == nullptr) {
        onClimbComplete();
        return;
    }
    if (_gem != nullptr) {
        _gem->setVisible(false);
    }
    GemArt::playSound("gingerbreadClimb");
    playOnce(climbing, _gemOffset, [this] { onClimbComplete(); });
}

void Gingerbread::onClimbComplete() {
    if (_gem != nullptr) {
        _gem->setVisible(true);
    }
    idle();
}

} // namespace fendle
