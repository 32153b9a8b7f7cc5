#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace engine {

/// The frames of a frame-by-frame animation and where its playing stands. The scene's movie clip
/// shows `frame()` and moves the sequence on by the time of each animation frame.
///
/// Each frame lasts one frame time, or a time of its own. Played backwards it runs from the last
/// frame to the first. A pass ends when the last frame to play has been shown for its whole time:
/// a looping sequence starts over, any other stops on that frame. `advance` tells how many passes
/// ended, so that the end is reported once for each.
template <class Frame>
class FrameSequence {
public:
    FrameSequence(std::vector<Frame> frames, double framesPerSecond)
        : _frames(std::move(frames)), _durations(_frames.size(), 1 / framesPerSecond) {
        assert(framesPerSecond > 0);
    }

    std::size_t frameCount() const { return _frames.size(); }
    bool isEmpty() const { return _frames.empty(); }
    const Frame& frame() const { return _frames[currentFrame()]; }
    const Frame& frameAt(std::size_t index) const { return _frames[index]; }

    /// Sets every frame to one frame time at the new rate.
    void setFrameRate(double framesPerSecond) {
        std::fill(_durations.begin(), _durations.end(), 1 / framesPerSecond);
        _time = std::min(_time, totalDuration());
    }
    void setFrameDuration(std::size_t index, double seconds) { _durations[index] = seconds; }
    double frameDuration(std::size_t index) const { return _durations[index]; }
    double totalDuration() const {
        double total = 0;
        for (const double duration : _durations) {
            total += duration;
        }
        return total;
    }

    bool loops() const { return _loops; }
    void setLoops(bool loops) { _loops = loops; }
    bool isReversed() const { return _reversed; }
    /// Turns the direction and stays on the frame shown.
    void setReversed(bool reversed) {
        if (reversed != _reversed && !isEmpty()) {
            const std::size_t shown = currentFrame();
            _reversed = reversed;
            setCurrentFrame(shown);
        }
    }

    void play() { _playing = !isEmpty(); }
    void stop() { _playing = false; }
    bool isPlaying() const { return _playing; }

    /// The index of the frame shown, counted from the first frame whatever the direction.
    std::size_t currentFrame() const {
        const std::size_t passed = framesPassedAt(_time);
        return _reversed ? _frames.size() - 1 - passed : passed;
    }
    /// Shows a frame from its beginning.
    void setCurrentFrame(std::size_t index) {
        index = std::min(index, _frames.size() - 1);
        const std::size_t passed = _reversed ? _frames.size() - 1 - index : index;
        _time = 0;
        for (std::size_t i = 0; i < passed; ++i) {
            _time += _durations[playedIndex(i)];
        }
    }

    /// Moves on by some seconds while playing; gives the number of passes that ended.
    int advance(double seconds) {
        if (!_playing || seconds <= 0) {
            return 0;
        }
        const double total = totalDuration();
        _time += seconds;
        if (_time < total - TIME_TOLERANCE) {
            return 0;
        }
        if (!_loops || total <= 0) {
            _time = total;
            _playing = false;
            return 1;
        }
        const double passes = std::floor((_time + TIME_TOLERANCE) / total);
        _time = std::max(_time - passes * total, 0.0);
        return static_cast<int>(passes);
    }

private:
    /// Sums of frame times are not exact, and a frame that is due is shown.
    static constexpr double TIME_TOLERANCE = 1e-9;

    /// The frame that plays i-th in the present direction.
    std::size_t playedIndex(std::size_t i) const { return _reversed ? _frames.size() - 1 - i : i; }

    std::size_t framesPassedAt(double time) const {
        std::size_t passed = 0;
        while (passed + 1 < _frames.size() &&
               time >= _durations[playedIndex(passed)] - TIME_TOLERANCE) {
            time -= _durations[playedIndex(passed)];
            ++passed;
        }
        return passed;
    }

    std::vector<Frame> _frames;
    std::vector<double> _durations;
    double _time = 0; ///< Since the first frame to play began.
    bool _loops = true;
    bool _reversed = false;
    bool _playing = false;
};

} // namespace engine
