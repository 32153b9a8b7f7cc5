/*
 * Lets the clock drive a frame sequence and copies the sequence's current frame into the image.
 * `play` starts the ticking and `advance` moves the sequence, shows its frame and reports finished
 * passes; ticking ends when the sequence stops or the clip is paused or disposed of.
 */
#include "engine/scene/MovieClip.h"

namespace engine {

namespace {

Texture firstOf(const std::vector<Texture>& frames) {
    return frames.empty() ? Texture() : frames.front();
}

} // namespace

MovieClip::MovieClip(std::vector<Texture> frames, double framesPerSecond)
    : Image(firstOf(frames)),
      _sequence(std::move(frames), framesPerSecond),
      _frameRate(framesPerSecond) {}

void MovieClip::setCurrentFrame(std::size_t frame) {
    if (isEmpty()) {
        return;
    }
    _sequence.setCurrentFrame(frame);
    // Choosing a frame undoes completion, so a following `play` goes on from it and not from the
    // start.
    _complete = false;
    showFrame();
}

void MovieClip::setFrameRate(double framesPerSecond) {
    _frameRate = framesPerSecond;
    _sequence.setFrameRate(framesPerSecond);
}

void MovieClip::play() {
    if (isEmpty() || isDisposed()) {
        return;
    }
    if (_complete) {
        setCurrentFrame(0);
    }
    _sequence.play();
    startTicking();
}

void MovieClip::pause() {
    _sequence.stop();
    _ticking.cancel();
}

void MovieClip::stop() {
    pause();
    setCurrentFrame(0);
}

void MovieClip::gotoAndPlay(std::size_t frame) {
    setCurrentFrame(frame);
    play();
}

void MovieClip::gotoAndStop(std::size_t frame) {
    pause();
    setCurrentFrame(frame);
}

void MovieClip::onDispose() {
    _ticking.cancel();
    Image::onDispose();
}

void MovieClip::startTicking() {
    // A second `play` while ticking must not add another callback, or time would count twice.
    if (!_ticking.isPending()) {
        _ticking = Clock::current().animate({this, [this](double seconds) { advance(seconds); }});
    }
}

void MovieClip::advance(double seconds) {
    const int passes = _sequence.advance(seconds);
    showFrame();
    if (!_sequence.isPlaying()) {
        // Settled before the events go out, so a handler that calls `play` finds a finished clip
        // and can start it over.
        _ticking.cancel();
        _complete = passes > 0;
    }
    // A handler may stop, restart or dispose of the clip; each pass is still told once.
    const Ref<MovieClip> keep(this);
    for (int i = 0; i < passes && !isDisposed(); ++i) {
        dispatch(Event::COMPLETE);
    }
}

void MovieClip::showFrame() {
    if (!isEmpty()) {
        setTexture(_sequence.frame());
    }
}

} // namespace engine
