#pragma once

#include <vector>

#include "engine/motion/FrameSequence.h"
#include "engine/scene/Image.h"
#include "engine/time/Clock.h"

namespace engine {

/// A frame-by-frame animation: an image that shows a list of textures in turn at a frame rate.
///
/// It runs on the clock's animation frames, so it stands still while the scene is stopped, and
/// only while it plays. At the end of each pass it sends `Event::COMPLETE`: a looping clip goes
/// on from its first frame, any other stops on its last. The image keeps the size of the first
/// frame; frames of one animation share a size, their trimmed margins included. A clip without
/// frames shows nothing and never plays.
class MovieClip : public Image {
public:
    static constexpr double DEFAULT_FRAME_RATE = 24;

    explicit MovieClip(std::vector<Texture> frames, double framesPerSecond = DEFAULT_FRAME_RATE);

    std::size_t numFrames() const { return _sequence.frameCount(); }
    std::size_t currentFrame() const { return isEmpty() ? 0 : _sequence.currentFrame(); }
    /// Shows a frame from its beginning, playing or not.
    void setCurrentFrame(std::size_t frame);

    double frameRate() const { return _frameRate; }
    void setFrameRate(double framesPerSecond);
    bool loop() const { return _sequence.loops(); }
    void setLoop(bool loop) { _sequence.setLoops(loop); }

    /// Plays on from the frame shown; a clip that stopped at its end starts over.
    void play();
    /// Stands still on the frame shown.
    void pause();
    /// Stands still on the first frame.
    void stop();
    void gotoAndPlay(std::size_t frame);
    void gotoAndStop(std::size_t frame);

    bool isPlaying() const { return _sequence.isPlaying(); }
    /// Whether a clip that does not loop has shown its last frame to the end.
    bool isComplete() const { return _complete; }

protected:
    void onDispose() override;

private:
    bool isEmpty() const { return _sequence.isEmpty(); }
    void advance(double seconds);
    void showFrame();
    void startTicking();

    FrameSequence<Texture> _sequence;
    double _frameRate;
    bool _complete = false;
    Scheduled _ticking;
};

} // namespace engine
