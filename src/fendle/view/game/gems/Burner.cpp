/*
 * Keeps the burner's hit mark and replays its clip when it spits, with the idle animation held
 * back meanwhile.
 */
#include "fendle/view/game/gems/Burner.h"

namespace fendle {

namespace {

constexpr engine::Point BURNER_IDLE{8, 18};
constexpr double IDLE_AFTER_SPIT = 5;

} // namespace

Burner::Burner(Board* container, int row, int column)
    : Gem(NO_COLOR, container, row, column, BURNER_TYPE) {
    _idleDelay = BURNER_IDLE;
}

void Burner::setHit(bool hit) {
    _hit = hit;
    // Clearing the mark does not bring the idle animation back; spit schedules it again.
    if (hit) {
        stopIdle();
    }
}

void Burner::spit() {
    stopIdle();
    if (auto* clip = dynamic_cast<engine::MovieClip*>(_gem.get())) {
        clip->setCurrentFrame(0);
        clip->play();
    }
    idleAfter(IDLE_AFTER_SPIT);
}

} // namespace fendle
