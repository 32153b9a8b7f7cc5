/*
 * Moves the running animations on once per clock frame and settles which tween writes a number.
 * Running animations are held by shared pointers until they end, while tweens are also listed
 * weakly, so that they can be found by target without being kept alive. During a frame, ended runs
 * are only marked and new ones set aside; both lists are put in order when the frame is over.
 */
#include "engine/motion/Tweener.h"

#include <algorithm>
#include <utility>

#include "engine/motion/Tween.h"

namespace engine {
namespace {

constexpr double MILLISECONDS = 1000;

} // namespace

Tweener::Tweener() {
    _frames = Clock::current().everyFrame({this, [this](double seconds) { runFrame(seconds); }});
}

Tweener::~Tweener() {
    // The callback holds `this`, so it must not outlast the Tweener.
    _frames.cancel();
}

void Tweener::run(std::shared_ptr<Animation> animation) {
    animation->_running = true;
    Run run{std::move(animation), Clock::current().now()};
    if (_inFrame) {
        // Kept out of the list being walked, so that an animation started during a frame first
        // moves on in the next.
        _started.push_back(std::move(run));
    } else {
        _running.push_back(std::move(run));
    }
}

void Tweener::detach(Animation& animation) {
    if (!std::exchange(animation._running, false)) {
        return;
    }
    for (Run& run : _running) {
        // Marked rather than erased, because `runFrame` may be walking this list by index.
        run.ended = run.ended || run.animation.get() == &animation;
    }
    std::erase_if(_started, [&](const Run& run) { return run.animation.get() == &animation; });
}

void Tweener::remember(const std::shared_ptr<Tween>& tween) {
    _tweens.push_back(tween);
}

void Tweener::stopTweensOf(const Owner* target) {
    for (const auto& weak : _tweens) {
        const auto tween = weak.lock();
        if (tween && tween->target() == target && tween->isActive() && tween->root().hasBegun()) {
            tween->kill();
        }
    }
}

bool Tweener::isTweening(const Owner* target) const {
    return std::any_of(_tweens.begin(), _tweens.end(), [target](const auto& weak) {
        const auto tween = weak.lock();
        return tween && tween->target() == target && tween->isActive() && !tween->root().isPaused();
    });
}

void Tweener::takeOver(const Tween& newer, const std::vector<std::uint64_t>& propertyKeys) {
    const Animation* root = &newer.root();
    for (const auto& weak : _tweens) {
        const auto older = weak.lock();
        // Tweens under the same root leave each other's numbers alone, so one timeline can hold
        // several tweens of one number in turn.
        if (older && older.get() != &newer && older->target() == newer.target() &&
            older->order() < newer.order() && &older->root() != root) {
            older->giveUp(propertyKeys);
        }
    }
}

void Tweener::runFrame(double seconds) {
    const std::int64_t now = Clock::current().now();
    _inFrame = true;
    for (std::size_t i = 0; i < _running.size(); ++i) {
        // An animation may start or end others while it runs, so it is held here.
        const Run run = _running[i];
        if (run.ended) {
            continue;
        }
        const bool inFrames = run.animation->unit() == TimeUnit::Frames;
        const double sinceMade = static_cast<double>(now - run.since) / MILLISECONDS;
        // After a frame of 0.5 seconds, an animation made 0.02 seconds ago moves on by 0.02, not
        // by time from before it existed.
        const double delta = inFrames ? 1 : std::min(seconds, sinceMade);
        if (!run.animation->advance(delta)) {
            run.animation->_running = false;
            // Written through the index, since `run` is a copy and the list may have changed
            // during `advance`.
            _running[i].ended = true;
        }
    }
    _inFrame = false;
    forgetEnded();
}

void Tweener::forgetEnded() {
    std::erase_if(_running, [](const Run& run) { return run.ended; });
    for (Run& run : _started) {
        _running.push_back(std::move(run));
    }
    _started.clear();
    std::erase_if(_tweens, [](const auto& weak) { return weak.expired(); });
}

} // namespace engine
