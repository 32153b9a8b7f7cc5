#pragma once

#include <functional>
#include <utility>

#include "core/managers/AssetsManager.h"
#include "core/ui/Screen.h"

namespace fendle {

/// Brings in the art that a screen misses before it can be built: each load closes the cloud
/// curtain, queues what is missing and, once the queue is done, shows the screen again with the
/// same start parameters from the call-later queue, never from inside the load. It counts the
/// loads of the current showing, so that the screen can give up after a few.
class ScreenArt {
public:
    /// Queues the art that the screen still misses.
    using Enqueue = std::function<void(core::AssetsManager& assets)>;

    /// `showAgain` shows the screen again with its start parameters.
    ScreenArt(core::Screen& screen, std::function<void()> showAgain)
        : _screen(screen), _showAgain(std::move(showAgain)) {}

    /// Loads tried since the screen was last hidden.
    int attempts() const { return _attempts; }
    /// A hidden screen starts counting again at its next showing.
    void reset() { _attempts = 0; }
    /// Starts one load, after `pause` seconds when it is not 0 (the curtain closes at once).
    void load(Enqueue enqueue, double pause = 0);

private:
    void start(const Enqueue& enqueue);

    core::Screen& _screen;
    std::function<void()> _showAgain;
    int _attempts = 0;
};

} // namespace fendle
