#pragma once

namespace hosts {

/// Picks the display refreshes on which a frame is drawn, so that frames come at a steady rate
/// whatever the screen's own rate.
///
/// Frames keep to a grid of the frame interval, so that an average of the rate holds on screens
/// whose refresh does not divide it; after a long pause (a hidden page) the grid starts afresh.
class FramePacer {
public:
    explicit FramePacer(double framesPerSecond);

    /// Whether a frame is due at this refresh, in milliseconds; a due frame counts as drawn.
    bool isDue(double now);
    /// Takes a new rate from the next frame on.
    void setFrameRate(double framesPerSecond);

private:
    double _interval;
    double _last;
};

} // namespace hosts
