#include "hosts/browser/FramePacer.h"

#include <limits>

namespace hosts {
namespace {

// Refreshes do not come exactly on time: one that is this early still counts as on time.
constexpr double EARLINESS_ALLOWED = 4;
constexpr double MILLISECONDS_PER_SECOND = 1000;

} // namespace

FramePacer::FramePacer(double framesPerSecond)
    : _interval(MILLISECONDS_PER_SECOND / framesPerSecond),
      _last(-std::numeric_limits<double>::infinity()) {}

void FramePacer::setFrameRate(double framesPerSecond) {
    _interval = MILLISECONDS_PER_SECOND / framesPerSecond;
}

bool FramePacer::isDue(double now) {
    const double elapsed = now - _last;
    if (elapsed < _interval - EARLINESS_ALLOWED) {
        return false;
    }
    _last = elapsed < 2 * _interval ? _last + _interval : now;
    return true;
}

} // namespace hosts
